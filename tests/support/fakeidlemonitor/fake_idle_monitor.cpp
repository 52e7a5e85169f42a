// km_fake_idle_monitor ADDRESS KIND
// On the bus at ADDRESS, owns the idle monitor of KIND: "mutter"
// (org.gnome.Mutter.IdleMonitor, GetIdletime), "screensaver"
// (org.freedesktop.ScreenSaver, GetSessionIdleTime) or "both". Standard input
// takes "idle MS" (the idle time both answer), "hold" (questions from now on
// get no answer: the monitor hangs, its names still owned), "release" (the
// held questions are answered, later ones at once again) and "asked" (prints
// "asked N", the number of questions so far); each command is followed by
// "ok". Standard output reports "ready" once the names are owned.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {
quint64 g_idle = 0;
bool g_hold = false;
int g_asked = 0;
QList<QDBusMessage> g_held;
} // namespace

// Counts the question; true when it is held for later.
bool held(QDBusContext &context)
{
    ++g_asked;
    if (!g_hold)
        return false;
    context.setDelayedReply(true);
    g_held.append(context.message());
    return true;
}

class Mutter : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public slots:
    quint64 GetIdletime() { return held(*this) ? 0 : g_idle; }
};

class ScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    uint GetSessionIdleTime() { return held(*this) ? 0 : uint(g_idle); }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]),
                                                        QStringLiteral("fakeidle"));
    if (!bus.isConnected())
        return 3;
    const QByteArray kind = argv[2];
    Mutter mutter;
    ScreenSaver saver;
    if (kind == "mutter" || kind == "both") {
        if (!bus.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), &mutter,
                                QDBusConnection::ExportAllSlots)
            || !bus.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor")))
            return 4;
    }
    if (kind == "screensaver" || kind == "both") {
        if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                QDBusConnection::ExportAllSlots)
            || !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")))
            return 5;
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        const QByteArray command = QByteArray(line).trimmed();
        if (command.startsWith("idle ")) {
            g_idle = command.mid(5).toULongLong();
        } else if (command == "hold") {
            g_hold = true;
        } else if (command == "release") {
            g_hold = false;
            for (const QDBusMessage &question : qAsConst(g_held)) {
                const bool mutter = question.member() == QLatin1String("GetIdletime");
                bus.send(
                    question.createReply(mutter ? QVariant::fromValue(g_idle) : QVariant::fromValue(uint(g_idle))));
            }
            g_held.clear();
        } else if (command == "asked") {
            std::fprintf(stdout, "asked %d\n", g_asked);
        }
        std::fprintf(stdout, "ok\n");
        std::fflush(stdout);
    });
    std::fprintf(stdout, "ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_idle_monitor.moc"
