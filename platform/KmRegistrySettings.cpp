#include "KmRegistrySettings.h"

#include "KmPlatform.h"
#include "KmPlatformPaths.h"
#include "KmRegistryHive.h"
#include "IKmLogConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

struct HiveName
{
    const char *full;
    const char *shortName;
};

// Either spelling leads to the full name, which also names the hive's file, so HKCU and
// HKEY_CURRENT_USER reach the same values.
const HiveName kHives[] = {
    {"HKEY_CURRENT_USER", "HKCU"},   {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_CLASSES_ROOT", "HKCR"},   {"HKEY_USERS", "HKU"},
    {"HKEY_CURRENT_CONFIG", "HKCC"},
};

// For HKCU\Software\Lw, group() gives "software/lw", the prefix of the map keys, and canonical()
// gives "hkey_current_user\software\lw", the form in which read-only rules are compared.
struct ParsedPath
{
    QString hive;      // full hive name, empty when unknown
    QStringList parts; // key-path parts as given
    QString group() const
    {
        QStringList lower;
        for (const QString &p : parts)
            lower << p.toLower();
        return lower.join(QLatin1Char('/'));
    }
    QString canonical() const
    {
        return (QStringList{hive} + parts).join(QLatin1Char('\\')).toLower();
    }
};

ParsedPath parsePath(const QString &nativeKeyPath)
{
    ParsedPath parsed;
    QStringList parts;
    // Parts between backslashes or slashes, trimmed; empty ones are dropped.
    qsizetype from = 0;
    // Runs one step past the last character, so that the final part, which no separator ends, is
    // taken too.
    for (qsizetype i = 0; i <= nativeKeyPath.size(); ++i) {
        if (i < nativeKeyPath.size() && nativeKeyPath[i] != QLatin1Char('\\') && nativeKeyPath[i] != QLatin1Char('/'))
            continue;
        const QString t = QStringView(nativeKeyPath).mid(from, i - from).trimmed().toString();
        if (!t.isEmpty())
            parts << t;
        from = i + 1;
    }
    if (parts.isEmpty())
        return parsed;
    // Taken off even when no hive matches it, so callers must test hive, not parts, to know
    // whether the path is usable.
    const QString first = parts.takeFirst();
    for (const HiveName &h : kHives) {
        if (first.compare(QLatin1String(h.full), Qt::CaseInsensitive) == 0
            || first.compare(QLatin1String(h.shortName), Qt::CaseInsensitive) == 0) {
            parsed.hive = QLatin1String(h.full);
            break;
        }
    }
    parsed.parts = parts;
    return parsed;
}

QString userRegistryRoot()
{
    const KmRegistryHive::Owner user = KmRegistryHive::elevatedOwner();
    if (user.active)
        return QDir(user.home).filePath(QStringLiteral(".config/varnel-registry"));
    return registryRoot();
}

// Key names as QSettings has them: no empty parts between slashes.
QString normalizedKey(QAnyStringView key)
{
    // "/a//b/" becomes "a/b"; case is kept, unlike in key paths.
    return key.toString().split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}


// Entries from the environment and from readOnlyRegistryKeys() add up. Each covers its key and all
// that lies below it; one without a known hive blocks nothing.
bool overriddenReadOnly(const QString &canonicalPath)
{
    QStringList listed = qEnvironmentVariable("KM_REGISTRY_READONLY").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    listed += readOnlyRegistryKeys();
    for (const QString &entry : listed) {
        const ParsedPath p = parsePath(entry);
        if (p.hive.isEmpty())
            continue;
        const QString prefix = p.canonical();
        // The added backslash keeps an entry for ...\foo from covering ...\foobar.
        if (canonicalPath == prefix || canonicalPath.startsWith(prefix + QLatin1Char('\\')))
            return true;
    }
    return false;
}

bool isUserHive(const QString &hive)
{
    return hive == QLatin1String("HKEY_CURRENT_USER");
}

// Makes the folders below the user's home that are missing, one by one
// through descriptors, never through a link, and gives each folder made
// here (and only those) to the user.
void createUserFolders(const QString &folder, const KmRegistryHive::Owner &user)
{
    const QString home = QDir::cleanPath(user.home);
    const QString path = QDir::cleanPath(folder);
    if (!path.startsWith(home + QLatin1Char('/'))) {
        QDir().mkpath(folder);
        return;
    }
    int dir = ::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const QStringList parts = path.mid(home.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (dir < 0)
            break;
        const QByteArray name = QFile::encodeName(part);
        const bool made = ::mkdirat(dir, name.constData(), 0700) == 0;
        const int next = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        dir = next;
        if (made && dir >= 0 && ::fchown(dir, uid_t(user.uid), gid_t(user.gid)) != 0)
            IKmLogConfig::Printf("registry: cannot give %s back to its user", qUtf8Printable(part));
    }
    if (dir < 0)
        IKmLogConfig::Printf("registry: cannot make %s", qUtf8Printable(folder));
    else
        ::close(dir);
}

void prepareFolder(const QString &folder, bool privateToUser)
{
    // Folders made for the user who asked for elevation are given to that user.
    const KmRegistryHive::Owner user = privateToUser ? KmRegistryHive::elevatedOwner() : KmRegistryHive::Owner();
    if (user.active)
        createUserFolders(folder, user);
    else
        QDir().mkpath(folder);
    if (!privateToUser)
        return;
    // Set only when it differs (a folder's mode change is seen by its
    // watchers), through the folder itself, never through a link.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 07777) != 0700
        && st.st_uid == (user.active ? uid_t(user.uid) : ::geteuid()))
        ::fchmod(fd, 0700);
    ::close(fd);
}

} // namespace

