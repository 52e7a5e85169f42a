/*
 * Plays the idle monitor with a helper process on a private D-Bus daemon and checks what the idle
 * service makes of its answers. Commands go to the helper's standard input, and the answer line is
 * awaited before the service is asked, so a new idle time is in force by then. initTestCase points
 * DBUS_SESSION_BUS_ADDRESS at the private bus before the first service is built. The last test
 * leaves the service class aside and goes through KmPlatform::idle() and the lock task instead.
 */
#include "IKmLogConfig.h"
#include "KmLockSdkControl.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmPlatform.h"
#include "KmPrivateBus.h"
#include "KmTestEnv.h"
#include "linux/KmLinuxSessionIdleService.h"

#include <QProcess>

using KmPlatform::KmLinuxSessionIdleService;
using Monitor = KmLinuxSessionIdleService::Monitor;

// The idle time of a Wayland session from its idle monitor, against a
// monitor of the test's own on a private bus that stands in for the session
// bus.
class TestSessionIdle : public QObject
{
    Q_OBJECT

    KmTest::KmPrivateBus m_bus;
    QProcess m_monitor;

    bool startMonitor(const QString &kind, quint64 idle)
    {
        // One QProcess serves all rows, and it refuses to start while its last program still runs.
        stopMonitor();
        m_monitor.start(KmTest::binaryPath(QStringLiteral("km_fake_idle_monitor")),
                        {QString::fromUtf8(m_bus.address()), kind});
        // Writing waits for "ready", and the && chain gives up at the first step that fails.
        return m_monitor.waitForStarted() && KmTest::KmPrivateBus::waitForLine(m_monitor, "ready")
               && setIdle(idle);
    }

    bool setIdle(quint64 ms)
    {
        m_monitor.write("idle " + QByteArray::number(ms) + '\n');
        return KmTest::KmPrivateBus::waitForLine(m_monitor, "ok");
    }

    void stopMonitor()
    {
        // The row without a monitor and the final cleanup may come here with nothing running.
        if (m_monitor.state() == QProcess::NotRunning)
            return;
        m_monitor.kill();
        // Waiting matters: kill() just sends the signal, and a new start() needs the process gone.
        m_monitor.waitForFinished();
    }

private slots:
    void initTestCase()
    {
        if (KmTest::KmPrivateBus::dbusDaemonMissing())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.start());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
    }

    void cleanupTestCase() { stopMonitor(); }

    void monitorIsChosenAndAsked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("monitor");
        QTest::newRow("gnome") << "mutter" << int(Monitor::Mutter);
        QTest::newRow("kde and others") << "screensaver" << int(Monitor::ScreenSaver);
        QTest::newRow("both: gnome's first") << "both" << int(Monitor::Mutter);
        QTest::newRow("none") << "" << int(Monitor::None);
    }
    void monitorIsChosenAndAsked()
    {
        QFETCH(QString, kind);
        QFETCH(int, monitor);
        // The row before this one leaves its helper running, which the service would otherwise
        // find.
        if (kind.isEmpty())
            stopMonitor();
        else
            QVERIFY(startMonitor(kind, 123456));
        KmLinuxSessionIdleService service;
        QCOMPARE(int(service.monitor()), monitor);
        if (kind.isEmpty()) {
            QVERIFY(service.monitorName().isEmpty());
            QCOMPARE(service.idleMilliseconds(), 0u);
            return;
        }
        QCOMPARE(service.idleMilliseconds(), 123456u);
        // Every call asks again.
        QVERIFY(setIdle(42));
        QCOMPARE(service.idleMilliseconds(), 42u);
        // A count beyond 32 bits reads as the largest one.
        QVERIFY(setIdle(kind == QLatin1String("screensaver") ? 0xffffffffull : 0x100000000ull));
        // For "screensaver" the count is 0xffffffff itself and passes unchanged. The other kinds
        // send 0x100000000, one more, which would read as 0 if it were merely cut to 32 bits.
        QCOMPARE(service.idleMilliseconds(), 0xffffffffu);
    }

    void monitorThatGoesAwayReadsZeroAndIsLoggedOnce()
    {
        QVERIFY(startMonitor(QStringLiteral("mutter"), 9000));
        KmLinuxSessionIdleService service;
        QCOMPARE(service.idleMilliseconds(), 9000u);
        // The service outlives its monitor here, so the choice it made at the 9000 reading is
        // already in place.
        stopMonitor();
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        QCOMPARE(service.idleMilliseconds(), 0u);
        QCOMPARE(service.idleMilliseconds(), 0u);
        IKmLogConfig::SetSink({});
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("org.gnome.Mutter.IdleMonitor")));
    }

    // Last: the platform chooses its idle backend once per process.
    void waylandSessionReLocksByTheSessionMonitor()
    {
        QVERIFY(startMonitor(QStringLiteral("both"), 6 * 60000));
        // Set before the first KmPlatform::idle() call in this process, because a later change
        // would come after the choice of backend.
        qputenv("XDG_SESSION_TYPE", "wayland");
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        QCOMPARE(KmPlatform::idle().idleMilliseconds(), 6u * 60000);
        QCOMPARE(KmPlatform::idle().idleMilliseconds(), 6u * 60000);
        // count() looks for whole equal lines, so two readings have to leave exactly one such
        // line.
        QCOMPARE(lines.count(QStringLiteral("Wayland session: idle time from org.gnome.Mutter.IdleMonitor")), 1);

        // The lock task's idle check: 6 minutes away re-locks (5 by default).
        KmPlan plan;
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(plan, 0);
        KmMonitorTask::resetIdleState();
        // Dropping the lines of the readings above leaves just what the task's own check logs.
        lines.clear();
        // The slot is called by name through the meta-object, and a false result means that no
        // such slot was found.
        QVERIFY(QMetaObject::invokeMethod(task, "timeOutAction"));
        IKmLogConfig::SetSink({});
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        QVERIFY(lines.contains(QStringLiteral("Leave Cp Time Over")));
    }
};

KM_TEST_MAIN_CORE(TestSessionIdle)
#include "tst_sessionidle.moc"
