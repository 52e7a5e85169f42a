#include "KmRegistryHive.h"

#include "IKmLogConfig.h"
#include "KmAutostartMirror.h"
#include "KmFileRead.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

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
        // The cast through quint32 keeps the 32 bits and drops the sign: -1 is stored as
        // 4294967295, and decodeValue() casts it back to -1.
        o[QStringLiteral("data")] = static_cast<qint64>(static_cast<quint32>(v.toUInt()));
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        o[QStringLiteral("type")] = QStringLiteral("qword");
        // Stored as decimal text because QJsonValue holds integers as qint64, which cannot take
        // the upper half of the unsigned range. -1 becomes "18446744073709551615" and is cast back
        // on reading.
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

// Reverses encodeValue(), though not always to the same type: unsigned numbers come back signed
// with the same bits (3000000000u as int -1294967296), and a bool comes back as its string. An
// unknown or missing tag is read as a string.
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

QMutex g_damagedMutex;
QHash<QString, QByteArray> g_damagedSeen; // damaged contents already kept aside, by file

// Keeps damaged contents beside the hive instead of losing them, once per content.
void keepDamagedCopy(const QString &fileName, const QByteArray &bytes)
{
    {
        // The mutex covers only the lookup and the insert, so the file is written without blocking
        // other threads. The memory is per process.
        QMutexLocker lock(&g_damagedMutex);
        auto it = g_damagedSeen.find(fileName);
        if (it != g_damagedSeen.end() && *it == bytes)
            return;
        g_damagedSeen.insert(fileName, bytes);
    }
    const QString aside = fileName + QStringLiteral(".damaged-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    QFile out(aside);
    // NewOnly makes open() fail if the name is taken, so an earlier copy is never overwritten.
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly) && out.write(bytes) == bytes.size()) {
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        IKmLogConfig::Printf("registry: %s is damaged, copy kept as %s", qUtf8Printable(fileName),
                             qUtf8Printable(aside));
    } else {
        IKmLogConfig::Printf("registry: %s is damaged, no copy could be kept", qUtf8Printable(fileName));
    }
}

// Adds the decoded values to map. An empty or blank file counts as a well-formed hive without
// values. Broken JSON, or a top level that is not an object, returns false and leaves map
// untouched; an empty fileName then means that no copy is kept.
bool parseHive(const QString &fileName, const QByteArray &bytes, QSettings::SettingsMap &map)
{
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        if (!fileName.isEmpty())
            keepDamagedCopy(fileName, bytes);
        return false;
    }
    const QJsonObject values = doc.object().value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        map.insert(it.key(), decodeValue(it.value().toObject()));
    return true;
}

// QJsonObject keeps its keys sorted, so equal maps give equal bytes. change() relies on this to
// skip needless writes.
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

struct ParsedHive
{
    QByteArray bytes;
    QSettings::SettingsMap map;
    bool wellFormed = true;
};

QMutex g_parsedMutex;
QHash<QString, ParsedHive> g_parsed; // last contents parsed, by file