QString machineRegistryRoot()
{
    const QString moved = qEnvironmentVariable("KM_REGISTRY_ROOT");
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    return QStringLiteral("/var/lib/varnel-registry");
}

QString registryHiveFile(const QString &nativeKeyPath)
{
    const ParsedPath p = parsePath(nativeKeyPath);
    if (p.hive.isEmpty())
        return QString();
    const QString root = isUserHive(p.hive) ? userRegistryRoot() : machineRegistryRoot();
    // Only the hive part of the path counts here: HKLM\A and HKLM\B share one file and differ by
    // their group.
    return QDir(root).filePath(p.hive + QStringLiteral(".json"));
}

std::unique_ptr<KmRegistrySettings> openRegistry(const QString &nativeKeyPath)
{
    const ParsedPath p = parsePath(nativeKeyPath);
    if (p.hive.isEmpty()) {
        IKmLogConfig::Printf("registry: no known hive in \"%s\"", qUtf8Printable(nativeKeyPath));
        return nullptr;
    }
    const bool user = isUserHive(p.hive);
    const QString file = registryHiveFile(nativeKeyPath);
    // The user's hive holds the password digest: its folder is the user's alone.
    // With KM_REGISTRY_ROOT both hives share that private folder.
    prepareFolder(QFileInfo(file).absolutePath(),
                  user || !qEnvironmentVariableIsEmpty("KM_REGISTRY_ROOT"));
    return std::make_unique<KmRegistrySettings>(file, p.group(), nativeKeyPath);
}

KmRegistrySettings::KmRegistrySettings(const QString &hiveFile, const QString &group, const QString &nativeKeyPath)
    : m_file(hiveFile), m_group(group), m_nativeKeyPath(nativeKeyPath)
{
}

KmRegistrySettings::~KmRegistrySettings() = default;

// With group "software/lw", "langK" becomes "software/lw/langK". An empty result means the name
// had no part; remove() builds its key itself, because there an empty name has a meaning.
QString KmRegistrySettings::fullKey(QAnyStringView key) const
{
    const QString name = normalizedKey(key);
    if (name.isEmpty())
        return QString();
    const QString prefix = m_group;
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
}

QSettings::SettingsMap KmRegistrySettings::currentValues() const
{
    const KmRegistryHive::Contents hive = KmRegistryHive::load(m_file);
    if (!hive.readable)
        noteStatus(QSettings::AccessError);
    else if (!hive.wellFormed)
        noteStatus(QSettings::FormatError);
    return hive.map;
}

