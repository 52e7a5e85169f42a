#include "IKmLogConfig.h"
#include "KmPlatform.h"
#include "KmPrivateBus.h"
#include "KmTestEnv.h"

// A Wayland session whose session bus has no idle monitor, with an X server
// (XWayland) that would answer: the idle time is 0, never XWayland's, which
// counts only the input of X programs; the log says so once.
class TestWaylandIdle : public QObject
{
    Q_OBJECT
    KmTest::KmPrivateBus m_bus;

private slots:
    void initTestCase()
    {
        if (!KmTest::hasX11())
            QSKIP("no X display (KM_TEST_X_DISPLAY)");
        if (KmTest::KmPrivateBus::dbusDaemonMissing())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.start());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
        qputenv("XDG_SESSION_TYPE", "wayland");
    }

    void idleTimeIsZeroAndSaidOnce()
    {
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        // Long enough for the bus to tell that no monitor is there.
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(KmPlatform::idle().idleMilliseconds(), 0u);
            QTest::qWait(100);
        }
        IKmLogConfig::SetSink({});
        QCOMPARE(lines, QStringList{QStringLiteral("Wayland session without an idle monitor on the session bus: idle "
                                                   "time is 0, the idle re-lock never fires")});
    }
};

KM_TEST_MAIN(TestWaylandIdle)
#include "tst_waylandidle.moc"
