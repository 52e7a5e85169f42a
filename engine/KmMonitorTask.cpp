#include "KmMonitorTask.h"

#include "IKmLockAdditional.h"
#include "IKmLogConfig.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmPlatform.h"

#include <QDebug>

namespace {
// Shared by every task of the process.
bool g_userActive = true;
bool g_selfHidden = false;
} // namespace

// Only the plan's address is kept, so the plan must outlive the task.
KmMonitorTask::KmMonitorTask(KmPlan &plan, KmPlanRuleType ruleType)
    : QObject(nullptr)
    , m_plan(&plan)
    , m_ruleType(ruleType)
{
    connect(&m_idleTimer, SIGNAL(timeout()), this, SLOT(timeOutAction()));
}

KmMonitorTask::~KmMonitorTask() = default;

void KmMonitorTask::resetIdleState()
{
    g_userActive = true;
    g_selfHidden = false;
}

void KmMonitorTask::start()
{
    if (m_started)
        return;
    KmRunningAppsMonitor *monitor = &KmRunningAppsMonitor::instance();
    connect(monitor, SIGNAL(appRunning(KmRunningApp &)), this, SLOT(appRunningAction(KmRunningApp &)));
    connect(monitor, SIGNAL(appTerminate(KmRunningApp &)), this, SLOT(appTerminateAction(KmRunningApp &)));
    connect(monitor, SIGNAL(appActive(KmRunningApp &)), this, SLOT(appActiveAction(KmRunningApp &)));
    connect(monitor, SIGNAL(appUnactive(KmRunningApp &)), this, SLOT(appUnactiveAction(KmRunningApp &)));
    connect(monitor, SIGNAL(enumAllApp(KmRunningApp &)), this, SLOT(enumAllAppAction(KmRunningApp &)));
    connect(monitor, SIGNAL(needForceBlockApp(KmRunningApp &)), this, SLOT(needForceBlockApp(KmRunningApp &)));
    m_watchedList = nullptr;
    // Called while m_started is still false, so the unchanged-list test inside cannot skip it:
    // stop() hands over an empty list, and a restart has to pass the files again.
    watchListedPrograms();
    m_started = true;
    monitor->start();
    IKmLogConfig::Printf("start monitor");
    m_idleTimer.start(2000);
}

void KmMonitorTask::stop()
{
    if (!m_started)
        return;
    KmRunningAppsMonitor *monitor = &KmRunningAppsMonitor::instance();
    disconnect(monitor, SIGNAL(appRunning(KmRunningApp &)), this, SLOT(appRunningAction(KmRunningApp &)));
    disconnect(monitor, SIGNAL(appTerminate(KmRunningApp &)), this, SLOT(appTerminateAction(KmRunningApp &)));
    disconnect(monitor, SIGNAL(appActive(KmRunningApp &)), this, SLOT(appActiveAction(KmRunningApp &)));
    disconnect(monitor, SIGNAL(appUnactive(KmRunningApp &)), this, SLOT(appUnactiveAction(KmRunningApp &)));
    disconnect(monitor, SIGNAL(enumAllApp(KmRunningApp &)), this, SLOT(enumAllAppAction(KmRunningApp &)));
    disconnect(monitor, SIGNAL(needForceBlockApp(KmRunningApp &)), this, SLOT(needForceBlockApp(KmRunningApp &)));
    m_started = false;
    // Withdraws this task's files only. The monitor is a shared instance and is not stopped here.
    monitor->setWatchedPrograms(this, QStringList());
    qDebug("end monitor");
    m_idleTimer.stop();
}

void KmMonitorTask::restoreApp(const QUrl &url)
{
    KmRunningAppsMonitor::instance().restoreApp(url);
}

// Does not call stop(): the task stays connected, since the requested scan reports back through
// enumAllAppAction().
void KmMonitorTask::enumAllAndStop()
{
    KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
    monitor.requestEnumAll();
    if (KmRunningApp *self = monitor.selfApp())
        self->hideWindows();
}

bool KmMonitorTask::regularScheduleNow() const
{
    return m_plan->regularSchedule().nowInSchedule();
}

