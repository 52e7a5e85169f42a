/*
 * Keeps registry keys in one JSON file per hive and offers them through a QSettings subclass.
 * openRegistry turns a native path into a hive file and a lower-case group. Reads go from the
 * RegistrySettings methods to loadHive, which parses the file unless its bytes match the cached
 * ones. Writes go through change to changeHive, which locks, rereads, edits and replaces the whole
 * file, then brings the autostart entries into line with the Run key of the user's hive. Under
 * pkexec the calling user's files are used and handed back to that user.
 */
#include "KmRegistry.h"

#include "KmPlatformPaths.h"
#include "IKmLogConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

// Lower case because group() lower-cases key paths. The closing slash keeps out neighbours such as
// RunOnce and lets syncAutostart cut off the value name right behind it.
const char kRunGroup[] = "software/microsoft/windows/currentversion/run/";
// Marks a desktop file as written by syncAutostart; the value behind it is the name of the Run
// value.
const char kAutostartMarker[] = "X-Km-Registry-Run";

struct HiveName
{
    const char *full;
    const char *shortName;
};

const HiveName kHives[] = {
    {"HKEY_CURRENT_USER", "HKCU"},   {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_CLASSES_ROOT", "HKCR"},   {"HKEY_USERS", "HKU"},
    {"HKEY_CURRENT_CONFIG", "HKCC"},
};

struct ParsedPath
{
    QString hive;      // full hive name, empty when unknown
    QStringList parts; // key-path parts as given
    // The form used in the map's keys: HKCU\Software\Foo gives "software/foo". Key paths match in
    // any case this way, while value names keep theirs.
    QString group() const
    {
        QStringList lower;
        for (const QString &p : parts)
            lower << p.toLower();
        return lower.join(QLatin1Char('/'));
    }
    // The form used to compare paths, hive included: HKCU\Software\Foo and
    // HKEY_CURRENT_USER/software/foo both give "hkey_current_user\software\foo".
    QString canonical() const
    {
        return (QStringList{hive} + parts).join(QLatin1Char('\\')).toLower();
    }
};

ParsedPath parsePath(const QString &nativeKeyPath)
{
    ParsedPath parsed;
    QStringList parts;
    for (const QString &p : nativeKeyPath.split(QRegularExpression(QStringLiteral("[\\\\/]")),
                                                Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    if (parts.isEmpty())
        return parsed;
    // The first part is taken off whether or not it names a hive; an empty hive in the result is
    // the sign that the path is not usable.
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

// --- typed hive file -------------------------------------------------------

QJsonObject encodeValue(const QVariant &v)
{
    QJsonObject o;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        o[QStringLiteral("type")] = QStringLiteral("dword");
        // Stored as an unsigned 32-bit number: -1 becomes 4294967295, and decodeValue turns it
        // back into -1.
        o[QStringLiteral("data")] = static_cast<qint64>(static_cast<quint32>(v.toUInt()));
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        o[QStringLiteral("type")] = QStringLiteral("qword");
        // Written as text, so the full 64 bits do not depend on how precisely a JSON reader keeps
        // numbers.
        o[QStringLiteral("data")] = QString::number(v.toULongLong());
        break;
    case QMetaType::Bool:
        o[QStringLiteral("type")] = QStringLiteral("sz");
        // There is no type of its own for a bool: it comes back as the string "true" or "false",
        // which QVariant::toBool still understands.
        o[QStringLiteral("data")] = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case QMetaType::QStringList:
        o[QStringLiteral("type")] = QStringLiteral("multi_sz");
        o[QStringLiteral("data")] = QJsonArray::fromStringList(v.toStringList());
        break;
    case QMetaType::QByteArray:
        o[QStringLiteral("type")] = QStringLiteral("binary");
        o[QStringLiteral("data")] = QString::fromLatin1(v.toByteArray().toBase64());
        break;
    case QMetaType::UnknownType:
        o[QStringLiteral("type")] = QStringLiteral("none");
        break;
    default:
        // Other types are kept as their text, so a double 1.5 is read back as the string "1.5".
        o[QStringLiteral("type")] = QStringLiteral("sz");
        o[QStringLiteral("data")] = v.toString();
        break;
    }
    return o;
}

// The reverse of encodeValue. A type it does not know is read as text, and data of the wrong JSON
// kind gives an empty or zero value instead of an error.
QVariant decodeValue(const QJsonObject &o)
{
    const QString type = o.value(QStringLiteral("type")).toString();
    const QJsonValue data = o.value(QStringLiteral("data"));
    if (type == QLatin1String("dword"))
        return QVariant(static_cast<int>(static_cast<quint32>(data.toInteger())));
    if (type == QLatin1String("qword"))
        return QVariant(static_cast<qlonglong>(data.toString().toULongLong()));
    if (type == QLatin1String("multi_sz")) {
        QStringList list;
        for (const QJsonValue &e : data.toArray())
            list << e.toString();
        return QVariant(list);
    }
    if (type == QLatin1String("binary"))
        return QVariant(QByteArray::fromBase64(data.toString().toLatin1()));
    if (type == QLatin1String("none"))
        return QVariant();
    return QVariant(data.toString());
}

// Guards g_damagedSeen.
QMutex g_damagedMutex;
QHash<QString, QByteArray> g_damagedSeen; // damaged contents already kept aside, by file

// Keeps damaged contents beside the hive instead of losing them, once per content.
void keepDamagedCopy(const QString &fileName, const QByteArray &bytes)
{
    {
        // The lock covers the lookup and the insert but not the file work below, so of several
        // threads with the same bytes one makes the copy.
        QMutexLocker lock(&g_damagedMutex);
        auto it = g_damagedSeen.find(fileName);
        if (it != g_damagedSeen.end() && *it == bytes)
            return;
        g_damagedSeen.insert(fileName, bytes);
    }
    const QString aside = fileName + QStringLiteral(".damaged-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    QFile out(aside);
    // NewOnly makes the open fail when a file of that name exists, so an earlier copy is not
    // overwritten.
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly) && out.write(bytes) == bytes.size()) {
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        IKmLogConfig::Printf("registry: %s is damaged, copy kept as %s", qUtf8Printable(fileName),
                             qUtf8Printable(aside));
    } else {
        IKmLogConfig::Printf("registry: %s is damaged, no copy could be kept", qUtf8Printable(fileName));
    }
}

// Adds the values of a hive file to map. Returns false, with map untouched, when the bytes are not
// a JSON object. An empty fileName means the bytes have no file behind them and no copy is kept.
bool parseHive(const QString &fileName, const QByteArray &bytes, QSettings::SettingsMap &map)
{
    // A blank file is a hive without values, not a damaged one.
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        if (!fileName.isEmpty())
            keepDamagedCopy(fileName, bytes);
        return false;
    }
    // A missing "values" member reads as an empty object and leaves the map as it was.
    const QJsonObject values = doc.object().value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        map.insert(it.key(), decodeValue(it.value().toObject()));
    return true;
}

bool readHive(QIODevice &device, QSettings::SettingsMap &map)
{
    // The file name is needed to place the copy of a damaged hive; a device that is no QFile goes
    // without.
    const auto *file = qobject_cast<QFile *>(&device);
    return parseHive(file ? file->fileName() : QString(), device.readAll(), map);
}

// Equal maps give equal bytes, since QJsonObject keeps its keys sorted. changeHive relies on this
// to notice that an edit changed nothing.
QByteArray serialiseHive(const QSettings::SettingsMap &map)
{
    QJsonObject values;
    for (auto it = map.begin(); it != map.end(); ++it)
        values.insert(it.key(), encodeValue(it.value()));
    QJsonObject root;
    root[QStringLiteral("format")] = QStringLiteral("km-registry");
    root[QStringLiteral("version")] = 1;
    root[QStringLiteral("values")] = values;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool writeHive(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray bytes = serialiseHive(map);
    return device.write(bytes) == bytes.size();
}

// --- XDG autostart for the Run key ----------------------------------------

QString autostartDir()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("autostart"));
}

