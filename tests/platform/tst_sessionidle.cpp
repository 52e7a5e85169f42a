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

    bool command(const QByteArray &line)
    {
        m_monitor.write(line + '\n');
        return KmTest::KmPrivateBus::waitForLine(m_monitor, "ok");
    }

    // The number of questions the monitor has had; -1 when it does not say.
    int asked()
    {
        m_monitor.write("asked\n");
        for (int i = 0; i < 200; ++i) {
            while (m_monitor.canReadLine()) {
                const QByteArray line = m_monitor.readLine().trimmed();
                if (line.startsWith("asked "))
                    return KmTest::KmPrivateBus::waitForLine(m_monitor, "ok") ? line.mid(6).toInt() : -1;
            }
            QCoreApplication::processEvents();
            m_monitor.waitForReadyRead(50);
        }
        return -1;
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
        if (kind.isEmpty())
            stopMonitor();
        else
            QVERIFY(startMonitor(kind, 123456));
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        KmLinuxSessionIdleService service;
        QTRY_VERIFY(service.chosen());
        IKmLogConfig::SetSink({});
        QCOMPARE(int(service.monitor()), monitor);
        QCOMPARE(lines.size(), 1);
        if (kind.isEmpty()) {
            QCOMPARE(lines[0], QStringLiteral("Wayland session without an idle monitor on the session bus: idle "
                                              "time is 0, the idle re-lock never fires"));
            QVERIFY(service.monitorName().isEmpty());
            QCOMPARE(service.idleMilliseconds(), 0u);
            return;
        }
        QCOMPARE(lines[0], QStringLiteral("Wayland session: idle time from ") + service.monitorName());
        QCOMPARE(service.idleMilliseconds(), 123456u);
        // Every reading asks again.
        QVERIFY(setIdle(42));
        QTRY_COMPARE(service.idleMilliseconds(), 42u);
        // A count beyond 32 bits reads as the largest one.
        QVERIFY(setIdle(kind == QLatin1String("screensaver") ? 0xffffffffull : 0x100000000ull));
        QTRY_COMPARE(service.idleMilliseconds(), 0xffffffffu);
    }

    void monitorThatGoesAwayReadsZeroAndIsLoggedOnce()
    {
        QVERIFY(startMonitor(QStringLiteral("mutter"), 9000));
        KmLinuxSessionIdleService service;
        QTRY_VERIFY(service.chosen());
        QCOMPARE(service.idleMilliseconds(), 9000u);
        stopMonitor();
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        QTRY_COMPARE(service.idleMilliseconds(), 0u);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(service.idleMilliseconds(), 0u);
            QTest::qWait(20);
        }
        IKmLogConfig::SetSink({});
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("org.gnome.Mutter.IdleMonitor")));
    }

    // A monitor that owns its name but hangs is never waited for: a reading
    // gives the last answer at once, with one question out at a time; when
    // that question fails the idle time is 0, logged once; the next answer
    // is read again.
    void hangingMonitorIsNotWaitedFor()
    {
        QVERIFY(startMonitor(QStringLiteral("mutter"), 9000));
        KmLinuxSessionIdleService service;
        QTRY_VERIFY(service.chosen());
        QTRY_COMPARE(service.idleMilliseconds(), 9000u);
        QTRY_VERIFY(asked() >= 2); // the probe and the reading's question
        QTest::qWait(50);
        const int before = asked();
        QVERIFY(command("hold"));
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        for (int i = 0; i < 5; ++i)
            QCOMPARE(service.idleMilliseconds(), 9000u);
        QTRY_COMPARE(asked(), before + 1);

        // The held question fails after its time-out; each reading after it
        // asks once more.
        QTRY_COMPARE_WITH_TIMEOUT(service.idleMilliseconds(), 0u, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(service.idleMilliseconds() == 0 && asked() >= before + 3, 15000);
        QCOMPARE(lines.filter(QStringLiteral("does not answer")).size(), 1);

        QVERIFY(command("release"));
        QVERIFY(setIdle(4000));
        QTRY_COMPARE_WITH_TIMEOUT(service.idleMilliseconds(), 4000u, 10000);
        IKmLogConfig::SetSink({});
    }

    // Last: the platform chooses its idle backend once per process.
    void waylandSessionReLocksByTheSessionMonitor()
    {
        QVERIFY(startMonitor(QStringLiteral("both"), 6 * 60000));
        qputenv("XDG_SESSION_TYPE", "wayland");
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        QTRY_COMPARE(KmPlatform::idle().idleMilliseconds(), 6u * 60000);
        QCOMPARE(KmPlatform::idle().idleMilliseconds(), 6u * 60000);
        QCOMPARE(lines.count(QStringLiteral("Wayland session: idle time from org.gnome.Mutter.IdleMonitor")), 1);

        // The lock task's idle check: 6 minutes away re-locks (5 by default).
        KmPlan plan;
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(plan, 0);
        KmMonitorTask::resetIdleState();
        lines.clear();
        QVERIFY(QMetaObject::invokeMethod(task, "timeOutAction"));
        IKmLogConfig::SetSink({});
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        QVERIFY(lines.contains(QStringLiteral("Leave Cp Time Over")));
    }
};

KM_TEST_MAIN_CORE(TestSessionIdle)
#include "tst_sessionidle.moc"
