/*
 * Builds one fixed set of web rules through the preferences classes and holds the JSON answers
 * expected for it. fill() changes plan 0 of the given preferences and writeSettings() saves such a
 * set to a file. Nothing derives the expected answers from fill(), so a change to one has to be
 * made in the other by hand.
 */
#include "HostTestData.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QJsonDocument>

namespace {

KmScheduleItem *window(int mask, QTime start, QTime end)
{
    auto *item = new KmScheduleItem;
    item->setRepeatMask(mask);
    item->setStartTime(start);
    item->setEndTime(end);
    return item;
}

KmMonitorItem *site(const QString &address)
{
    return new KmMonitorItem(QUrl(address), nullptr);
}

QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

namespace HostTestData {

void fill(RnPreferences &preferences)
{
    KmPlan *plan = preferences.planManager()->planAtIndex(0);
    KmScheduleGroup &regular = plan->regularSchedule();
    // Windows already in the plan go first, because the expected scheduleGroup has exactly one
    // entry.
    while (regular.countOfItems() > 0)
        regular.removeItemAtIndex(0);
    // Bit 0 of the mask is Monday, so 5 = 1 + 4 means Monday and Wednesday.
    regular.addItem(window(5, QTime(9, 5), QTime(17, 30)));

    KmMonitorItem *own = site(QStringLiteral("facebook.com"));
    own->setUseSelfSchedule(true);
    // 96 = 32 + 64, bits 5 and 6: Saturday and Sunday.
    own->schedule().addItem(window(96, QTime(10, 0), QTime(12, 0)));
    plan->webItemsMgrCfg().blackItemsMgr()->addItem(own);
    plan->webItemsMgrCfg().blackItemsMgr()->addItem(site(QStringLiteral("news.example")));
    plan->neverBlockItemsMgr().addItem(site(QStringLiteral("school.example")));
    plan->foreveBlockItemsMgr().addItem(site(QStringLiteral("games.example")));

    preferences.setEnableWebBlock(true);
    // Type 2 is expected back as blockPornAlways true with blockPorn false.
    preferences.setBlockPornType(2);
    preferences.setRedirectUrl(QUrl(QStringLiteral("https://blocked.example/page")));
    preferences.setUseRedirectUrl(true);
}

bool writeSettings(const QString &path)
{
    RnPreferences preferences(false);
    fill(preferences);
    return preferences.savePreferencesToFile(path);
}

QJsonObject expectedAllInfo()
{
    return parse(R"({
        "type": "AllInfo", "blockPorn": false, "blockPornAlways": true, "enable": true,
        "redirectUrl": "https://blocked.example/page", "blockAll": false,
        "scheduleGroup": [{"dayMask": 5, "start": {"hour": 9, "minute": 5}, "end": {"hour": 17, "minute": 30}}],
        "wList": [
            {"url": "facebook.com", "useSelfSchedule": true,
             "scheduleGroup": [{"dayMask": 96, "start": {"hour": 10, "minute": 0}, "end": {"hour": 12, "minute": 0}}]},
            {"url": "news.example", "useSelfSchedule": false, "scheduleGroup": []}],
        "aList": [{"url": "school.example", "useSelfSchedule": false, "scheduleGroup": []}],
        "bList": [{"url": "games.example", "useSelfSchedule": false, "scheduleGroup": []}]
    })");
}

QJsonObject expectedAllInfoNotRunning()
{
    // The switches are false and the three lists empty although the stored rules are the same; the
    // regular schedule is still reported.
    QJsonObject out = parse(R"({
        "type": "AllInfo", "blockPorn": false, "blockPornAlways": false, "enable": false, "blockAll": false,
        "scheduleGroup": [{"dayMask": 5, "start": {"hour": 9, "minute": 5}, "end": {"hour": 17, "minute": 30}}],
        "wList": [], "aList": [], "bList": []
    })");
    // Taken from RnProductInfo at run time, so the page set in fill() must not show up here.
    out.insert(QStringLiteral("redirectUrl"), RnProductInfo::blockedPageUrl().toString());
    return out;
}

} // namespace HostTestData