// Splits a command line the way the Run key holds it: a quoted program
// followed by arguments, or an unquoted program path that may hold blanks.
QStringList splitRunCommand(const QString &commandLine)
{
    const QString line = commandLine.trimmed();
    // Without a leading quote the whole line is the program: /opt/my app/run stays one word. With
    // quotes around that path and --min behind it, the result is /opt/my app/run and --min.
    if (!line.startsWith(QLatin1Char('"')))
        return line.isEmpty() ? QStringList() : QStringList{line};
    QStringList tokens;
    QString current;
    bool quoted = false;
    bool inToken = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Set by the quote itself, so an empty pair of quotes still counts as an argument.
            inToken = true;
        } else if (!quoted && c.isSpace()) {
            if (inToken)
                tokens << current;
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (inToken)
        tokens << current;
    return tokens;
}

// One argument of a desktop entry's Exec key, quoted and escaped.
QString execArgument(const QString &arg)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument would vanish between the blanks if it were not quoted.
    bool needsQuotes = arg.isEmpty();
    for (QChar c : arg)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes) {
        out += QLatin1Char('"');
        for (QChar c : arg) {
            // These four keep a special meaning inside double quotes. For a$b the loop gives
            // "a\$b", and the replacement below doubles the backslash to "a\\$b".
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = arg;
    }
    // String-value escapes of the desktop file come on top of the Exec quoting.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A single percent sign would be read as the start of a field code, so 100% is written as
    // 100%%.
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

QString desktopString(QString s)
{
    // Backslashes go first; otherwise those added for newlines and tabs below would be doubled
    // too.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

// Returns the value name a desktop file was written for, or an empty string when it cannot be read
// or carries no marker line.
QString markerOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QByteArray prefix = QByteArray(kAutostartMarker) + '=';
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// The value name becomes a file name, so a slash, which would lead into another folder, and a
// leading dot, which would hide the file, are refused.
bool safeEntryName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'));
}

// Makes the autostart folder match the Run values in map. The first pass removes marked files
// whose value is gone; the second writes one NAME.desktop for each wanted value that has a
// command. The marker tells its own files from those of other programs, which neither pass
// touches.
void syncAutostart(const QSettings::SettingsMap &map)
{
    QMap<QString, QString> wanted; // value name -> command line
    const QString runGroup = QLatin1String(kRunGroup);
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.key().startsWith(runGroup))
            continue;
        const QString name = it.key().mid(runGroup.size());
        if (safeEntryName(name) && !name.contains(QLatin1Char('/')))
            wanted.insert(name, it.value().toString());
    }

    const QDir dir(autostartDir());
    for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files)) {
        const QString marker = markerOf(fi.absoluteFilePath());
        // An empty marker means someone else's file, so it stays even when no Run value has its
        // name.
        if (!marker.isEmpty() && !wanted.contains(marker) && QFile::remove(fi.absoluteFilePath()))
            IKmLogConfig::Printf("autostart: removed %s", qUtf8Printable(fi.fileName()));
    }

    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        const QStringList command = splitRunCommand(it.value());
        if (command.isEmpty())
            continue;
        QStringList exec;
        for (const QString &arg : command)
            exec << execArgument(arg);
        QByteArray content;
        content += "[Desktop Entry]\n";
        content += "Type=Application\n";
        content += "Name=" + desktopString(it.key()).toUtf8() + '\n';
        content += "Exec=" + exec.join(QLatin1Char(' ')).toUtf8() + '\n';
        content += "X-GNOME-Autostart-enabled=true\n";
        content += QByteArray(kAutostartMarker) + '=' + it.key().toUtf8() + '\n';

        const QString path = dir.filePath(it.key() + QStringLiteral(".desktop"));
        QFile existing(path);
        // Equal contents are not written again, which leaves the file's time alone and the log
        // quiet.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
            continue;
        existing.close();
        // A new path counts as its own. An existing file without a marker gives an empty string,
        // differs from the name and is left alone.
        const QString marker = QFileInfo::exists(path) ? markerOf(path) : it.key();
        if (marker != it.key()) {
            IKmLogConfig::Printf("autostart: %s belongs to another program, left alone",
                                 qUtf8Printable(path));
            continue;
        }
        QDir().mkpath(dir.absolutePath());
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit())
            IKmLogConfig::Printf("autostart: wrote %s", qUtf8Printable(path));
        else
            IKmLogConfig::Printf("autostart: cannot write %s", qUtf8Printable(path));
    }
}