// An exclusive lock on a file beside the hive, held until destruction.
class HiveLock
{
public:
    explicit HiveLock(const QString &hiveFile, const KmRegistryHive::Owner &owner)
    {
        // Never through a link, and never given away unless made here: an
        // elevated copy must not hand another file to the user.
        const QByteArray path = QFile::encodeName(hiveFile + QStringLiteral(".wlock"));
        bool created = true;
        m_fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno == EEXIST) {
            created = false;
            m_fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        }
        if (m_fd < 0) {
            IKmLogConfig::Printf("registry: cannot open the lock of %s: %s", qUtf8Printable(hiveFile),
                                 std::strerror(errno));
            return;
        }
        struct stat st = {};
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            IKmLogConfig::Printf("registry: the lock of %s is no regular file", qUtf8Printable(hiveFile));
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        if (created && owner.active && ::fchown(m_fd, uid_t(owner.uid), gid_t(owner.gid)) != 0)
            IKmLogConfig::Printf("registry: cannot give the hive lock back to uid %u", unsigned(owner.uid));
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
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HiveLock(const HiveLock &) = delete;
    HiveLock &operator=(const HiveLock &) = delete;
    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace

// Active only when running as root with PKEXEC_UID naming a known user other than root, and
// KM_REGISTRY_ROOT unset or empty. Otherwise the default Owner is returned and callers leave file
// ownership alone.
KmRegistryHive::Owner KmRegistryHive::elevatedOwner()
{
    Owner user;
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

KmRegistryHive::Contents KmRegistryHive::load(const QString &fileName)
{
    Contents hive;
    // A hive that is no regular file, or one too large for a store of small
    // values, is unreadable: nothing replaces it.
    const KmFileRead::Status status = KmFileRead::readFile(fileName, KmFileRead::StoreLimit, &hive.bytes);
    if (status != KmFileRead::Status::Read) {
        hive.readable = status == KmFileRead::Status::Missing;
        return hive;
    }
    hive.exists = true;
    {
        QMutexLocker lock(&g_parsedMutex);
        const auto it = g_parsed.constFind(fileName);
        if (it != g_parsed.constEnd() && it->bytes == hive.bytes) {
            hive.map = it->map;
            hive.wellFormed = it->wellFormed;
            return hive;
        }
    }
    hive.wellFormed = parseHive(fileName, hive.bytes, hive.map);
    QMutexLocker lock(&g_parsedMutex);
    g_parsed.insert(fileName, ParsedHive{hive.bytes, hive.map, hive.wellFormed});
    return hive;
}

// Every read takes the file as it is on disk; every change is a
// read-modify-write under an exclusive lock shared by all processes, so a
// write of another process is never lost, however close in time or alike
// in size.
QSettings::Status KmRegistryHive::change(const QString &fileName, bool userHive,
                                         const std::function<void(QSettings::SettingsMap &)> &edit)
{
    const Owner owner = userHive ? elevatedOwner() : Owner();
    HiveLock lock(fileName, owner);
    if (!lock.locked()) {
        IKmLogConfig::Printf("registry: cannot lock %s, value not written", qUtf8Printable(fileName));
        return QSettings::AccessError;
    }
    const Contents current = load(fileName);
    if (!current.readable) {
        IKmLogConfig::Printf("registry: cannot read %s, value not written", qUtf8Printable(fileName));
        return QSettings::AccessError;
    }
    QSettings::SettingsMap map = current.map;
    edit(map);
    const QByteArray bytes = serialiseHive(map);
    ParsedHive written{bytes, {}, true};
    parseHive(QString(), bytes, written.map); // the values as a reader gets them

    const bool unchanged = current.exists ? bytes == current.bytes : map.isEmpty();
    if (!unchanged) {
        // A save writes through a link to its target: an elevated copy
        // writes only a file of the user's own.
        struct stat st = {};
        if (owner.active && ::lstat(QFile::encodeName(fileName).constData(), &st) == 0
            && (!S_ISREG(st.st_mode) || st.st_uid != uid_t(owner.uid))) {
            IKmLogConfig::Printf("registry: %s is not the user's own file, value not written",
                                 qUtf8Printable(fileName));
            return QSettings::AccessError;
        }
        QSaveFile out(fileName);
        bool ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        // The new file's mode and owner are set on it before it takes the
        // hive's name: the user's hive is the user's alone, the machine's
        // is read by every user.
        if (ok)
            ok = out.setPermissions(userHive ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther);
        if (ok && owner.active && ::fchown(out.handle(), uid_t(owner.uid), gid_t(owner.gid)) != 0)
            IKmLogConfig::Printf("registry: cannot give the hive back to uid %u", unsigned(owner.uid));
        ok = ok && out.flush() && out.commit();
        if (!ok) {
            IKmLogConfig::Printf("registry: cannot write %s", qUtf8Printable(fileName));
            return QSettings::AccessError;
        }
        QMutexLocker parsedLock(&g_parsedMutex);
        g_parsed.insert(fileName, written);
    }
    if (userHive && !owner.active) // under pkexec the autostart folder is the other user's
        KmAutostartMirror::sync(written.map);
    return current.wellFormed ? QSettings::NoError : QSettings::FormatError;
}

} // namespace KmPlatform