// The map is sorted by key, so the keys below the group stand together and the scan ends at the
// first other one. With x, b/y and b/z below the group, ChildKeys gives x, ChildGroups gives b,
// and AllKeys gives all three.
QStringList KmRegistrySettings::keysBelowGroup(Children which) const
{
    const QString &g = m_group;
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    const QSettings::SettingsMap map = currentValues();
    QStringList found;
    for (auto it = map.lowerBound(prefix); it != map.end() && it.key().startsWith(prefix); ++it) {
        const QString rest = it.key().mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (which == AllKeys || (which == ChildKeys && slash < 0))
            found << rest;
        else if (which == ChildGroups && slash >= 0)
            found << rest.left(slash);
    }
    // Two values in one sub-key yield its name twice; unique() drops only neighbours, hence the
    // sort first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Later results, good or bad, do not replace the first error.
void KmRegistrySettings::noteStatus(QSettings::Status status) const
{
    if (m_status == QSettings::NoError)
        m_status = status;
}

bool KmRegistrySettings::change(const char *what, const std::function<void(QSettings::SettingsMap &)> &edit)
{
    const ParsedPath p = parsePath(m_nativeKeyPath);
    if (overriddenReadOnly(p.canonical())) {
        IKmLogConfig::Printf("registry: %s is read-only, value not %s", qUtf8Printable(m_nativeKeyPath), what);
        return false;
    }
    const QSettings::Status status = KmRegistryHive::change(m_file, isUserHive(p.hive), edit);
    noteStatus(status);
    return status != QSettings::AccessError;
}

QVariant KmRegistrySettings::value(QAnyStringView key) const
{
    return value(key, QVariant());
}

QVariant KmRegistrySettings::value(QAnyStringView key, const QVariant &defaultValue) const
{
    const QString k = fullKey(key);
    return k.isEmpty() ? defaultValue : currentValues().value(k, defaultValue);
}

bool KmRegistrySettings::contains(QAnyStringView key) const
{
    const QString k = fullKey(key);
    return !k.isEmpty() && currentValues().contains(k);
}

QStringList KmRegistrySettings::childKeys() const
{
    return keysBelowGroup(ChildKeys);
}

QStringList KmRegistrySettings::childGroups() const
{
    return keysBelowGroup(ChildGroups);
}

QStringList KmRegistrySettings::allKeys() const
{
    return keysBelowGroup(AllKeys);
}

bool KmRegistrySettings::isWritable() const
{
    if (overriddenReadOnly(parsePath(m_nativeKeyPath).canonical()))
        return false;
    // The file when it is there, else its folder, where it would be made.
    const QByteArray file = QFile::encodeName(m_file);
    if (::access(file.constData(), F_OK) == 0)
        return ::access(file.constData(), W_OK) == 0;
    return ::access(QFile::encodeName(QFileInfo(m_file).absolutePath()).constData(), W_OK | X_OK) == 0;
}

QSettings::Status KmRegistrySettings::status() const
{
    if (m_status == QSettings::NoError)
        currentValues(); // notes what the file is like now
    return m_status;
}

void KmRegistrySettings::setValue(QAnyStringView key, const QVariant &value)
{
    const QString k = fullKey(key);
    if (k.isEmpty()) {
        IKmLogConfig::Printf("registry: empty value name under %s, not written", qUtf8Printable(m_nativeKeyPath));
        return;
    }
    // k and value are captured by reference, which holds because the edit is applied before
    // change() returns.
    change("written", [&](QSettings::SettingsMap &map) { map.insert(k, value); });
}

void KmRegistrySettings::remove(QAnyStringView key)
{
    // An empty name removes the whole current group, as QSettings does.
    QString k = normalizedKey(key);
    const QString &g = m_group;
    k = k.isEmpty() ? g : (g.isEmpty() ? k : g + QLatin1Char('/') + k);
    change("removed", [&](QSettings::SettingsMap &map) {
        // Both the name and the group are empty: the path named just a hive, so all of it goes.
        if (k.isEmpty()) {
            map.clear();
            return;
        }
        // Removing "a/b" also takes "a/b/c" but, thanks to the slash, leaves "a/bc".
        const QString below = k + QLatin1Char('/');
        map.remove(k);
        for (auto it = map.lowerBound(below); it != map.end() && it.key().startsWith(below);)
            it = map.erase(it);
    });
}

// The group plays no part here; to empty just this key and its sub-keys, call remove() with an
// empty name.
void KmRegistrySettings::clear()
{
    change("removed", [](QSettings::SettingsMap &map) { map.clear(); });
}

void KmRegistrySettings::sync()
{
    // Every change is on disk already.
}

} // namespace KmPlatform
