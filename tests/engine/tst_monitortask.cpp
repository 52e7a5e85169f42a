#include "IKmLockAdditional.h"
#include "IKmLogConfig.h"
#include "KmFakeSystem.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"

#include <QSignalSpy>

namespace {
// The three paths stand for three cases: listed with an all-day schedule, listed with an empty
// schedule, and in no list at all.
const QString kLocked = QStringLiteral("/usr/bin/locked");
const QString kOutside = QStringLiteral("/usr/bin/outside");
const QString kFree = QStringLiteral("/usr/bin/free");
// Far from the ids of the test's own (offscreen) windows.
const KmPlatform::WindowId kWindow = 0x5000001;
} // namespace

// Blocks every program whose path it is given.
class PathHook : public IKmLockAdditional
{
public:
    QString path;
    bool reservedHook() override { return false; }
    bool needBlockHook(const QString &p, bool) override { return p == path; }
    bool unactiveHook(const QString &p) override { return p == path; }
    bool enumBlockHook(const QString &p) override { return p == path; }
};

class TestMonitorTask : public QObject
{
    Q_OBJECT
    KmFakeSystem m_fake;
    // The control gets a pointer to this object once, in initTestCase(), so tests change the
    // options through it later without setting it again.
    KmLockSdkOption m_option;
    KmPlan m_plan;
    // Kept to compare by address with the item that the stop message carries.
    const KmMonitorItem *m_lockedItem = nullptr;

    // Tests do not delete the returned task; cleanup() clears the task manager after each test and
    // each data row. The rule type is 0 unless a row asks for another.
    KmMonitorTask *newStartedTask(KmPlanRuleType rule = 0)
    {
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(m_plan, rule);
        task->start();
        // Scans are driven by the test, not by the scan thread.
        KmRunningAppsMonitor::instance().stopScan();
        return task;
    }

