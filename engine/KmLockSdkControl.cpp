/*
 * Joins the lock engine's parts behind one process-wide object. It passes the running-apps
 * monitor's signals on as its own, hands new tasks to the task manager, and chooses between a lent
 * option object and its default one. The switched-off policy tools are kept here as flags, against
 * which isDisabledPolicyTool checks a path.
 */
#include "KmLockSdkControl.h"

#include "IKmLogConfig.h"
#include "KmConventions.h"
#include "KmMonitorTask.h"
#include "KmRunningAppsMonitor.h"

#include <QDir>

KmLockSdkControl &KmLockSdkControl::shareControl()
{
    static KmLockSdkControl control;
    return control;
}

KmLockSdkControl::KmLockSdkControl()
    : QObject(nullptr)
    , m_defaultOption(new KmLockSdkOption(nullptr))
{
    KmRunningAppsMonitor *monitor = &KmRunningAppsMonitor::instance();
    // These connections are matched by text at run time, so a signal whose signature changes on
    // one side still compiles but is no longer passed on.
    connect(monitor, SIGNAL(meOtherAppRun()), this, SIGNAL(meOtherAppRun()));
    connect(monitor, SIGNAL(browserRun(const QString &, const QString &)), this,
            SIGNAL(browserRun(const QString &, const QString &)));
    connect(monitor, SIGNAL(browserExit(const QString &, const QString &)), this,
            SIGNAL(browserExit(const QString &, const QString &)));
}

KmLockSdkControl::~KmLockSdkControl()
{
    // Created without a parent, so it must be deleted here; a lent option object stays with its
    // owner.
    delete m_defaultOption;
}

KmMonitorTask *KmLockSdkControl::newTaskPlan(KmPlan &plan, KmPlanRuleType ruleType)
{
    auto *task = new KmMonitorTask(plan, ruleType);
    m_taskMgr.addTask(task);
    return task;
}

KmLockSdkOption *KmLockSdkControl::option() const
{
    // A lent object that has been deleted is no longer used.
    if (KmLockSdkOption *lent = m_overrideOption.data())
        return lent;
    return m_defaultOption;
}

void KmLockSdkControl::setOption(KmLockSdkOption *option)
{
    // The QPointer turns null when the lent object is deleted, and option() then falls back to the
    // default.
    m_overrideOption = option;
}

void KmLockSdkControl::needForceBlockApp(const QString &path)
{
    KmRunningAppsMonitor::instance().setForceBlockPath(path);
}

bool KmLockSdkControl::isStandInstallPath(const QString &path)
{
    const QString sep = QDir::separator();
    for (const char *name : {"Program Files", "Program Files (x86)", "AppData/Local", "SteamLibrary"}) {
        // The added separator makes the whole folder name match: "Program Files" does not cover
        // "Program Files (x86)", which is why both are listed. The folder may stand anywhere in
        // the path.
        if (path.contains(QDir::toNativeSeparators(QString::fromLatin1(name)) + sep))
            return true;
    }
    return path.contains(QStringLiteral("/opt/"));
}

void KmLockSdkControl::setDisabledPolicyTools(PolicyTools tools)
{
    if (tools == m_disabledPolicyTools)
        return;
    m_disabledPolicyTools = tools;
    IKmLogConfig::Printf("policy tools: system monitors %s, system settings %s",
                         tools.testFlag(SystemMonitors) ? "turned off" : "allowed",
                         tools.testFlag(SystemSettings) ? "turned off" : "allowed");
    // Runs on each change to a non-empty set, also when another kind was already turned off. Going
    // back to NoPolicyTool does not stop the monitor here.
    if (tools != NoPolicyTool)
        KmRunningAppsMonitor::instance().start();
}

bool KmLockSdkControl::isDisabledPolicyTool(const QString &path) const
{
    return (m_disabledPolicyTools.testFlag(SystemMonitors) && KmPlatform::isSystemMonitor(path))
           || (m_disabledPolicyTools.testFlag(SystemSettings) && KmPlatform::isSystemSettings(path));
}
