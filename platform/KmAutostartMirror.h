#pragma once

#include <QSettings>

namespace KmPlatform {

// Mirrors the values of HKEY_CURRENT_USER\...\CurrentVersion\Run into XDG
// autostart entries (~/.config/autostart/<name>.desktop). Only entries
// marked as ours are written or removed; another program's stay untouched.
class KmAutostartMirror
{
public:
    // Brings the autostart folder in line with the Run values of hive.
    static void sync(const QSettings::SettingsMap &hive);
};

} // namespace KmPlatform
