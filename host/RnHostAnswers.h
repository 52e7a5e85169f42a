#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTime>

class RnPreferences;
class KmMonitorItemsMgr;
class KmScheduleGroup;

// What the host sends to the browser extension.

// The full answer: plan 0's web rules; everything off while the main program
// does not run (RnProductInfo::isAppRunning).
QJsonObject allInfoJson(RnPreferences *preferences);
// The same answer as jsonToBytes(allInfoJson(preferences)), written straight
// into the bytes (allInfoAnswerBytes, shared with the tray program's checks).
QByteArray allInfoBytes(RnPreferences *preferences);
QJsonArray monitorItemsJson(const KmMonitorItemsMgr *items);
QJsonArray scheduleGroupJson(const KmScheduleGroup *group);
QJsonObject timeJson(const QTime &time);

QJsonObject enableChangeJson(bool enable);
QJsonObject blockAllChangeJson(bool blockAll);
QJsonObject redirectChangeJson(const QString &url);

// Compact UTF-8 JSON text of one message.
QByteArray jsonToBytes(const QJsonObject &object);
QByteArray jsonToBytes(const QJsonArray &array);
