/*
 * Raises real signals at the test's own process and expects them to come out as terminateRequested
 * through the event loop. It also points the system bus at a dead address, which must leave the
 * suspend watch off. A scoped override must swap the backend behind power() and give the former
 * one back.
 */
#include "linux/KmLinuxPowerEvents.h"
#include "KmPlatform.h"
#include "KmScopedService.h"
#include "KmTestEnv.h"

#include <QSignalSpy>

#include <csignal>

class TestPower : public QObject
{
    Q_OBJECT

private slots:
    void endSignalsArriveInTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void endSignalsArriveInTheEventLoop()
    {
        QFETCH(int, signalNumber);
        // Has to exist before raise(): the default action of SIGTERM and SIGINT would end the test
        // process.
        KmPlatform::KmLinuxPowerEvents events;
        QSignalSpy spy(&events, &KmPlatform::KmPowerEvents::terminateRequested);
        ::raise(signalNumber);
        // Not emitted from inside the handler: only the event loop delivers it.
        QCOMPARE(spy.count(), 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
    }

    void noLoginManagerMeansNoSuspendWatch()
    {
        // Set before the backend is constructed, so that a connection to the system bus meets a
        // socket path that does not exist.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/km-test-bus");
        KmPlatform::KmLinuxPowerEvents events;
        QVERIFY(!events.isSuspendWatched());
        QVERIFY(!events.holdsInhibitor());
        events.suspendHandled(); // nothing held: harmless
    }

    void overrideReplacesTheBackend()
    {
        KmPlatform::KmLinuxPowerEvents mine;
        {
            KmScopedPower use(mine);
            QCOMPARE(&KmPlatform::power(), &mine);
        }
        QVERIFY(&KmPlatform::power() != &mine);
    }
};

KM_TEST_MAIN_CORE(TestPower)
#include "tst_power.moc"