// An elevated copy started through pkexec works on the hive of the user who
// asked for it, and leaves that user's files owned by that user.
struct ElevatedUser
{
    // While false, the process works for its own user and the other fields hold no meaning.
    bool active = false;
    uid_t uid = 0;
    gid_t gid = 0;
    QString home;
};

ElevatedUser elevatedUser()
{
    ElevatedUser user;
    // An elevated user is looked for only when running as root with no moved registry root; tests
    // that set KM_REGISTRY_ROOT therefore get the ordinary path.
    if (::geteuid() != 0 || !qEnvironmentVariableIsEmpty("KM_REGISTRY_ROOT"))
        return user;
    bool ok = false;
    const uint uid = qEnvironmentVariable("PKEXEC_UID").toUInt(&ok);
    // A missing or unreadable PKEXEC_UID, or root itself as the caller, means there is nobody to
    // hand files back to.
    if (!ok || uid == 0)
        return user;
    // The fields are copied at once, because getpwuid returns storage that a later call may
    // overwrite.
    if (const passwd *pw = ::getpwuid(static_cast<uid_t>(uid))) {
        user.active = true;
        user.uid = pw->pw_uid;
        user.gid = pw->pw_gid;
        user.home = QString::fromLocal8Bit(pw->pw_dir);
    }
    return user;
}

