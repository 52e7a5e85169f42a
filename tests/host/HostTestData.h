#pragma once

#include <QJsonObject>
#include <QString>

class RnPreferences;

// One set of web rules for plan 0, and the full answer the host gives for it.
namespace HostTestData {

// Regular schedule Monday and Wednesday 09:05-17:30; blocked "facebook.com"
// (own schedule, weekend 10:00-12:00) and "news.example"; never blocked
// "school.example"; always blocked "games.example"; adult sites always
// blocked; own blocked page.
void fill(RnPreferences &preferences);
bool writeSettings(const QString &path);

// The answer while the main program runs, and while it does not.
QJsonObject expectedAllInfo();
QJsonObject expectedAllInfoNotRunning();

} // namespace HostTestData
