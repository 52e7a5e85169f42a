#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <functional>

namespace KmPlatform {

// The typed file that holds one registry hive (JSON, "km-registry" format):
// values keep their type (dword, qword, sz, multi_sz, binary). Reads take
// the file as it is on disk; every change is a read-modify-write of the
// whole file under an exclusive lock beside it (<file>.wlock), shared by all
// processes, so no process loses another's write. Damaged contents are kept
// aside as <file>.damaged-<time> before they are replaced.
class KmRegistryHive
{
public:
    // The user whose hive an elevated copy (started through pkexec, no
    // KM_REGISTRY_ROOT) works on; files written for that user stay theirs.
    struct Owner
    {
        bool active = false;
        quint32 uid = 0;
        quint32 gid = 0;
        QString home;
    };
    static Owner elevatedOwner();

    struct Contents
    {
        QSettings::SettingsMap map;
        QByteArray bytes;
        bool exists = false;
        bool readable = true;
        bool wellFormed = true;
    };

    // The hive as it is on disk (an absent file is readable and empty).
    static Contents load(const QString &fileName);

    // Applies edit to the hive as it is on disk and writes the result whole;
    // the user's hive is then mirrored into autostart entries. Returns the
    // status met: NoError, FormatError when a damaged file was replaced, or
    // AccessError when nothing was written.
    static QSettings::Status change(const QString &fileName, bool userHive,
                                    const std::function<void(QSettings::SettingsMap &)> &edit);
};

} // namespace KmPlatform
