#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace KmPlatform {

// One registry key, kept in a typed file per hive (KmRegistryHive) under the
// registry root: HKEY_CURRENT_USER in registryRoot(), the other hives in
// machineRegistryRoot(). The object is positioned on the key, so value names
// are plain: value("langK").
//
// What the store keeps:
// - key-path parts compare without regard to case, value names exactly;
// - values keep their type: int/uint as DWORD, 64-bit integers as QWORD,
//   QString as string, QStringList as multi-string, QByteArray as binary;
//   bool is stored as the string "true"/"false";
// - the reads below take the file as it is on disk, so they see what another
//   process wrote; each setValue(), remove() and clear() is written at once,
//   as a read-modify-write of the file under a lock shared by all processes,
//   so no process loses another's write; sync() is not needed (it is
//   harmless); status() tells the first error met;
// - isWritable() is the answer for the file, or false for keys listed by
//   KM_REGISTRY_READONLY / KmPlatform::setReadOnlyRegistryKeys; writes to
//   such keys are dropped;
// - values under HKEY_CURRENT_USER\...\CurrentVersion\Run also appear as
//   XDG autostart entries (KmAutostartMirror);
// - under pkexec, HKEY_CURRENT_USER is the hive of the user who asked
//   (PKEXEC_UID), and stays owned by that user.
// Sub-keys: open each by its own path; childGroups() lists sub-keys in lower case.
class KmRegistrySettings
{
public:
    KmRegistrySettings(const QString &hiveFile, const QString &group, const QString &nativeKeyPath);
    ~KmRegistrySettings();

    QString nativeKeyPath() const { return m_nativeKeyPath; }

    QVariant value(QAnyStringView key) const;
    QVariant value(QAnyStringView key, const QVariant &defaultValue) const;
    bool contains(QAnyStringView key) const;
    QStringList childKeys() const;
    QStringList childGroups() const;
    QStringList allKeys() const;

    void setValue(QAnyStringView key, const QVariant &value);
    void remove(QAnyStringView key);
    // Removes every value of the hive, like QSettings::clear().
    void clear();
    void sync();

    bool isWritable() const;
    QSettings::Status status() const;

private:
    QString fullKey(QAnyStringView key) const;
    QSettings::SettingsMap currentValues() const;
    enum Children { ChildKeys, ChildGroups, AllKeys };
    QStringList keysBelowGroup(Children which) const;
    void noteStatus(QSettings::Status status) const;
    bool change(const char *what, const std::function<void(QSettings::SettingsMap &)> &edit);

    QString m_file; // the hive file
    QString m_group;
    QString m_nativeKeyPath;
    mutable QSettings::Status m_status = QSettings::NoError;
};

// Opens a key by its native path ("HKEY_CURRENT_USER\Software\dido\Lw",
// "HKLM\SOFTWARE\Policies\..."; "\" or "/" separate the parts). Hive names
// may be written in full or short (HKCU, HKLM, HKCR, HKU, HKCC). Returns null
// for a path without a known hive.
std::unique_ptr<KmRegistrySettings> openRegistry(const QString &nativeKeyPath);

// Root folder of the machine hives; KM_REGISTRY_ROOT moves it with the user
// root (tests).
QString machineRegistryRoot();

// The file that holds the hive of a native key path (empty for an unknown hive).
QString registryHiveFile(const QString &nativeKeyPath);

} // namespace KmPlatform
