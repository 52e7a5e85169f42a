// km_fake_logind ADDRESS
// Owns org.freedesktop.login1 on the bus at ADDRESS. Standard input takes
// "sleep" and "wake" (PrepareForSleep true/false); standard output reports
// "ready", "inhibit WHAT MODE" per Inhibit call and "released" when the
// caller closes the inhibitor it got.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::fprintf(stdout, "%s\n", line.constData());
    // Standard output is block-buffered when it is a pipe, so without the flush a reader waiting
    // for "ready" could wait until the process ends.
    std::fflush(stdout);
}

} // namespace

// The class info sets the interface name that callers use; without it Qt would derive one from the
// class name.
class Manager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit Manager(QDBusConnection bus) : m_bus(bus) {}

public slots:
    // Makes a pipe, hands its write end to the caller as the inhibitor and watches the read end
    // itself. If the pipe fails, "inhibit" has already been printed and the reply holds an invalid
    // descriptor.
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why,
                                    const QString &mode)
    {
        Q_UNUSED(who);
        Q_UNUSED(why);
        say("inhibit " + what.toUtf8() + ' ' + mode.toUtf8());
        int fds[2];
        if (::pipe(fds) != 0)
            return QDBusUnixFileDescriptor();
        // The read end sees EOF once every copy of the write end is closed.
        auto *watch = new QSocketNotifier(fds[0], QSocketNotifier::Read, this);
        connect(watch, &QSocketNotifier::activated, this, [watch, fd = fds[0]]() {
            char c;
            if (::read(fd, &c, 1) <= 0) {
                // Disabled before the close, so that the event loop no longer watches a number the
                // system may give to another file.
                watch->setEnabled(false);
                ::close(fd);
                say("released");
            }
        });
        // The wrapper holds its own duplicate, so the original must be closed here; left open, it
        // would keep the pipe alive in this process and "released" would never be printed.
        QDBusUnixFileDescriptor handed(fds[1]); // duplicates
        ::close(fds[1]);
        return handed;
    }

signals:
    void PrepareForSleep(bool start);

public:
    void sendSleep(bool start)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        signal << start;
        m_bus.send(signal);
    }

private:
    QDBusConnection m_bus;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]),
                                                        QStringLiteral("fakelogind"));
    if (!bus.isConnected())
        return 3;
    Manager manager(bus);
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals))
        return 4;
    // The name is claimed after the object is registered, so a client that sees the name appear
    // can already call Inhibit.
    if (!bus.registerService(QStringLiteral("org.freedesktop.login1")))
        return 5;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            // End of input stops the process, so it ends with the test that holds the other end.
            app.quit();
            return;
        }
        const QByteArray command = QByteArray(line).trimmed();
        if (command == "sleep")
            manager.sendSleep(true);
        else if (command == "wake")
            manager.sendSleep(false);
    });
    say("ready");
    return app.exec();
}

#include "fake_logind.moc"
