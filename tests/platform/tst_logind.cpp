/*
 * Runs KmLinuxPowerEvents against two child processes: a private D-Bus daemon and a small login
 * manager. The test writes commands such as "sleep" to the login manager's input and reads from
 * its output what it saw on the bus, so both ends of an inhibitor are checked. The tests must run
 * in their declared order, because the second begins by reading a line that the end of the first
 * causes.
 */
#include "linux/KmLinuxPowerEvents.h"
#include "KmTestEnv.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

// The suspend path against a login manager of the test's own on a private
// bus, which stands in for the system bus.
class TestLogind : public QObject
{
    Q_OBJECT

    QProcess bus;
    QProcess logind;

    // Reads and drops lines until the wanted one comes, for at most ten seconds. Lines read are
    // gone, so each call sees only what was printed after the last match, and waits have to follow
    // the order of the output.
    bool waitForLine(QProcess &p, const QByteArray &line)
    {
        QByteArray seen;
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            while (p.canReadLine()) {
                seen = p.readLine().trimmed();
                if (seen == line)
                    return true;
            }
            // Keeps this process's own bus traffic moving meanwhile.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // The short limit brings the loop back to processEvents() soon, even if the child
            // prints nothing.
            p.waitForReadyRead(20);
        }
        qWarning() << "waited for" << line << "last line" << seen;
        return false;
    }

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // A skip in initTestCase() skips all the tests of the class.
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        const QString dir = KmTest::rootDir() + QStringLiteral("/bus");
        QDir().mkpath(dir);
        QFile config(dir + QStringLiteral("/bus.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The daemon picks a socket name inside the folder itself, so the address is known only
        // once it prints it. The policy lets a client own any name, which the login manager of the
        // test needs in order to stand in for the real one.
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>"
                     "<type>session</type><listen>unix:dir=" + dir.toUtf8() + "</listen>"
                     "<auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                     "<allow own=\"*\"/><allow user=\"*\"/></policy></busconfig>\n");
        // The daemon reads this file at its start, so it has to be written out by then.
        config.close();
        // --nofork keeps the daemon the direct child of this process, so that kill() in
        // cleanupTestCase() reaches it.
        bus.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted());
        QVERIFY(bus.waitForReadyRead(10000));
        const QByteArray address = bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Has to be set before this process first connects to the system bus, as the address is
        // looked up when connecting.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

        logind.start(KmTest::binaryPath(QStringLiteral("km_fake_logind")), {QString::fromUtf8(address)});
        QVERIFY(logind.waitForStarted());
        QVERIFY(waitForLine(logind, "ready"));
    }

    void cleanupTestCase()
    {
        // The login manager goes before the bus it is connected to. After a skipped start neither
        // is running, and both are passed over.
        for (QProcess *p : {&logind, &bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    void delayInhibitorIsHeldUntilTheSuspendIsHandled()
    {
        KmPlatform::KmLinuxPowerEvents events;
        QVERIFY(events.isSuspendWatched());
        QVERIFY(waitForLine(logind, "inhibit sleep delay"));
        QVERIFY(events.holdsInhibitor());

        // -1 means the slot never ran, 0 that it ran with the inhibitor already gone, 1 that it
        // was still held.
        int handledInside = -1;
        connect(&events, &KmPlatform::KmPowerEvents::suspending, this, [&]() {
            // Still held while the receivers work.
            handledInside = events.holdsInhibitor() ? 1 : 0;
            events.suspendHandled();
        });
        QSignalSpy suspending(&events, &KmPlatform::KmPowerEvents::suspending);
        logind.write("sleep\n");
        QVERIFY(suspending.wait(10000));
        QCOMPARE(handledInside, 1);
        QVERIFY(!events.holdsInhibitor());
        // The login manager has to see the release too; the object's own flag alone would not
        // prove it.
        QVERIFY(waitForLine(logind, "released"));

        // Waking takes a new inhibitor for the next sleep.
        QSignalSpy resumed(&events, &KmPlatform::KmPowerEvents::resumed);
        logind.write("wake\n");
        QVERIFY(resumed.wait(10000));
        QVERIFY(events.holdsInhibitor());
        QVERIFY(waitForLine(logind, "inhibit sleep delay"));
    }

    void aReceiverThatDoesNotAnswerDoesNotHoldTheMachine()
    {
        // Left over from the events object of the test before, whose inhibitor ends with it. Read
        // here, it cannot be mistaken for the release checked further down.
        QVERIFY(waitForLine(logind, "released"));
        KmPlatform::KmLinuxPowerEvents events;
        QVERIFY(events.isSuspendWatched());
        QVERIFY(events.holdsInhibitor());
        QVERIFY(waitForLine(logind, "inhibit sleep delay"));
        QSignalSpy suspending(&events, &KmPlatform::KmPowerEvents::suspending);
        logind.write("sleep\n");
        // The spy only records the signal and nothing calls suspendHandled(), so the object has to
        // let go of the inhibitor by itself.
        QVERIFY(suspending.wait(10000));
        QVERIFY(!events.holdsInhibitor());
        QVERIFY(waitForLine(logind, "released"));
        logind.write("wake\n");
        // A sleep that no receiver answered must not stop the next inhibitor from being taken on
        // waking.
        QVERIFY(waitForLine(logind, "inhibit sleep delay"));
    }
};

KM_TEST_MAIN_CORE(TestLogind)
#include "tst_logind.moc"
