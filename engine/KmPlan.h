#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmScheduleGroup.h"

#include <QObject>
#include <QString>

// One rule set: locked programs, blocked websites and keywords, the never-
// and always-blocked websites and the regular schedule of every item without
// a schedule of its own. Keywords are not stored.
class KMLOCKSDK_EXPORT KmPlan : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    KmPlan();
    ~KmPlan() override;

    const QString &name() const;
    void setName(const QString &name);

    KmMonitorItemsConfig &appItemsMgrCfg();
    KmMonitorItemsConfig &webItemsMgrCfg();
    KmMonitorItemsConfig &keywordItemsMgrCfg();
    KmMonitorItemsMgr &neverBlockItemsMgr();
    KmMonitorItemsMgr &foreveBlockItemsMgr();
    KmScheduleGroup &regularSchedule();
    // This object and the objects it owns to thread (see KmPlanMgr).
    void moveTreeToThread(QThread *thread);

protected:
    void encode() const override;
    void decode() override;
    // A new plan with its item-list configurations, lists and schedule.
    size_t decodedFootprint() const override { return 3300; }

private:
    QString m_name;
    int m_defaultRuleType = 0;
    KmMonitorItemsConfig m_appItemsMgrCfg;
    KmMonitorItemsConfig m_webItemsMgrCfg;
    KmMonitorItemsConfig m_keywordItemsMgrCfg;
    KmMonitorItemsMgr m_neverBlockItemsMgr;
    KmMonitorItemsMgr m_foreveBlockItemsMgr;
    KmScheduleGroup m_regularSchedule;
};
