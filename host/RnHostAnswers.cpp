/*
 * Builds the JSON texts for the extension: one full answer with plan 0's rules, and small change
 * messages that are told apart by their "type" field. allInfoJson gathers its parts from the array
 * builders, which turn a missing manager or group into an empty array, so the keys are present in
 * every answer. It reads the running flag once, so a single answer cannot mix two states.
 */
#include "RnHostAnswers.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnAllInfoWriter.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QJsonDocument>

// Seconds are dropped: 23:59:59 becomes hour 23, minute 59. An invalid QTime gives -1 for both.
QJsonObject timeJson(const QTime &time)
{
    return QJsonObject{{QStringLiteral("hour"), time.hour()}, {QStringLiteral("minute"), time.minute()}};
}

QJsonArray scheduleGroupJson(const KmScheduleGroup *group)
{
    QJsonArray out;
    if (!group)
        return out;
    const int count = group->countOfItems();
    for (int i = 0; i < count; ++i) {
        const KmScheduleItem *item = group->itemAtIndex(i);
        // Empty slots are skipped, so the array can be shorter than countOfItems().
        if (!item)
            continue;
        out.append(QJsonObject{{QStringLiteral("dayMask"), int(item->repeatMask())},
                               {QStringLiteral("start"), timeJson(item->startTime())},
                               {QStringLiteral("end"), timeJson(item->endTime())}});
    }
    return out;
}

QJsonArray monitorItemsJson(const KmMonitorItemsMgr *items)
{
    QJsonArray out;
    const KmMonitorItemsMap *map = items ? items->GetItemsMapPtr() : nullptr;
    if (!map)
        return out;
    // The map's order is the index order; walking it stays linear.
    for (const auto &entry : *map) {
        const KmMonitorItem *item = entry.second.get();
        if (!item)
            continue;
        // The item's own schedule is sent even when useSelfSchedule is false; the flag beside it
        // tells the receiver whether it counts.
        out.append(QJsonObject{{QStringLiteral("url"), item->name()},
                               {QStringLiteral("useSelfSchedule"), item->useSelfSchedule()},
                               {QStringLiteral("scheduleGroup"), scheduleGroupJson(&item->schedule())}});
    }
    return out;
}

QJsonObject allInfoJson(RnPreferences *preferences)
{
    const bool running = RnProductInfo::instance().isAppRunning();
    // plan stays null without preferences or a plan manager, so each later use has to test it.
    KmPlan *plan = preferences && preferences->planManager() ? preferences->planManager()->planAtIndex(0) : nullptr;

    QJsonObject out;
    out.insert(QStringLiteral("type"), QStringLiteral("AllInfo"));
    // The two flags exclude each other: type 2 gives blockPorn false and blockPornAlways true,
    // type 0 leaves both false.
    const int pornType = preferences ? preferences->blockPornType() : 0;
    out.insert(QStringLiteral("blockPorn"), running && pornType == 1);
    out.insert(QStringLiteral("blockPornAlways"), running && pornType == 2);
    out.insert(QStringLiteral("enable"), running && preferences && preferences->enableWebBlock());
    // Without a running main program or without preferences the fixed blocked page is sent, so the
    // key still has a value.
    out.insert(QStringLiteral("redirectUrl"),
               running && preferences ? preferences->effectiveRedirectUrl().toString()
                                      : RnProductInfo::blockedPageUrl().toString());
    KmMonitorItemsConfig *web = plan ? &plan->webItemsMgrCfg() : nullptr;
    out.insert(QStringLiteral("blockAll"), running && web && web->blockRule() == KmBlockRuleWhite);
    // Unlike the lists, the schedule does not depend on the running flag.
    out.insert(QStringLiteral("scheduleGroup"), scheduleGroupJson(plan ? &plan->regularSchedule() : nullptr));
    out.insert(QStringLiteral("wList"), running && web ? monitorItemsJson(web->blackItemsMgr()) : QJsonArray());
    out.insert(QStringLiteral("aList"), running && plan ? monitorItemsJson(&plan->neverBlockItemsMgr()) : QJsonArray());
    out.insert(QStringLiteral("bList"), running && plan ? monitorItemsJson(&plan->foreveBlockItemsMgr()) : QJsonArray());
    return out;
}

// This goes through a separate writer, so a key added to allInfoJson must be added there too, or
// the two answers differ.
QByteArray allInfoBytes(RnPreferences *preferences)
{
    return allInfoAnswerBytes(preferences, RnProductInfo::instance().isAppRunning());
}

QJsonObject enableChangeJson(bool enable)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("EnableChange")}, {QStringLiteral("enable"), enable}};
}

QJsonObject blockAllChangeJson(bool blockAll)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("BlockAllChange")},
                       {QStringLiteral("blockAll"), blockAll}};
}

QJsonObject redirectChangeJson(const QString &url)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("RedirectChange")},
                       {QStringLiteral("redirectUrl"), url}};
}

QByteArray jsonToBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray jsonToBytes(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
