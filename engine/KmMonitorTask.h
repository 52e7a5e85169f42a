#pragma once

#include "KmLockSDKGlobal.h"
#include "KmPlanRuleType.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

class IKmLockAdditional;
class KmMonitorItem;
class KmMonitorItemsMgr;
class KmPlan;
class KmRunningApp;

// The lock policy of one plan: ends a locked program that starts, hides one
// that comes to the front, hides an unlocked one again after inactivity, and
// re-locks everything when the user is away.
class KMLOCKSDK_EXPORT KmMonitorTask : public QObject
{
    Q_OBJECT
public:
    KmMonitorTask(KmPlan &plan, KmPlanRuleType ruleType);
    ~KmMonitorTask() override;

    void start();
    void stop();
    bool isStart() const { return m_started; }
    const KmPlan &plan() const { return *m_plan; }
    KmPlanRuleType ruleType() const { return m_ruleType; }
    std::shared_ptr<IKmLockAdditional> blockAdditional() const { return m_blockAdditional; }
    void setBlockAdditional(std::shared_ptr<IKmLockAdditional> hook) { m_blockAdditional = std::move(hook); }

    // Grants and shows the running program with that file URL, else starts it
    // and lets that start through.
    void restoreApp(const QUrl &url);
    // Hides every locked running program at the next scan and closes the own windows.
    void enumAllAndStop();
    void removeGrantedForAppPath(const QString &path, bool notify);
    bool hasWindowForAppPath(const QString &path);
    void test();

    // The idle state shared by all tasks of the process (tests reset it).
    static void resetIdleState();

signals:
    void stopRunningAppMsg(const KmMonitorItem *item, const QString &path);

protected slots:
    void appRunningAction(KmRunningApp &app);
    void appTerminateAction(KmRunningApp &app);
    void appActiveAction(KmRunningApp &app);
    void appUnactiveAction(KmRunningApp &app);
    void enumAllAppAction(KmRunningApp &app);
    void needForceBlockApp(KmRunningApp &app);
    void timeOutAction();

private:
    bool webIsBlock(const QUrl &url) const;
    bool appIsBlock(const KmRunningApp &app, const KmMonitorItem **item) const;
    bool addtionNeedBlock(const KmRunningApp &app, bool running) const;
    bool isBlockForRegularRule(const KmMonitorItem *item) const;
    void blockApp(KmRunningApp &app, bool hide);
    void sendBlockAppMsg(KmRunningApp &app, bool onlyWithWindows, const KmMonitorItem *item);
    bool regularScheduleNow() const;
    // Hands the monitor the files of the listed programs, whose starts it
    // then sees at once.
    void watchListedPrograms();
    // Hook rule for one hook, or the item rule; item gets the matched item.
    enum class Hook { NeedBlockRunning, NeedBlockActive, Unactive, EnumBlock };
    bool isBlocked(const KmRunningApp &app, Hook hook, const KmMonitorItem **item) const;

    KmPlan *m_plan;
    KmPlanRuleType m_ruleType;
    bool m_started = false;
    QTimer m_idleTimer;
    std::shared_ptr<IKmLockAdditional> m_blockAdditional;
    // The list and its revision that the watched files were taken from.
    const KmMonitorItemsMgr *m_watchedList = nullptr;
    quint64 m_watchedRevision = 0;
};