QString userRegistryRoot()
{
    // The home folder comes from the user database, since under pkexec the environment describes
    // root. The other user's XDG_CONFIG_HOME is not known here, hence the fixed .config.
    const ElevatedUser user = elevatedUser();
    if (user.active)
        return QDir(user.home).filePath(QStringLiteral(".config/varnel-registry"));
    return registryRoot();
}

// Runs when QSettings itself saves the user's hive; changes made through RegistrySettings take the
// path of changeHive instead.
bool writeUserHive(QIODevice &device, const QSettings::SettingsMap &map)
{
    if (!writeHive(device, map))
        return false;
    const ElevatedUser user = elevatedUser();
    if (user.active) {
        // Changes the owner through the open handle, so it applies to the file being written,
        // whatever its name is at that moment.
        if (auto *file = qobject_cast<QFileDevice *>(&device))
            if (::fchown(file->handle(), user.uid, user.gid) != 0)
                IKmLogConfig::Printf("registry: cannot give the hive back to uid %u", unsigned(user.uid));
        return true; // the autostart folder is the other user's
    }
    syncAutostart(map);
    return true;
}

// Kept in a static because registerFormat hands out a new format at each call.
QSettings::Format userFormat()
{
    static const QSettings::Format f =
        QSettings::registerFormat(QStringLiteral("kmreg"), readHive, writeUserHive);
    return f;
}

// Same reading as userFormat, but writing a machine hive does not touch autostart entries or
// owners.
QSettings::Format machineFormat()
{
    static const QSettings::Format f =
        QSettings::registerFormat(QStringLiteral("kmreg"), readHive, writeHive);
    return f;
}

// --- reading and changing the hive file -----------------------------------
//
// Every read takes the file as it is on disk; every change is a
// read-modify-write under an exclusive lock shared by all processes, so a
// write of another process is never lost, however close in time or alike
// in size.

struct HiveContents
{
    QSettings::SettingsMap map;
    // The raw file contents, which changeHive compares with its result.
    QByteArray bytes;
    // False for a hive that was never written, which is no error.
    bool exists = false;
    // False when the file is there but cannot be opened. Nothing may be written then, since the
    // result would lack the values already stored.
    bool readable = true;
    // False for damaged contents; the map is empty in that case.
    bool wellFormed = true;
};

