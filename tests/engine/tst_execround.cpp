#include "KmLockSdkControl.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmRunningAppsMonitor.h"
#include "KmHelperCopy.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// A process that becomes another program under its own id is seen by the
// scan of the next tick, also while no process is made or ends: the tick
// here is one second, and the program is looked for within two. (Without a
// hint a process's program is looked at again only every sixteen ticks.)
class TestExecRound : public QObject
{
    Q_OBJECT
    KmPlan m_plan;

private slots:
    void initTestCase()
    {
        QFile cfg(KmRunningAppsMonitor::scanIntervalFilePath());
        QDir().mkpath(QFileInfo(cfg).absolutePath());
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write("1000\n");
    }

    void cleanupTestCase() { KmLockSdkControl::shareControl().taskMgr().clearTask(); }

    void execIsSeenByTheNextTick()
    {
        KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
        QCOMPARE(monitor.scanInterval(), qint64(1000));
        const QString launcher = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("launcher"));
        const QString target = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("target"));
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(m_plan, 0);
        task->start();

        QProcess p;
        p.start(launcher, {QStringLiteral("exec-after"), QStringLiteral("4000"), target, QStringLiteral("60")});
        QVERIFY(p.waitForStarted());
        const qint32 pid = qint32(p.processId());
        // Seen, and settled over a few ticks.
        QTRY_VERIFY_WITH_TIMEOUT(monitor.appForPid(pid) && monitor.appForPid(pid)->path() == launcher, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.findAppByExactPath(target), 6000);
        const KmRunningApp *app = monitor.appForPid(pid);
        QVERIFY(app);
        QCOMPARE(app->path(), target);
        QVERIFY(!monitor.findAppByExactPath(launcher));
        p.kill();
        p.waitForFinished();
    }
};

KM_TEST_MAIN(TestExecRound)
#include "tst_execround.moc"
