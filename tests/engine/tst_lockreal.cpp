#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmPlatform.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"

#include <QProcess>
#include <QSignalSpy>

// The real backend: a helper program of this test, locked in a plan, is ended
// when it starts and let through after restoreApp. Only processes of the
// helper's private copy are ever touched.
class TestLockReal : public QObject
{
    Q_OBJECT
    KmPlan m_plan;
    QString m_exe;
    KmMonitorTask *m_task = nullptr;

    static QList<qint32> pidsOf(const QString &path)
    {
        QList<KmPlatform::ProcessEntry> list;
        KmPlatform::processes().listProcesses(list);
        QList<qint32> pids;
        for (const auto &e : list)
            if (e.path == path)
                pids << e.pid;
        return pids;
    }

private slots:
    void initTestCase()
    {
        m_exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("locked-sleeper"));
        QVERIFY(!m_exe.isEmpty());
        auto *item = new KmMonitorItem(QUrl::fromLocalFile(m_exe), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        m_plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(item);
        m_task = KmLockSdkControl::shareControl().newTaskPlan(m_plan, 0);
        m_task->start();
        // The first scan only enumerates; the helper must start after it.
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().selfApp() != nullptr, 10000);
    }

    void cleanupTestCase()
    {
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        for (qint32 pid : pidsOf(m_exe))
            KmPlatform::processes().terminateProcess(pid, KmPlatform::processes().processStartTime(pid));
    }

    void lockedProgramIsEndedThenLetThrough()
    {
        QSignalSpy spy(m_task, &KmMonitorTask::stopRunningAppMsg);
        QProcess helper;
        helper.start(m_exe, {QStringLiteral("60")});
        QVERIFY(helper.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(helper.state() == QProcess::NotRunning, 10000);
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), m_exe);
        QVERIFY(spy.at(0).at(0).value<const KmMonitorItem *>());

        // The right password: the program is started again and runs.
        QTRY_VERIFY_WITH_TIMEOUT(!KmRunningAppsMonitor::instance().findAppByExactPath(m_exe), 10000);
        m_task->restoreApp(QUrl::fromLocalFile(m_exe));
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().findAppByExactPath(m_exe), 10000);
        QVERIFY(!KmRunningAppsMonitor::instance().restoredUrl());
        QTest::qWait(1000);
        QCOMPARE(pidsOf(m_exe).size(), 1);
        QCOMPARE(spy.count(), 1);
    }
};

KM_TEST_MAIN_CORE(TestLockReal)
#include "tst_lockreal.moc"
