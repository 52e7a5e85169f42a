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

// The folders whose JSON files a Chromium-family browser reads as managed
// policies (under systemRoot):
//   Chrome   /etc/opt/chrome/policies/managed
//   Chromium /etc/chromium/policies/managed
//   Edge     /etc/opt/edge/policies/managed
//   Brave    /etc/brave/policies/managed
enum class KmPolicyBrowser { Chrome, Chromium, Edge, Brave };
QString managedPolicyFolder(KmPolicyBrowser browser);

} // namespace KmPlatform