// One cache entry: a file's bytes with the outcome of parsing them. It is valid exactly as long as
// the file still holds these bytes.
struct ParsedHive
{
    QByteArray bytes;
    QSettings::SettingsMap map;
    bool wellFormed = true;
};

QMutex g_parsedMutex;
QHash<QString, ParsedHive> g_parsed; // last contents parsed, by file

// Reads the whole file at each call and saves just the parsing when the bytes equal the cached
// ones. It takes no hive lock: changeHive replaces the file by a rename, so a reader gets the old
// or the new contents, not a mixture.
HiveContents loadHive(const QString &fileName)
{
    HiveContents hive;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that does not exist counts as a readable, empty hive.
        hive.readable = !file.exists();
        return hive;
    }
    hive.exists = true;
    hive.bytes = file.readAll();
    {
        QMutexLocker lock(&g_parsedMutex);
        const auto it = g_parsed.constFind(fileName);
        // The contents themselves are compared, so two writes of the same length within one clock
        // tick are still told apart.
        if (it != g_parsed.constEnd() && it->bytes == hive.bytes) {
            hive.map = it->map;
            hive.wellFormed = it->wellFormed;
            return hive;
        }
    }
    // Parsed outside the mutex, so a large hive does not hold up readers of others. Two threads
    // may both parse it; each stores the bytes its map belongs to.
    hive.wellFormed = parseHive(fileName, hive.bytes, hive.map);
    QMutexLocker lock(&g_parsedMutex);
    g_parsed.insert(fileName, ParsedHive{hive.bytes, hive.map, hive.wellFormed});
    return hive;
}

