#pragma once

#include "KmLockSDKGlobal.h"
#include "KmLockSdkOption.h"
#include "KmMonitorTaskMgr.h"
#include "KmPlanRuleType.h"

#include <QObject>
#include <QPointer>
#include <QString>

class KmMonitorTask;
class KmPlan;

// The process-wide facade of the lock engine: the lock tasks, the options in
// force, and the monitor's second-start and browser signals.
class KMLOCKSDK_EXPORT KmLockSdkControl : public QObject
{
    Q_OBJECT
public:
    static KmLockSdkControl &shareControl();
    ~KmLockSdkControl() override;

    KmMonitorTaskMgr &taskMgr() { return m_taskMgr; }

    // A new, stopped task for the plan, owned by taskMgr().
    KmMonitorTask *newTaskPlan(KmPlan &plan, KmPlanRuleType ruleType);

    // The lent option object while it lives, else the control's own; never null.
    KmLockSdkOption *option() const;
    // Lends an option object (the caller keeps it); null returns to the default.
    void setOption(KmLockSdkOption *option);

    // The next process seen with exactly this path is force-blocked.
    void needForceBlockApp(const QString &path);

    static bool isStandInstallPath(const QString &path);

    // Desktop tools that the user's system policies turn off while the
    // program runs: the monitor ends them when they start and when they come
    // to the front. Turning a kind off starts the monitor's scans.
    enum PolicyTool { NoPolicyTool = 0x0, SystemMonitors = 0x1, SystemSettings = 0x2 };
    Q_DECLARE_FLAGS(PolicyTools, PolicyTool)
    void setDisabledPolicyTools(PolicyTools tools);
    PolicyTools disabledPolicyTools() const { return m_disabledPolicyTools; }
    // Whether path is a tool of a kind that is turned off now.
    bool isDisabledPolicyTool(const QString &path) const;

signals:
    void meOtherAppRun();
    void browserRun(const QString &appName, const QString &appPath);
    void browserExit(const QString &appName, const QString &appPath);
    // The program's own windows are to close (its idle time, inactivity or a
    // re-lock); the program closes them from its own list of windows.
    void closeOwnWindowsRequested();

private:
    KmLockSdkControl();

    KmMonitorTaskMgr m_taskMgr;
    QPointer<KmLockSdkOption> m_overrideOption;
    KmLockSdkOption *m_defaultOption;
    PolicyTools m_disabledPolicyTools;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KmLockSdkControl::PolicyTools)