void KmMonitorTask::removeGrantedForAppPath(const QString &path, bool notify)
{
    if (!regularScheduleNow())
        return;
    const QList<KmRunningApp *> apps = KmRunningAppsMonitor::instance().apps();
    for (KmRunningApp *app : apps) {
        if (!app->matchesRunningPath(path))
            continue;
        // Windows are counted before hideWindows(); afterwards none would be visible and the
        // signal would not be sent.
        if (notify && app->countVisibleWindows() > 0)
            emit stopRunningAppMsg(nullptr, app->path());
        app->hideWindows();
        app->setGranted(false);
        break;
    }
}

bool KmMonitorTask::hasWindowForAppPath(const QString &path)
{
    if (!regularScheduleNow())
        return false;
    const QList<KmRunningApp *> apps = KmRunningAppsMonitor::instance().apps();
    for (KmRunningApp *app : apps)
        if (app->matchesRunningPath(path))
            return app->countVisibleWindows() > 0;
    return false;
}

void KmMonitorTask::test()
{
    KmRunningAppsMonitor::instance().requestEnumAll();
}

bool KmMonitorTask::webIsBlock(const QUrl &) const
{
    return false;
}

bool KmMonitorTask::isBlockForRegularRule(const KmMonitorItem *item) const
{
    if (!item)
        return false;
    // An item's own schedule replaces the plan's instead of adding to it. If the plan covers 9:00
    // to 17:00 and the item 20:00 to 22:00, the item is not blocked at 10:00.
    const KmScheduleGroup &schedule = item->useSelfSchedule() ? item->scheduleConst() : m_plan->regularSchedule();
    return schedule.nowInSchedule();
}

bool KmMonitorTask::appIsBlock(const KmRunningApp &app, const KmMonitorItem **item) const
{
    if (app.isSelf())
        return false;
    const KmMonitorItem *found = m_plan->appItemsMgrCfg().currentItemsMgr()->monitorItemForContainPath(app.path());
    // Filled in before the rule is applied, so a non-null item does not by itself mean blocked.
    if (item)
        *item = found;
    if (m_ruleType != KmPlanRuleRegular || !found)
        return false;
    return isBlockForRegularRule(found);
}

bool KmMonitorTask::addtionNeedBlock(const KmRunningApp &app, bool running) const
{
    return regularScheduleNow() && m_blockAdditional && m_blockAdditional->needBlockHook(app.path(), running);
}

bool KmMonitorTask::isBlocked(const KmRunningApp &app, Hook hook, const KmMonitorItem **item) const
{
    *item = nullptr;
    // The item stays null when the hook decides, so the signal then carries the path without an
    // item.
    bool hooked = false;
    switch (hook) {
    case Hook::NeedBlockRunning:
        hooked = addtionNeedBlock(app, true);
        break;
    case Hook::NeedBlockActive:
        hooked = addtionNeedBlock(app, false);
        break;
    case Hook::Unactive:
        hooked = regularScheduleNow() && m_blockAdditional && m_blockAdditional->unactiveHook(app.path());
        break;
    case Hook::EnumBlock:
        hooked = regularScheduleNow() && m_blockAdditional && m_blockAdditional->enumBlockHook(app.path());
        break;
    }
    if (hooked)
        return true;
    return appIsBlock(app, item);
}

void KmMonitorTask::blockApp(KmRunningApp &app, bool hide)
{
    if (hide)
        app.hideWindows();
    else
        app.terminateAll();
    // appActiveAction() lets a granted program through, so a grant left in place would undo the
    // lock at the next activation.
    app.setGranted(false);
}

void KmMonitorTask::sendBlockAppMsg(KmRunningApp &app, bool onlyWithWindows, const KmMonitorItem *item)
{
    if (!onlyWithWindows || app.countVisibleWindows() > 0)
        emit stopRunningAppMsg(item, app.path());
}

void KmMonitorTask::appRunningAction(KmRunningApp &app)
{
    const KmMonitorItem *item = nullptr;
    if (!isBlocked(app, Hook::NeedBlockRunning, &item))
        return;
    // Ended first: the log line and the prompt can wait, the program must not.
    blockApp(app, false);
    IKmLogConfig::Printf("App Runing Need Block:%s", app.name().toUtf8().constData());
    sendBlockAppMsg(app, false, item);
}