// An exclusive lock on a file beside the hive, held until destruction.
class HiveLock
{
public:
    explicit HiveLock(const QString &hiveFile, const ElevatedUser &owner)
    {
        // A separate file, because each write replaces the hive by a rename: a lock on the hive
        // itself would stay with the old file, and the next process would lock the new one.
        const QByteArray path = QFile::encodeName(hiveFile + QStringLiteral(".wlock"));
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise
        // go on holding the lock after this object closed it.
        m_fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        // Created by root with mode 0600, the lock file could not be opened by the user's own
        // processes unless it is given to that user.
        if (owner.active && ::fchown(m_fd, owner.uid, owner.gid) != 0)
            IKmLogConfig::Printf("registry: cannot give the hive lock back to uid %u", unsigned(owner.uid));
        // Waits until the lock is free. A signal ends the wait with EINTR, and it is started
        // again; another error leaves the object unlocked, which callers check with locked().
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~HiveLock()
    {
        // Closing the descriptor releases the lock.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HiveLock(const HiveLock &) = delete;
    HiveLock &operator=(const HiveLock &) = delete;
    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Applies change to the hive as it is on disk and writes the result whole.
// Returns the status met (NoError, or FormatError when a damaged file was
// replaced, or AccessError when nothing was written).
QSettings::Status changeHive(const QString &fileName, bool userHive,
                             const std::function<void(QSettings::SettingsMap &)> &change)
{
    const ElevatedUser owner = userHive ? elevatedUser() : ElevatedUser();
    // Held until the function returns, so reading, writing and the autostart update are one step
    // towards other writers. The lock belongs to this one open of the file, so a change callback
    // that itself changes the same hive would wait forever.
    HiveLock lock(fileName, owner);
    if (!lock.locked()) {
        IKmLogConfig::Printf("registry: cannot lock %s, value not written", qUtf8Printable(fileName));
        return QSettings::AccessError;
    }
    // Read under the lock, so the edit starts from the latest values of other processes. Damaged
    // contents give an empty map; loadHive has tried to keep a copy by then.
    const HiveContents current = loadHive(fileName);
    if (!current.readable) {
        IKmLogConfig::Printf("registry: cannot read %s, value not written", qUtf8Printable(fileName));
        return QSettings::AccessError;
    }
    QSettings::SettingsMap map = current.map;
    change(map);
    const QByteArray bytes = serialiseHive(map);
    // The cache must hold what a later read returns, not what the caller passed: a bool set as
    // true is the string "true" after parsing.
    ParsedHive written{bytes, {}, true};
    parseHive(QString(), bytes, written.map); // the values as a reader gets them

    // Removing a value from a hive that does not exist leaves an empty map, and no file is created
    // for it.
    const bool unchanged = current.exists ? bytes == current.bytes : map.isEmpty();
    if (!unchanged) {
        // QSaveFile writes beside the hive and takes its place on commit, so a failure before that
        // leaves the old contents.
        QSaveFile out(fileName);
        bool ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        // Done before commit, so the hive does not appear under its name with root as the owner.
        if (ok && owner.active && ::fchown(out.handle(), owner.uid, owner.gid) != 0)
            IKmLogConfig::Printf("registry: cannot give the hive back to uid %u", unsigned(owner.uid));
        ok = ok && out.commit();
        if (!ok) {
            IKmLogConfig::Printf("registry: cannot write %s", qUtf8Printable(fileName));
            return QSettings::AccessError;
        }
        // A new hive is made readable for everyone, which the machine hive needs; the user's hive
        // is shielded by its private folder. An existing file keeps its permissions.
        if (!current.exists)
            QFile::setPermissions(fileName, QFileInfo(fileName).permissions() | QFileDevice::ReadOwner
                                                | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther);
        // Stored with the bytes just written, so the next read in this process needs no parsing.
        QMutexLocker parsedLock(&g_parsedMutex);
        g_parsed.insert(fileName, written);
    }
    // Also runs when the hive did not change, so an autostart file deleted by hand comes back with
    // the next write.
    if (userHive && !owner.active) // under pkexec the autostart folder is the other user's
        syncAutostart(written.map);
    // FormatError still means the new value is on disk; it reports that the earlier contents could
    // not be used.
    return current.wellFormed ? QSettings::NoError : QSettings::FormatError;
}

// Key names as QSettings has them: no empty parts between slashes.
QString normalizedKey(QAnyStringView key)
{
    // For example, "a//b/" becomes "a/b", and a key of slashes alone becomes empty.
    return key.toString().split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// --- writability override ---------------------------------------------------

QMutex g_readOnlyMutex;
QStringList g_readOnlyForTests;

// Tells whether a path in canonical() form lies at or below a listed key. The environment variable
// is read at each call and adds to the list set by tests.
bool overriddenReadOnly(const QString &canonicalPath)
{
    QStringList listed = qEnvironmentVariable("KM_REGISTRY_READONLY").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    {
        QMutexLocker lock(&g_readOnlyMutex);
        listed += g_readOnlyForTests;
    }
    for (const QString &entry : listed) {
        const ParsedPath p = parsePath(entry);
        // Without a known hive the entry matches nothing.
        if (p.hive.isEmpty())
            continue;
        const QString prefix = p.canonical();
        // The added backslash makes the match end at a key boundary: an entry for
        // HKCU\Software\Foo covers Foo\Bar below it but not FooBar beside it.
        if (canonicalPath == prefix || canonicalPath.startsWith(prefix + QLatin1Char('\\')))
            return true;
    }
    return false;
}

bool isUserHive(const QString &hive)
{
    return hive == QLatin1String("HKEY_CURRENT_USER");
}

void prepareFolder(const QString &folder, bool privateToUser)
{
    // Folders made for the user who asked for elevation are given to that user.
    const ElevatedUser user = privateToUser ? elevatedUser() : ElevatedUser();
    // The missing folders are noted before mkpath, since afterwards new and old ones look alike.
    // With /home/u/.config missing, both it and the registry folder inside are listed; the walk
    // stops at the first existing folder or outside the home.
    QStringList created;
    if (user.active)
        for (QString d = QDir::cleanPath(folder); !QFileInfo::exists(d) && d.startsWith(user.home);
             d = QFileInfo(d).absolutePath())
            created << d;
    QDir().mkpath(folder);
    for (const QString &d : created)
        if (::chown(QFile::encodeName(d).constData(), user.uid, user.gid) != 0)
            IKmLogConfig::Printf("registry: cannot give %s back to its user", qUtf8Printable(d));
    // Set each time, so a folder that already existed with wider permissions is narrowed to its
    // owner too.
    if (privateToUser)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
}

} // namespace

// KM_REGISTRY_ROOT moves this root as well as the user's, so both kinds of hive then lie in one
// folder.
QString machineRegistryRoot()
{
    const QString moved = qEnvironmentVariable("KM_REGISTRY_ROOT");
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    return QStringLiteral("/var/lib/varnel-registry");
}

// HKLM\Software\Foo gives /var/lib/varnel-registry/HKEY_LOCAL_MACHINE.json: the key path plays no
// part, as a hive is one file. Empty for an unknown hive.
QString registryHiveFile(const QString &nativeKeyPath)
{
    const ParsedPath p = parsePath(nativeKeyPath);
    if (p.hive.isEmpty())
        return QString();
    const QString root = isUserHive(p.hive) ? userRegistryRoot() : machineRegistryRoot();
    return QDir(root).filePath(p.hive + QStringLiteral(".json"));
}

// Replaces the earlier list; an empty one lifts the override, apart from what the environment
// variable names.
void setReadOnlyKeysForTests(const QStringList &nativeKeyPaths)
{
    QMutexLocker lock(&g_readOnlyMutex);
    g_readOnlyForTests = nativeKeyPaths;
}

// Returns null when the path names no known hive, so callers must check the result. The folder is
// prepared here, before the lock file and the hive are created in it.
std::unique_ptr<RegistrySettings> openRegistry(const QString &nativeKeyPath)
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
    return std::make_unique<RegistrySettings>(file, user ? userFormat() : machineFormat(),
                                              p.group(), nativeKeyPath);
}

// The base class supplies the file name and the group handling. Starting inside the key's group
// makes names relative to it, and later beginGroup calls go deeper from there.
RegistrySettings::RegistrySettings(const QString &hiveFile, Format format, const QString &group,
                                   const QString &nativeKeyPath)
    : QSettings(hiveFile, format), m_nativeKeyPath(nativeKeyPath)
{
    if (!group.isEmpty())
        beginGroup(group);
}

// The key as it stands in the hive map: with the group "software/foo", "Bar" becomes
// "software/foo/Bar". An empty result means no value was named, which value, contains and setValue
// each treat separately.
QString RegistrySettings::fullKey(QAnyStringView key) const
{
    const QString name = normalizedKey(key);
    if (name.isEmpty())
        return QString();
    const QString prefix = group();
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
}

// Loads the hive anew for each query, so a value written by another process is seen at once.
// Problems are noted for status(), and the caller goes on with an empty map.
QSettings::SettingsMap RegistrySettings::currentValues() const
{
    const HiveContents hive = loadHive(fileName());
    if (!hive.readable)
        noteStatus(AccessError);
    else if (!hive.wellFormed)
        noteStatus(FormatError);
    return hive.map;
}

// With "software/foo/A" and "software/foo/Bar/B" stored under the group "software/foo", ChildKeys
// gives A, ChildGroups gives Bar, and AllKeys gives A and Bar/B.
QStringList RegistrySettings::keysBelowGroup(Children which) const
{
    const QString g = group();
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    const SettingsMap map = currentValues();
    QStringList found;
    // The map is sorted, so the keys sharing the prefix lie together and the loop can stop at the
    // first that differs. An empty prefix starts at the beginning and takes them all.
    for (auto it = map.lowerBound(prefix); it != map.end() && it.key().startsWith(prefix); ++it) {
        const QString rest = it.key().mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (which == AllKeys || (which == ChildKeys && slash < 0))
            found << rest;
        else if (which == ChildGroups && slash >= 0)
            found << rest.left(slash);
    }
    // A group turns up once for each key below it; std::unique drops neighbours, hence the sort.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The first error stays, so a later success does not hide it from status().
void RegistrySettings::noteStatus(Status status) const
{
    if (m_status == NoError)
        m_status = status;
}

// The shared path of setValue, remove and clear. The word in what is used for the log. Returns
// false when nothing was written because the key is read-only or the file could not be locked,
// read or written.
bool RegistrySettings::change(const char *what, const std::function<void(SettingsMap &)> &edit)
{
    const ParsedPath p = parsePath(m_nativeKeyPath);
    if (overriddenReadOnly(p.canonical())) {
        IKmLogConfig::Printf("registry: %s is read-only, value not %s", qUtf8Printable(m_nativeKeyPath), what);
        return false;
    }
    const Status status = changeHive(fileName(), isUserHive(p.hive), edit);
    noteStatus(status);
    // A replaced damaged file gives FormatError, yet the change itself was stored.
    return status != AccessError;
}

QVariant RegistrySettings::value(QAnyStringView key) const
{
    return value(key, QVariant());
}

QVariant RegistrySettings::value(QAnyStringView key, const QVariant &defaultValue) const
{
    const QString k = fullKey(key);
    // An empty key returns the default without reading the file.
    return k.isEmpty() ? defaultValue : currentValues().value(k, defaultValue);
}

bool RegistrySettings::contains(QAnyStringView key) const
{
    const QString k = fullKey(key);
    return !k.isEmpty() && currentValues().contains(k);
}

QStringList RegistrySettings::childKeys() const
{
    return keysBelowGroup(ChildKeys);
}

QStringList RegistrySettings::childGroups() const
{
    return keysBelowGroup(ChildGroups);
}

QStringList RegistrySettings::allKeys() const
{
    return keysBelowGroup(AllKeys);
}

bool RegistrySettings::isWritable() const
{
    // The override comes first, so a listed key reports false even when its file could be written.
    if (overriddenReadOnly(parsePath(m_nativeKeyPath).canonical()))
        return false;
    return QSettings::isWritable();
}

QSettings::Status RegistrySettings::status() const
{
    // Errors of the reads and writes here come before those the base class met.
    return m_status != NoError ? m_status : QSettings::status();
}

void RegistrySettings::setValue(QAnyStringView key, const QVariant &value)
{
    const QString k = fullKey(key);
    if (k.isEmpty()) {
        IKmLogConfig::Printf("registry: empty value name under %s, not written", qUtf8Printable(m_nativeKeyPath));
        return;
    }
    // The lambda refers to locals of this call, which works because change runs it before
    // returning.
    change("written", [&](SettingsMap &map) { map.insert(k, value); });
}

void RegistrySettings::remove(QAnyStringView key)
{
    // An empty name removes the whole current group, as QSettings does.
    QString k = normalizedKey(key);
    const QString g = group();
    // The target is the group itself for an empty name, or the group and name joined. It stays
    // empty when both are, which stands for the whole hive below.
    k = k.isEmpty() ? g : (g.isEmpty() ? k : g + QLatin1Char('/') + k);
    change("removed", [&](SettingsMap &map) {
        if (k.isEmpty()) {
            map.clear();
            return;
        }
        const QString below = k + QLatin1Char('/');
        // Removes the value with that name and then the keys below it: for "foo/Bar" that includes
        // "foo/Bar/x" but not "foo/Barn".
        map.remove(k);
        // Searches from the name with its slash, because "foo/Bar-2" sorts between "foo/Bar" and
        // "foo/Bar/x" and would stop a loop begun at the name itself.
        for (auto it = map.lowerBound(below); it != map.end() && it.key().startsWith(below);)
            it = map.erase(it);
    });
}

// Empties the whole hive file, including keys outside the group this object was opened on; remove
// with an empty name stays within the group.
void RegistrySettings::clear()
{
    change("removed", [](SettingsMap &map) { map.clear(); });
}

} // namespace KmPlatform