    // With inSchedule false the item uses its own schedule but that schedule stays empty, so it is
    // listed and yet never in force. The "outside schedule" rows rest on this.
    static KmMonitorItem *lockItem(const QString &path, bool inSchedule)
    {
        auto *item = new KmMonitorItem(QUrl::fromLocalFile(path), nullptr);
        item->setUseSelfSchedule(true);
        if (inSchedule)
            item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        return item;
    }

private slots:
    void initTestCase()
    {
        // A fixed noon keeps the schedule decisions the same whatever the time of the run.
        KmScheduleItem::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(12, 0)); });
        m_plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        KmMonitorItem *locked = lockItem(kLocked, true);
        m_lockedItem = locked;
        m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(locked);
        m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(lockItem(kOutside, false));
        KmLockSdkControl::shareControl().setOption(&m_option);
    }

    // Runs after each data row too. The monitor is shared, so a started task left over from one
    // row would answer the signals of the next one as well.
    void cleanup()
    {
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        m_fake.clearProcesses();
        m_fake.clearWindows();
        m_fake.clearRecords();
        m_option.setUnactiveNeedHide(false);
        m_fake.canHide = true;
    }

    // "granted" is the app's state before the event and "grantedAfter" the state the task must
    // leave. "timer" tells whether the inactivity timer has an interval afterwards.
    void decisions_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("rule");
        // expected
        QTest::addColumn<int>("message"); // 0 none, 1 with the item, 2 without item
        QTest::addColumn<int>("kills");
        QTest::addColumn<int>("hides");
        QTest::addColumn<bool>("grantedAfter");
        QTest::addColumn<bool>("timer");

        // A start needs no window to be reported and ended, unlike the front event below, which
        // does nothing without one.
        QTest::newRow("start, locked, no window yet") << "running" << kLocked << true << 0 << 0 << 1 << 1 << 0 << false << false;
        QTest::newRow("start, locked, window") << "running" << kLocked << true << 1 << 0 << 1 << 1 << 0 << false << false;
        QTest::newRow("start, outside schedule") << "running" << kOutside << true << 1 << 0 << 0 << 0 << 0 << true << false;
        QTest::newRow("start, not listed") << "running" << kFree << true << 1 << 0 << 0 << 0 << 0 << true << false;
        // Differs from the row above only in the rule type: the list entry must not count for a
        // task of another type.
        QTest::newRow("start, other rule type") << "running" << kLocked << true << 1 << 1 << 0 << 0 << 0 << true << false;
        QTest::newRow("front, granted") << "active" << kLocked << true << 1 << 0 << 0 << 0 << 0 << true << false;
        // Coming to the front without a grant hides the window and reports it, but kills nothing;
        // only starts and forced blocks kill in this table.
        QTest::newRow("front, revoked, window") << "active" << kLocked << false << 1 << 0 << 1 << 0 << 1 << false << false;
        QTest::newRow("front, revoked, no window") << "active" << kLocked << false << 0 << 0 << 0 << 0 << 0 << false << false;
        QTest::newRow("front, outside schedule") << "active" << kOutside << false << 1 << 0 << 0 << 0 << 0 << false << false;
        QTest::newRow("front, not listed") << "active" << kFree << false << 1 << 0 << 0 << 0 << 0 << false << false;
        // The timer is armed only for a listed program that still has its grant. In the next row
        // the grant is already gone, so nothing is left to time out.
        QTest::newRow("away, locked, granted") << "unactive" << kLocked << true << 1 << 0 << 0 << 0 << 0 << true << true;
        QTest::newRow("away, locked, revoked") << "unactive" << kLocked << false << 1 << 0 << 0 << 0 << 0 << false << false;
        QTest::newRow("away, not listed") << "unactive" << kFree << true << 1 << 0 << 0 << 0 << 0 << true << false;
        // The enumeration pass hides and takes the grant away without a message.
        QTest::newRow("enumeration, locked, granted") << "enum" << kLocked << true << 1 << 0 << 0 << 0 << 1 << false << false;
        QTest::newRow("enumeration, outside schedule") << "enum" << kOutside << true << 1 << 0 << 0 << 0 << 0 << true << false;
        // The program is in no list, so the message carries a null item. Without a window, as in
        // the next row, it is still killed but no message is sent.
        QTest::newRow("force, window") << "force" << kFree << true << 1 << 0 << 2 << 1 << 0 << false << false;
        QTest::newRow("force, no window") << "force" << kFree << true << 0 << 0 << 0 << 1 << 0 << false << false;
    }
    void decisions()
    {
        QFETCH(QString, event);
        QFETCH(QString, path);
        QFETCH(bool, granted);
        QFETCH(int, windows);
        QFETCH(int, rule);
        QFETCH(int, message);
        QFETCH(int, kills);
        QFETCH(int, hides);
        QFETCH(bool, grantedAfter);
        QFETCH(bool, timer);

        m_option.setUnactiveNeedHide(true);
        KmMonitorTask *task = newStartedTask(rule);
        // Attached after the start and before the emit, so that only the message of the event
        // under test is counted.
        QSignalSpy spy(task, &KmMonitorTask::stopRunningAppMsg);
        m_fake.addProcess(200, path);
        if (windows)
            m_fake.addWindow(kWindow, 200);
        // Built by hand instead of found by a scan, so that a row can choose the grant. The task
        // changes this same object, which is why its grant and timer can be read after the emit.
        KmRunningApp app(path);
        app.addPid(200);
        app.setGranted(granted);
        KmRunningAppsMonitor &m = KmRunningAppsMonitor::instance();
        if (event == QLatin1String("running"))
            emit m.appRunning(app);
        else if (event == QLatin1String("active"))
            emit m.appActive(app);
        else if (event == QLatin1String("unactive"))
            emit m.appUnactive(app);
        else if (event == QLatin1String("enum"))
            emit m.enumAllApp(app);
        else
            emit m.needForceBlockApp(app);

        // Codes 1 and 2 both mean one message; they differ only in the item checked below.
        QCOMPARE(spy.count(), message ? 1 : 0);
        if (message) {
            const auto *item = spy.at(0).at(0).value<const KmMonitorItem *>();
            QCOMPARE(item, message == 1 ? m_lockedItem : nullptr);
            QCOMPARE(spy.at(0).at(1).toString(), path);
        }
        QCOMPARE(int(m_fake.kills.size()), kills);
        QCOMPARE(int(m_fake.hides.size()), hides);
        QCOMPARE(app.isGranted(), grantedAfter);
        QCOMPARE(app.unactiveTimerInterval() > 0, timer);
    }

    // Where windows cannot be hidden (a Wayland program, no display), the
    // program ends instead; the own program never does.
    void programWhoseWindowsCannotBeHiddenEnds_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("self");
        QTest::addColumn<int>("kills");
        QTest::addColumn<QString>("log");
        // The log text depends on the grant at the time: without one it reads "App End", while the
        // granted rows below expect "Unlocked App End". The tail is the last part of the path.
        QTest::newRow("front, revoked") << "active" << false << false << 1 << "Cannot Hide, App End:locked";
        QTest::newRow("re-lock pass, unlocked")
            << "enum" << true << false << 1 << "Cannot Hide, Unlocked App End:locked";
        QTest::newRow("inactivity, unlocked")
            << "timeout" << true << false << 1 << "Cannot Hide, Unlocked App End:locked";
        // "self" matches none of the named events, so the test calls hideWindows() directly. The
        // empty log text means that no "Cannot Hide" line may appear.
        QTest::newRow("own program") << "self" << true << true << 0 << "";
    }
    void programWhoseWindowsCannotBeHiddenEnds()
    {
        QFETCH(QString, event);
        QFETCH(bool, granted);
        QFETCH(bool, self);
        QFETCH(int, kills);
        QFETCH(QString, log);

        m_fake.canHide = false;
        newStartedTask();
        // The fake's current pid is what makes the app count as the own program.
        const qint32 pid = self ? m_fake.currentPid() : 200;
        m_fake.addProcess(pid, kLocked);
        m_fake.addWindow(kWindow, pid);
        KmRunningApp app(kLocked);
        app.addPid(pid);
        app.setGranted(granted);
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        KmRunningAppsMonitor &m = KmRunningAppsMonitor::instance();
        if (event == QLatin1String("active"))
            emit m.appActive(app);
        else if (event == QLatin1String("enum"))
            emit m.enumAllApp(app);
        else if (event == QLatin1String("timeout"))
            app.timeout();
        else
            app.hideWindows();
        // Removed before the first check: a failing check returns from the function, and the sink
        // would then keep a reference to the dead local list.
        IKmLogConfig::SetSink({});
        QCOMPARE(int(m_fake.kills.size()), kills);
        QVERIFY(m_fake.hides.isEmpty());
        if (!log.isEmpty())
            QVERIFY2(lines.contains(log), qPrintable(lines.join(QLatin1Char('|'))));
        else
            QVERIFY(lines.filter(QStringLiteral("Cannot Hide")).isEmpty());
        if (!self)
            QVERIFY(!app.isGranted());
    }

    // The tray program's own file on the lock list: never asked for, hidden
    // or ended, whichever event meets it.
    void ownProgramOnTheListIsLeftAlone_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("start") << "running";
        QTest::newRow("front") << "active";
        QTest::newRow("re-lock pass") << "enum";
    }
    void ownProgramOnTheListIsLeftAlone()
    {
        QFETCH(QString, event);
        KmMonitorTask *task = newStartedTask();
        QSignalSpy reported(task, &KmMonitorTask::stopRunningAppMsg);
        const qint32 pid = m_fake.currentPid();
        m_fake.addProcess(pid, kLocked);
        m_fake.addWindow(kWindow, pid);
        KmRunningApp app(kLocked);
        app.addPid(pid);
        app.setGranted(false);
        QVERIFY(app.isSelf());
        KmRunningAppsMonitor &m = KmRunningAppsMonitor::instance();
        if (event == QLatin1String("running"))
            emit m.appRunning(app);
        else if (event == QLatin1String("active"))
            emit m.appActive(app);
        else
            emit m.enumAllApp(app);
        QCOMPARE(reported.count(), 0);
        QVERIFY(m_fake.kills.isEmpty());
        QVERIFY(m_fake.hides.isEmpty());
    }

    void hookBlocksOnlyInTheRegularSchedule_data()
    {
        QTest::addColumn<bool>("inSchedule");
        QTest::newRow("in force") << true;
        QTest::newRow("not in force") << false;
    }
    void hookBlocksOnlyInTheRegularSchedule()
    {
        QFETCH(bool, inSchedule);
        // Index 0 is the all-day item from initTestCase(), so the regular schedule becomes empty.
        // The last lines add such an item again, since the plan is shared with the later tests.
        if (!inSchedule)
            m_plan.regularSchedule().removeItemAtIndex(0);
        auto hook = std::make_shared<PathHook>();
        // A path in no list, so any block seen here can come only from the hook.
        hook->path = kFree;
        KmMonitorTask *task = newStartedTask();
        task->setBlockAdditional(hook);
        QSignalSpy spy(task, &KmMonitorTask::stopRunningAppMsg);
        m_fake.addProcess(200, kFree);
        m_fake.addWindow(kWindow, 200);
        m_option.setUnactiveNeedHide(true);
        KmRunningAppsMonitor &m = KmRunningAppsMonitor::instance();

        // Each signal gets an app object of its own, so a grant or timer changed by one step
        // cannot affect the next.
        KmRunningApp away(kFree);
        away.addPid(200);
        emit m.appUnactive(away);
        QCOMPARE(away.unactiveTimerInterval() > 0, inSchedule);

        KmRunningApp listed(kFree);
        listed.addPid(200);
        emit m.enumAllApp(listed);
        QCOMPARE(m_fake.hides.size(), inSchedule ? 1 : 0);
        // The enumeration has hidden the window when the hook is in force; the start event should
        // meet it visible again.
        m_fake.restoreWindow(kWindow);

        KmRunningApp started(kFree);
        started.addPid(200);
        emit m.appRunning(started);
        QCOMPARE(spy.count(), inSchedule ? 1 : 0);
        if (inSchedule)
            QCOMPARE(spy.at(0).at(0).value<const KmMonitorItem *>(), nullptr);
        QCOMPARE(m_fake.kills.size(), inSchedule ? 1 : 0);
        if (!inSchedule)
            m_plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
    }

    void startTwiceConnectsOnce()
    {
        KmMonitorTask *task = newStartedTask();
        task->start();
        QSignalSpy spy(task, &KmMonitorTask::stopRunningAppMsg);
        m_fake.addProcess(200, kLocked);
        KmRunningApp app(kLocked);
        app.addPid(200);
        emit KmRunningAppsMonitor::instance().appRunning(app);
        QCOMPARE(spy.count(), 1);
        task->stop();
        task->stop();
        QVERIFY(!task->isStart());
        // A second process with a new pid after the stop. The spy keeps counting from before, so a
        // total still at 1 means that the stopped task no longer answers.
        m_fake.addProcess(201, kLocked);
        KmRunningApp again(kLocked);
        again.addPid(201);
        emit KmRunningAppsMonitor::instance().appRunning(again);
        QCOMPARE(spy.count(), 1);
    }

    void idle_data()
    {
        QTest::addColumn<bool>("leaveHide");
        QTest::addColumn<int>("leaveMinutes");
        QTest::addColumn<QList<int>>("ticks"); // idle ms at each tick
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("relock");

        QTest::newRow("off: own windows close once")
            << false << 5 << QList<int>{1000, 300000, 310000, 1000, 300000}
            << QStringList{"Self Time Over", "Self Time Over"} << false;
        QTest::newRow("5 minutes: only the re-lock")
            << true << 5 << QList<int>{1000, 300000, 400000} << QStringList{"Leave Cp Time Over"} << true;
        QTest::newRow("10 minutes: close, then re-lock")
            << true << 10 << QList<int>{1000, 300000, 599999, 600000, 700000}
            << QStringList{"Self Time Over", "Leave Cp Time Over"} << true;
        QTest::newRow("0 minutes: re-lock after each input")
            << true << 0 << QList<int>{1000, 4000, 6000, 2000} << QStringList(3, "Leave Cp Time Over") << true;
        QTest::newRow("no input since the start")
            << true << 5 << QList<int>{300000, 400000} << QStringList{"Leave Cp Time Over"} << true;
        QTest::newRow("huge time does not wrap")
            << true << 71583 << QList<int>{1000, 300000} << QStringList{"Self Time Over"} << false;
    }
    void idle()
    {
        QFETCH(bool, leaveHide);
        QFETCH(int, leaveMinutes);
        QFETCH(QList<int>, ticks);
        QFETCH(QStringList, lines);
        QFETCH(bool, relock);

        m_option.setLeavePCHide(leaveHide);
        m_option.setLeavePCHideTime(unsigned(leaveMinutes));
        KmMonitorTask::resetIdleState();
        KmMonitorTask *task = newStartedTask();
        KmRunningAppsMonitor &m = KmRunningAppsMonitor::instance();

        // The own program, and a locked program with one window.
        m_fake.addProcess(m_fake.currentPid(), QStringLiteral("/self/prog"));
        m_fake.addProcess(200, kLocked);
        m_fake.addWindow(kWindow, 200);
        m.scanRunningApps(); // first scan: its enumeration pass is not under test
        m_fake.restoreWindow(kWindow);
        m_fake.clearRecords();
        QVERIFY(m.selfApp());
        QSignalSpy ownClosed(&KmLockSdkControl::shareControl(), &KmLockSdkControl::closeOwnWindowsRequested);

        QStringList seen;
        IKmLogConfig::SetSink([&](const std::string &l) {
            const QString s = QString::fromStdString(l);
            if (s.contains(QLatin1String("Time Over")))
                seen << s;
        });
        for (int idle : ticks) {
            m_fake.setIdle(quint32(idle));
            QMetaObject::invokeMethod(task, "timeOutAction");
        }
        IKmLogConfig::SetSink({});
        QCOMPARE(seen, lines);
        QCOMPARE(ownClosed.count(), lines.size());

        m_fake.addProcess(201, kLocked);
        m.scanRunningApps();
        QCOMPARE(m_fake.hides, relock ? QList<KmPlatform::WindowId>{kWindow} : QList<KmPlatform::WindowId>{});
        m_option.setLeavePCHide(true);
        m_option.setLeavePCHideTime(5);
    }
};

KM_TEST_MAIN(TestMonitorTask)
#include "tst_monitortask.moc"