void KmMonitorTask::appTerminateAction(KmRunningApp &)
{
}

void KmMonitorTask::appActiveAction(KmRunningApp &app)
{
    if (app.isGranted()) {
        app.stopUnactiveTimer();
        return;
    }
    const KmMonitorItem *item = nullptr;
    if (!isBlocked(app, Hook::NeedBlockActive, &item))
        return;
    IKmLogConfig::Printf("App Active Need Block:%s", app.name().toUtf8().constData());
    sendBlockAppMsg(app, true, item);
    blockApp(app, true);
}

void KmMonitorTask::appUnactiveAction(KmRunningApp &app)
{
    const KmMonitorItem *item = nullptr;
    // appIsBlock() answers false for the own program, so isSelf() is tested separately to start
    // its timer as well.
    if (isBlocked(app, Hook::Unactive, &item) || app.isSelf())
        app.startUnactiveTimer();
}

void KmMonitorTask::enumAllAppAction(KmRunningApp &app)
{
    const KmMonitorItem *item = nullptr;
    // isGranted() is not consulted here, so a scan also hides programs unlocked earlier and takes
    // back their grant.
    if (!isBlocked(app, Hook::EnumBlock, &item))
        return;
    IKmLogConfig::Printf("enum App Need Block:%s", app.name().toUtf8().constData());
    blockApp(app, true);
}

void KmMonitorTask::needForceBlockApp(KmRunningApp &app)
{
    // Neither schedule nor list is checked: the monitor's signal alone is enough to end the
    // program.
    if (app.countVisibleWindows() > 0)
        emit stopRunningAppMsg(nullptr, app.path());
    blockApp(app, false);
}

void KmMonitorTask::watchListedPrograms()
{
    KmMonitorItemsConfig &lists = m_plan->appItemsMgrCfg();
    // Under a white list every other program is locked: no file to name.
    KmMonitorItemsMgr *black = m_ruleType == KmPlanRuleRegular && lists.blockRule() == KmBlockRuleBlack
                                   ? lists.blackItemsMgr()
                                   : nullptr;
    const quint64 revision = black ? black->revision() : 0;
    // Tested on every timer pass, so an unchanged list costs only this comparison. The pointer is
    // compared as well, because a different list could carry the same revision number.
    if (m_started && black == m_watchedList && revision == m_watchedRevision)
        return;
    m_watchedList = black;
    m_watchedRevision = revision;
    QStringList files;
    if (black) {
        const KmMonitorItemsMap &items = *black->GetItemsMapPtr();
        files.reserve(int(items.size()));
        for (const auto &entry : items)
            if (!entry.second->isWeb())
                files.append(entry.second->path());
    }
    // An empty list is passed too, as in stop(), so that files from an earlier black list do not
    // stay watched.
    KmRunningAppsMonitor::instance().setWatchedPrograms(this, files);
}

void KmMonitorTask::timeOutAction()
{
    // Lists and options change while the task runs.
    watchListedPrograms();
    KmRunningAppsMonitor::instance().watchEngineFiles();
    const quint32 idle = KmPlatform::idle().idleMilliseconds();
    const KmLockSdkOption *opt = KmLockSdkControl::shareControl().option();
    if (idle < 5000) {
        g_userActive = true;
        g_selfHidden = false;
    }
    if (opt->leavePCHide() && g_userActive && qint64(idle) >= qint64(opt->leavePCHideTime()) * 60000) {
        IKmLogConfig::Printf("Leave Cp Time Over");
        g_userActive = false;
        KmRunningAppsMonitor::instance().requestEnumAll();
    } else if (!g_selfHidden && g_userActive && idle >= 300000) {
        IKmLogConfig::Printf("Self Time Over");
    } else {
        return;
    }
    if (KmRunningApp *self = KmRunningAppsMonitor::instance().selfApp())
        self->hideWindows();
    g_selfHidden = true;
}
