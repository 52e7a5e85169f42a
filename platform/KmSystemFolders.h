#pragma once

#include <QString>
#include <QStringList>

namespace KmPlatform {

// Root under which system folders are looked up: "/", unless KM_SYSTEM_ROOT
// moves it (tests).
QString systemRoot();

// Installation folders of Firefox, in the order they are searched:
// /usr/lib/firefox-esr, /usr/lib/firefox, /opt/firefox (under systemRoot).
QStringList firefoxInstallFolders();

} // namespace KmPlatform
