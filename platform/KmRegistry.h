#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace KmPlatform {

// One registry key, kept in a typed file per hive under the registry root:
// HKEY_CURRENT_USER in registryRoot(), the other hives in
// machineRegistryRoot(). The object is positioned on the key's group, so
// value names are plain: value("langK").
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
//   harmless); status() tells the first error met; use this class, not a plain
//   QSettings pointer, whose cache may miss other processes' writes;
// - isWritable() is the answer for the file, or false for keys listed by
//   KM_REGISTRY_READONLY / setReadOnlyKeysForTests; writes to such keys are
//   dropped;
// - values under HKEY_CURRENT_USER\...\CurrentVersion\Run also appear as
//   XDG autostart entries (~/.config/autostart/<name>.desktop);
// - under pkexec, HKEY_CURRENT_USER is the hive of the user who asked
//   (PKEXEC_UID), and stays owned by that user.
// Sub-keys: open each by its own path; beginGroup() on this object compares
// case-sensitively, and childGroups() lists sub-keys in lower case.
class RegistrySettings : public QSettings
{
public:
    RegistrySettings(const QString &hiveFile, Format format, const QString &group,
                     const QString &nativeKeyPath);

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

    bool isWritable() const;
    Status status() const;

private:
    QString fullKey(QAnyStringView key) const;
    SettingsMap currentValues() const;
    enum Children { ChildKeys, ChildGroups, AllKeys };
    QStringList keysBelowGroup(Children which) const;
    void noteStatus(Status status) const;
    bool change(const char *what, const std::function<void(SettingsMap &)> &edit);

    QString m_nativeKeyPath;
    mutable Status m_status = NoError;
};

// Opens a key by its native path ("HKEY_CURRENT_USER\Software\dido\Lw",
// "HKLM\SOFTWARE\Policies\..."; "\" or "/" separate the parts). Hive names
// may be written in full or short (HKCU, HKLM, HKCR, HKU, HKCC). Returns null
// for a path without a known hive.
std::unique_ptr<RegistrySettings> openRegistry(const QString &nativeKeyPath);

// Root folder of the machine hives; KM_REGISTRY_ROOT moves it with the user
// root (tests).
QString machineRegistryRoot();

// Tests: keys (and everything below them) that report isWritable() false.
// Combined with the ';'-separated list in KM_REGISTRY_READONLY.
void setReadOnlyKeysForTests(const QStringList &nativeKeyPaths);

// The file that holds the hive of a native key path (empty for an unknown hive).
QString registryHiveFile(const QString &nativeKeyPath);

} // namespace KmPlatform
