#include "KmRegistry.h"

#include "KmPlatformPaths.h"
#include "IKmLogConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

const char kRunGroup[] = "software/microsoft/windows/currentversion/run/";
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
    for (const QString &p : nativeKeyPath.split(QRegularExpression(QStringLiteral("[\\\\/]")),
                                                Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    if (parts.isEmpty())
        return parsed;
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
        o[QStringLiteral("data")] = static_cast<qint64>(static_cast<quint32>(v.toUInt()));
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        o[QStringLiteral("type")] = QStringLiteral("qword");
        o[QStringLiteral("data")] = QString::number(v.toULongLong());
        break;
    case QMetaType::Bool:
        o[QStringLiteral("type")] = QStringLiteral("sz");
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
        o[QStringLiteral("type")] = QStringLiteral("sz");
        o[QStringLiteral("data")] = v.toString();
        break;
    }
    return o;
}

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

bool readHive(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the damaged file beside the new one instead of losing it.
        if (auto *file = qobject_cast<QFile *>(&device)) {
            const QString aside = file->fileName() + QStringLiteral(".damaged-")
                                  + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
            QFile::copy(file->fileName(), aside);
            IKmLogConfig::Printf("registry: %s is damaged, copy kept as %s",
                                 qUtf8Printable(file->fileName()), qUtf8Printable(aside));
        }
        return false;
    }
    const QJsonObject values = doc.object().value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        map.insert(it.key(), decodeValue(it.value().toObject()));
    return true;
}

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
    if (!line.startsWith(QLatin1Char('"')))
        return line.isEmpty() ? QStringList() : QStringList{line};
    QStringList tokens;
    QString current;
    bool quoted = false;
    bool inToken = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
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
    bool needsQuotes = arg.isEmpty();
    for (QChar c : arg)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes) {
        out += QLatin1Char('"');
        for (QChar c : arg) {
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
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

QString desktopString(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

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

bool safeEntryName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'));
}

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
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
            continue;
        existing.close();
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
    bool active = false;
    uid_t uid = 0;
    gid_t gid = 0;
    QString home;
};

ElevatedUser elevatedUser()
{
    ElevatedUser user;
    if (::geteuid() != 0 || !qEnvironmentVariableIsEmpty("KM_REGISTRY_ROOT"))
        return user;
    bool ok = false;
    const uint uid = qEnvironmentVariable("PKEXEC_UID").toUInt(&ok);
    if (!ok || uid == 0)
        return user;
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
    const ElevatedUser user = elevatedUser();
    if (user.active)
        return QDir(user.home).filePath(QStringLiteral(".config/varnel-registry"));
    return registryRoot();
}

bool writeUserHive(QIODevice &device, const QSettings::SettingsMap &map)
{
    if (!writeHive(device, map))
        return false;
    const ElevatedUser user = elevatedUser();
    if (user.active) {
        if (auto *file = qobject_cast<QFileDevice *>(&device))
            if (::fchown(file->handle(), user.uid, user.gid) != 0)
                IKmLogConfig::Printf("registry: cannot give the hive back to uid %u", unsigned(user.uid));
        return true; // the autostart folder is the other user's
    }
    syncAutostart(map);
    return true;
}

QSettings::Format userFormat()
{
    static const QSettings::Format f =
        QSettings::registerFormat(QStringLiteral("kmreg"), readHive, writeUserHive);
    return f;
}

QSettings::Format machineFormat()
{
    static const QSettings::Format f =
        QSettings::registerFormat(QStringLiteral("kmreg"), readHive, writeHive);
    return f;
}

// --- writability override ---------------------------------------------------

QMutex g_readOnlyMutex;
QStringList g_readOnlyForTests;

bool overriddenReadOnly(const QString &canonicalPath)
{
    QStringList listed = qEnvironmentVariable("KM_REGISTRY_READONLY").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    {
        QMutexLocker lock(&g_readOnlyMutex);
        listed += g_readOnlyForTests;
    }
    for (const QString &entry : listed) {
        const ParsedPath p = parsePath(entry);
        if (p.hive.isEmpty())
            continue;
        const QString prefix = p.canonical();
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
    QStringList created;
    if (user.active)
        for (QString d = QDir::cleanPath(folder); !QFileInfo::exists(d) && d.startsWith(user.home);
             d = QFileInfo(d).absolutePath())
            created << d;
    QDir().mkpath(folder);
    for (const QString &d : created)
        if (::chown(QFile::encodeName(d).constData(), user.uid, user.gid) != 0)
            IKmLogConfig::Printf("registry: cannot give %s back to its user", qUtf8Printable(d));
    if (privateToUser)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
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
    return QDir(root).filePath(p.hive + QStringLiteral(".json"));
}

void setReadOnlyKeysForTests(const QStringList &nativeKeyPaths)
{
    QMutexLocker lock(&g_readOnlyMutex);
    g_readOnlyForTests = nativeKeyPaths;
}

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

RegistrySettings::RegistrySettings(const QString &hiveFile, Format format, const QString &group,
                                   const QString &nativeKeyPath)
    : QSettings(hiveFile, format), m_nativeKeyPath(nativeKeyPath)
{
    if (!group.isEmpty())
        beginGroup(group);
}

void RegistrySettings::refresh() const
{
    const_cast<RegistrySettings *>(this)->QSettings::sync();
}

QVariant RegistrySettings::value(QAnyStringView key) const
{
    refresh();
    return QSettings::value(key);
}

QVariant RegistrySettings::value(QAnyStringView key, const QVariant &defaultValue) const
{
    refresh();
    return QSettings::value(key, defaultValue);
}

bool RegistrySettings::contains(QAnyStringView key) const
{
    refresh();
    return QSettings::contains(key);
}

QStringList RegistrySettings::childKeys() const
{
    refresh();
    return QSettings::childKeys();
}

QStringList RegistrySettings::childGroups() const
{
    refresh();
    return QSettings::childGroups();
}

QStringList RegistrySettings::allKeys() const
{
    refresh();
    return QSettings::allKeys();
}

bool RegistrySettings::isWritable() const
{
    if (overriddenReadOnly(parsePath(m_nativeKeyPath).canonical()))
        return false;
    return QSettings::isWritable();
}

void RegistrySettings::setValue(QAnyStringView key, const QVariant &value)
{
    if (overriddenReadOnly(parsePath(m_nativeKeyPath).canonical())) {
        IKmLogConfig::Printf("registry: %s is read-only, value not written",
                             qUtf8Printable(m_nativeKeyPath));
        return;
    }
    QSettings::setValue(key, value);
}

void RegistrySettings::remove(QAnyStringView key)
{
    if (overriddenReadOnly(parsePath(m_nativeKeyPath).canonical())) {
        IKmLogConfig::Printf("registry: %s is read-only, value not removed",
                             qUtf8Printable(m_nativeKeyPath));
        return;
    }
    QSettings::remove(key);
}

} // namespace KmPlatform
