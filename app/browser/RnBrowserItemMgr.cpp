#include "RnBrowserItemMgr.h"

#include "IKmLogConfig.h"
#include "KmFileRead.h"
#include "KmPlatform.h"
#include "RnFolderMgr.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

using KmPlatform::KmBrowser;

namespace {

// Browsers look a host up by this name, so the entry's file name and the name inside the manifests
// must both agree with it.
const char kHostName[] = "com.varnel.corvantahost";

// The names under which each browser's packages appear among the installed
// programs: the desktop entries' Name= and the executables on the search
// path. Chromium counts as Chrome.
struct DetectionName
{
    const char *name;
    int type;
};

// Several rows may share a type, which is how aliases are added. Names must stay ASCII, because
// detectionNameMatches() compares lengths before it folds case.
const DetectionName kDetectionNames[] = {
    {"Google Chrome", RnBrowserChrome},
    {"Chromium", RnBrowserChrome},
    {"Chromium Web Browser", RnBrowserChrome},
    {"Microsoft Edge", RnBrowserEdge},
    {"Brave", RnBrowserBrave},
    {"Brave Web Browser", RnBrowserBrave},
    {"brave-browser", RnBrowserBrave},
    {"Opera", RnBrowserOpera},
    {"Firefox", RnBrowserFirefox},
};

// Exact and case-sensitive, so callers pass the table's spelling and not the program's own. The
// answer -1 cannot clash with a browser, as the types start at 0.
int typeOfDetectionName(const QString &name)
{
    for (const DetectionName &d : kDetectionNames)
        if (name == QLatin1String(d.name))
            return d.type;
    return -1;
}

// The reverse lookup: RnBrowserBrave gives "Brave", "Brave Web Browser" and "brave-browser".
// resetValue() uses it both to build the wanted list and to strike out a browser that was found.
QStringList detectionNamesOf(int type)
{
    QStringList names;
    for (const DetectionName &d : kDetectionNames)
        if (d.type == type)
            names << QString::fromLatin1(d.name);
    return names;
}

// programLower: programName in lower case, made once for all wanted names.
bool detectionNameMatches(const QString &wanted, const QString &programName, const QString &programLower)
{
    // Firefox is matched as a part of the name, so "Firefox ESR" counts, but case matters and an
    // executable called "firefox" does not. The other names must match whole in any case: "google
    // chrome" counts, "Google Chrome Beta" does not.
    if (wanted == QLatin1String("Firefox"))
        return programName.contains(wanted, Qt::CaseSensitive);
    // The wanted names are ASCII: lower case keeps their length.
    return wanted.size() == programLower.size() && wanted.toLower() == programLower;
}

// 64 MiB, or 67,108,864 bytes. The limit exists because the file is read into memory whole before
// parsing.
constexpr qint64 kMaxPreferencesSize = 64ll << 20;

// Whether a preferences file records a MAC for the extension id under
// protection.macs.extensions.<member>: the browsers keep one member per
// installed extension, named by its id. A missing file answers false; a
// damaged or foreign one is logged and answers false.
bool preferencesRecordExtension(const QString &path, const QString &id, const QString &member)
{
    QByteArray bytes;
    const KmFileRead::Status status = KmFileRead::readFile(path, kMaxPreferencesSize, &bytes);
    if (status == KmFileRead::Status::Missing)
        return false;
    if (status != KmFileRead::Status::Read) {
        IKmLogConfig::Printf("Cannot read browser preferences %s: %s", qUtf8Printable(path),
                             KmFileRead::statusText(status));
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        IKmLogConfig::Printf("Damaged browser preferences %s: %s", qUtf8Printable(path),
                             error.error != QJsonParseError::NoError ? qUtf8Printable(error.errorString())
                                                                     : "not an object");
        return false;
    }
    QJsonValue node = doc.object();
    for (const QString &key : {QStringLiteral("protection"), QStringLiteral("macs"), QStringLiteral("extensions"), member}) {
        const QJsonValue next = node.toObject().value(key);
        if (next.isUndefined())
            return false;
        if (!next.isObject()) {
            IKmLogConfig::Printf("Foreign browser preferences %s: \"%s\" is not an object", qUtf8Printable(path),
                                 qUtf8Printable(key));
            return false;
        }
        node = next;
    }
    // Ids compare whole: an empty or partial member name never counts.
    return node.toObject().contains(id);
}

// A profile keeps its protected values in "Secure Preferences" where the
// browser splits them off, else in "Preferences" (Chromium on Linux).
bool profileRecordsExtension(const QString &profileFolder, const QString &id, const QString &member)
{
    // Answers before a file is opened, so an unset id cannot match a member with an empty name.
    if (id.isEmpty())
        return false;
    const QDir profile(profileFolder);
    // One file with the id is enough; "Preferences" is read only when "Secure Preferences" is
    // missing or does not record it.
    for (const QString &name : {QStringLiteral("Secure Preferences"), QStringLiteral("Preferences")})
        if (preferencesRecordExtension(profile.filePath(name), id, member))
            return true;
    return false;
}

// The Chromium test over configuration folders: each profile folder in name
// order, the first that records the id answers true.
bool chromiumExtensionInstalled(const QStringList &configFolders, const QString &id)
{
    for (const QString &config : configFolders) {
        const QDir dir(config);
        // The empty path needs its own test, because QDir takes it as the current directory, which
        // exists.
        if (config.isEmpty() || !dir.exists())
            continue;
        // Every visible subfolder is tried, not just "Default" or "Profile 1". Folders that are no
        // profiles drop out by having no preferences file.
        const QStringList profiles = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &profile : profiles)
            if (profileRecordsExtension(dir.filePath(profile), id, QStringLiteral("settings")))
                return true;
    }
    return false;
}

// Call it straight after the failed system call, since later calls may overwrite errno.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The target of a symbolic link as written, or a null string when path is
// no link.
QString linkText(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(native.constData(), buffer.data(), size_t(buffer.size()));
    // readlink() cuts a long target without an error, so a full buffer may hold only part of it
    // and counts as no link. The longest accepted target is 4095 bytes.
    if (n < 0 || n >= buffer.size())
        return QString();
    return QFile::decodeName(buffer.left(int(n)));
}

// Puts a link to the manifest in place of the entry, in one step: a new link
// beside it is renamed over it.
bool writeHostLink(const QString &folder, const QString &entryPath, const QString &manifestPath, QString *error)
{
    // The folder may be missing, for instance when the browser has never used it; mkpath() creates
    // the parents too.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("cannot create the folder");
        return false;
    }
    // The temporary link lies in the target folder because rename() cannot cross file systems. The
    // process id and eight hex digits keep concurrent writers apart: process 4711 with random
    // value 48879 ends in ".4711.0000beef".
    const QString temp = QDir(folder).filePath(QStringLiteral(".%1.%2.%3")
                                                   .arg(RnBrowserItemMgr::hostEntryName())
                                                   .arg(::getpid())
                                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    const QByteArray tempNative = QFile::encodeName(temp);
    // symlink() fails on an existing name instead of overwriting it, and it does not check that
    // the manifest exists.
    if (::symlink(QFile::encodeName(manifestPath).constData(), tempNative.constData()) != 0) {
        *error = errnoText();
        return false;
    }
    // rename() replaces a file or link but fails on a folder of that name. The error text is taken
    // before unlink(), which could change errno, and the temporary link is removed so that
    // failures leave nothing behind.
    if (::rename(tempNative.constData(), QFile::encodeName(entryPath).constData()) != 0) {
        *error = errnoText();
        ::unlink(tempNative.constData());
        return false;
    }
    return true;
}

// The log texts of one check: begin and end frame it, has or none tells what was found, and failed
// is put before the path and error of an unsuccessful write.
struct HostLogLines
{
    QByteArray begin, has, none, failed, end;
};

// Three cases: a correct link is left untouched, a wrong entry is replaced and a missing one is
// created. Both of the first two log the "has" line, so that line does not mean that nothing was
// written.
void checkHostEntry(const QString &hostFolder, const QString &manifestPath, const HostLogLines &log)
{
    // Printed through "%s" because the text may contain a folder path, where a percent sign would
    // be read as a format.
    IKmLogConfig::Printf("%s", log.begin.constData());
    const QString entry = QDir(hostFolder).filePath(RnBrowserItemMgr::hostEntryName());
    const QFileInfo info(entry);
    // exists() follows links and is false for one whose target is gone; isSymLink() makes such a
    // link count as present.
    const bool present = info.exists() || info.isSymLink();
    QString error;
    // Starts as true so that a link that is already right is not reported as a failed write.
    bool written = true;
    if (present) {
        // Right only as a link to exactly this manifest; a plain file or
        // another target is replaced.
        if (!info.isSymLink() || linkText(entry) != manifestPath)
            written = writeHostLink(hostFolder, entry, manifestPath, &error);
        IKmLogConfig::Printf("%s", log.has.constData());
    } else {
        IKmLogConfig::Printf("%s", log.none.constData());
        written = writeHostLink(hostFolder, entry, manifestPath, &error);
    }
    // A failure is only logged, so the remaining browsers still get their entries.
    if (!written)
        IKmLogConfig::Printf("%s %s: %s", log.failed.constData(), qUtf8Printable(entry), qUtf8Printable(error));
    IKmLogConfig::Printf("%s", log.end.constData());
}

} // namespace

// Built on the first call and destroyed at program exit; callers must not delete it.
RnBrowserItemMgr *RnBrowserItemMgr::instance()
{
    static RnBrowserItemMgr mgr;
    return &mgr;
}

RnBrowserItemMgr::RnBrowserItemMgr(QObject *parent) : QObject(parent) {}

// The items have no QObject parent, so nothing but the list would free them.
RnBrowserItemMgr::~RnBrowserItemMgr()
{
    clearItems();
}

void RnBrowserItemMgr::resetValue()
{
    ++m_detection;
    IKmLogConfig::Printf("Start check Extension");
    const bool chromeRunning = RnProductInfo::chromeRunning();
    applyDetection(chromeRunning, installedBrowserNames(wantedNames(chromeRunning)));
}

void RnBrowserItemMgr::resetValueInBackground()
{
    const quint64 detection = ++m_detection;
    IKmLogConfig::Printf("Start check Extension");
    const bool chromeRunning = RnProductInfo::chromeRunning();
    const QStringList wanted = wantedNames(chromeRunning);
    // The answer goes through the application, which waits for the pool's
    // threads before it ends; the manager may be gone by then.
    QPointer<RnBrowserItemMgr> self(this);
    QThreadPool::globalInstance()->start([self, chromeRunning, wanted, detection] {
        const QStringList found = installedBrowserNames(wanted);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, chromeRunning, found, detection] {
                // A detection started since then has the newer answer.
                if (self && detection == self->m_detection)
                    self->applyDetection(chromeRunning, found);
            },
            Qt::QueuedConnection);
    });
}

QStringList RnBrowserItemMgr::wantedNames(bool chromeRunning)
{
    QStringList wanted;
    if (!chromeRunning)
        wanted << detectionNamesOf(RnBrowserChrome);
    for (int type : {RnBrowserEdge, RnBrowserBrave, RnBrowserOpera, RnBrowserFirefox})
        wanted << detectionNamesOf(type);
    return wanted;
}

QStringList RnBrowserItemMgr::installedBrowserNames(QStringList wanted)
{
    QStringList found;
    if (wanted.isEmpty())
        return found;
    foreachInstallApp([&found, &wanted](const QString &programName) {
        const QString programLower = programName.toLower();
        for (int i = 0; i < wanted.size(); ++i) {
            const QString name = wanted.at(i);
            if (!detectionNameMatches(name, programName, programLower))
                continue;
            found << name;
            // Each browser is found once, whichever of its names matched.
            const QStringList sameBrowser = detectionNamesOf(typeOfDetectionName(name));
            wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                        [&](const QString &w) { return sameBrowser.contains(w); }),
                         wanted.end());
            i = -1;
        }
        return wanted.isEmpty();
    });
    return found;
}

void RnBrowserItemMgr::applyDetection(bool chromeRunning, const QStringList &found)
{
    clearItems();
    if (chromeRunning)
        addBrowserItem(QStringLiteral("Google Chrome"));
    for (const QString &name : found) {
        IKmLogConfig::Printf("Has Install BrowserApp %s", qUtf8Printable(name));
        addBrowserItem(name);
    }
    sortItems();
    registerNativeHosts();
    IKmLogConfig::Printf("End check Extension");
}

// Sources are listed one at a time and only when reached, so an early true from the predicate also
// spares reading the later ones. Empty names are not passed on.
void RnBrowserItemMgr::foreachInstallApp(const std::function<bool(const QString &)> &predicate)
{
    KmPlatform::KmBrowserPlaces &places = KmPlatform::browserPlaces();
    const QList<KmPlatform::KmProgramSource> sources = places.installedProgramSources();
    for (const KmPlatform::KmProgramSource &source : sources) {
        const QStringList names = places.installedProgramNames(source);
        for (const QString &name : names)
            if (!name.isEmpty() && predicate(name))
                return;
    }
}

RnBrowserItem *RnBrowserItemMgr::itemAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.at(index);
}

// Returns the first item of the type, which is the one sortItems() keeps; null when the browser
// was not detected.
RnBrowserItem *RnBrowserItemMgr::itemForType(int type) const
{
    for (RnBrowserItem *item : m_items)
        if (item->browserType() == type)
            return item;
    return nullptr;
}

bool RnBrowserItemMgr::allInstalled() const
{
    for (const RnBrowserItem *item : m_items)
        if (!item->isInstalled())
            return false;
    return true;
}

void RnBrowserItemMgr::clearItems()
{
    // The list is emptied before the items are deleted, so code that runs during their destruction
    // finds no dangling pointers in it.
    const QList<RnBrowserItem *> items = std::exchange(m_items, {});
    qDeleteAll(items);
}

// Repeats only the extension tests on the existing items: no browser is added or removed, no host
// is registered, and item pointers stay valid.
void RnBrowserItemMgr::refreshInstalledStates()
{
    for (RnBrowserItem *item : std::as_const(m_items))
        item->setInstalled(isExtensionInstalled(item->browserType()));
}

void RnBrowserItemMgr::addBrowserItem(const QString &detectionName)
{
    const int type = typeOfDetectionName(detectionName);
    if (type < 0)
        return;
    // The extension test reads the profiles right here. Duplicates are not checked: a second call
    // for the same type adds a second item, which stays until sortItems() runs.
    appendItem(new RnBrowserItem(type, isExtensionInstalled(type)));
}

// Rebuilds the list in display order, which differs from the enum's numbering. From Opera, Chrome,
// Opera it makes Chrome, Opera and deletes the second Opera. An item whose type is not among the
// five is deleted as well.
void RnBrowserItemMgr::sortItems()
{
    QList<RnBrowserItem *> sorted;
    for (int type : {RnBrowserChrome, RnBrowserEdge, RnBrowserFirefox, RnBrowserOpera, RnBrowserBrave})
        if (RnBrowserItem *item = itemForType(type))
            sorted << item;
    // Items beyond the first of each type leave the list; the manager owns them.
    for (RnBrowserItem *item : std::as_const(m_items))
        if (!sorted.contains(item))
            delete item;
    m_items = sorted;
}

void RnBrowserItemMgr::appendItem(RnBrowserItem *item)
{
    // The same pointer twice in the list would be deleted twice by clearItems().
    if (!item || m_items.contains(item))
        return;
    // Detaches the item from a former parent, which would otherwise delete it too; the list
    // becomes its sole owner.
    item->setParent(nullptr);
    m_items << item;
}

// An item without the extension counts as unconnected too, since isConnected() requires both. An
// empty list answers false.
bool RnBrowserItemMgr::hasUnconnectedItem() const
{
    for (const RnBrowserItem *item : m_items)
        if (!item->isConnected())
            return true;
    return false;
}

// A browser that is not in the list answers false: not detected is not the same as unconnected.
bool RnBrowserItemMgr::isExtensionUnconnected(int type) const
{
    const RnBrowserItem *item = itemForType(type);
    return item && !item->isConnected();
}

// Gives the flag stored by the last test without touching the disk, unlike isExtensionInstalled(),
// which reads the profiles anew.
bool RnBrowserItemMgr::installedFlagFor(int type) const
{
    const RnBrowserItem *item = itemForType(type);
    return item && item->isInstalled();
}

bool RnBrowserItemMgr::isExtensionInstalled(int type)
{
    switch (type) {
    case RnBrowserChrome: return isChromeExtensionInstalled();
    case RnBrowserEdge: return isEdgeExtensionInstalled();
    case RnBrowserOpera: return isOperaExtensionInstalled();
    case RnBrowserBrave: return isBraveExtensionInstalled();
    case RnBrowserFirefox: return isFirefoxExtensionInstalled();
    default: return false;
    }
}

// Chromium counts as Chrome, so both configuration folders are searched for the same id and a hit
// in either is enough.
bool RnBrowserItemMgr::isChromeExtensionInstalled()
{
    KmPlatform::KmBrowserPlaces &places = KmPlatform::browserPlaces();
    return chromiumExtensionInstalled({places.configFolder(KmBrowser::Chrome), places.configFolder(KmBrowser::Chromium)},
                                      RnProductInfo::chromeExtensionId());
}

bool RnBrowserItemMgr::isEdgeExtensionInstalled()
{
    return chromiumExtensionInstalled({KmPlatform::browserPlaces().configFolder(KmBrowser::Edge)},
                                      RnProductInfo::edgeExtensionId());
}

bool RnBrowserItemMgr::isBraveExtensionInstalled()
{
    return chromiumExtensionInstalled({KmPlatform::browserPlaces().configFolder(KmBrowser::Brave)},
                                      RnProductInfo::braveExtensionId());
}

bool RnBrowserItemMgr::isOperaExtensionInstalled()
{
    // Each edition's "Default" profile, then the edition folder itself,
    // which is the profile of Opera's own layout.
    const QString id = RnProductInfo::operaExtensionId();
    // Opera's ids are looked up under this member, where the other Chromium browsers are tested
    // under "settings".
    const QString member = QStringLiteral("opsettings");
    const QStringList editions = KmPlatform::browserPlaces().operaEditionFolders();
    for (const QString &edition : editions) {
        if (profileRecordsExtension(QDir(edition).filePath(QStringLiteral("Default")), id, member))
            return true;
        if (profileRecordsExtension(edition, id, member))
            return true;
    }
    return false;
}

QString RnBrowserItemMgr::firefoxExtensionsDir()
{
    const QString profiles = KmPlatform::browserPlaces().firefoxProfilesFolder();
    if (profiles.isEmpty() || !QFileInfo(profiles).isDir())
        return QString();
    const RnFolderMgr folder(QDir::toNativeSeparators(profiles));
    // Firefox commonly names its profile folders like "x.default-release" and "x.default". Asking
    // for "release" first prefers the former; "default" is the fallback. Only the one profile
    // chosen here is tested.
    QString profile = folder.findEntryContaining(QStringLiteral("release"));
    if (profile.isEmpty())
        profile = folder.findEntryContaining(QStringLiteral("default"));
    if (profile.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QDir(profile).filePath(QStringLiteral("extensions")));
}

bool RnBrowserItemMgr::isFirefoxExtensionInstalled()
{
    const QString extensions = firefoxExtensionsDir();
    const QString id = RnProductInfo::firefoxExtensionId();
    if (extensions.isEmpty() || !QFileInfo(extensions).isDir() || id.isEmpty())
        return false;
    const RnFolderMgr folder(extensions);
    // Only staged for installation: not installed yet.
    if (folder.hasSubFolder(QDir(QStringLiteral("staged")).filePath(id)))
        return false;
    // Firefox stores an installed extension as a packed file named by its id. The staged test
    // above decides first, even when this file exists.
    return folder.containsFile(id + QStringLiteral(".xpi"));
}

QString RnBrowserItemMgr::applicationFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

// The Chromium browsers share one manifest. Firefox needs its own, because it names the permitted
// extensions by id under a different key than the origins Chromium expects.
QString RnBrowserItemMgr::hostManifestPath(int type)
{
    const QString folder = applicationFolder();
    switch (type) {
    case RnBrowserChrome:
    case RnBrowserEdge:
    case RnBrowserOpera:
    case RnBrowserBrave: return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("RnChromeHost.json")));
    case RnBrowserFirefox:
        return QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("RnChromeHost_Firefox.json")));
    default: return folder;
    }
}

QString RnBrowserItemMgr::hostEntryName()
{
    return QString::fromLatin1(kHostName) + QStringLiteral(".json");
}

void RnBrowserItemMgr::checkHostConfig(const QString &hostFolder, const QString &manifestPath)
{
    const QByteArray folder = hostFolder.toUtf8();
    // The texts fill HostLogLines by position, so they must keep its order: begin, has, none,
    // failed, end.
    checkHostEntry(hostFolder, manifestPath,
                   {"[Check " + folder + " Begin]", "Has config", "No config,Setting Cfg now", "Setting Cfg failed",
                    "[Check " + folder + " End]"});
}

void RnBrowserItemMgr::checkChromeHostConfig(const QString &hostFolder, const QString &manifestPath)
{
    checkHostEntry(hostFolder, manifestPath,
                   {"[Check Chrome Cfg Begin]", "Chrome Has config", "Chrome NO config, Setting config in now!",
                    "Chrome Setting config failed", "[Check Chrome Cfg End]"});
}

// Reads the current list only, so it has to follow detection and sorting; browsers not in the list
// get no entry.
void RnBrowserItemMgr::registerNativeHosts()
{
    KmPlatform::KmBrowserPlaces &places = KmPlatform::browserPlaces();
    for (const RnBrowserItem *item : std::as_const(m_items)) {
        switch (item->browserType()) {
        case RnBrowserChrome: {
            const QString manifest = hostManifestPath(RnBrowserChrome);
            // The Chrome item stands for Chromium as well, and it does not tell which of the two
            // was found, so both folders get the link.
            checkChromeHostConfig(places.nativeMessagingFolder(KmBrowser::Chrome), manifest);
            checkChromeHostConfig(places.nativeMessagingFolder(KmBrowser::Chromium), manifest);
            break;
        }
        case RnBrowserEdge: checkEdgeHostConfig(); break;
        case RnBrowserOpera: checkOperaHostConfig(); break;
        case RnBrowserBrave: checkBraveHostConfig(); break;
        case RnBrowserFirefox: checkFirefoxHostConfig(); break;
        default: break;
        }
    }
}

void RnBrowserItemMgr::checkEdgeHostConfig()
{
    checkHostConfig(KmPlatform::browserPlaces().nativeMessagingFolder(KmBrowser::Edge), hostManifestPath(RnBrowserEdge));
}

void RnBrowserItemMgr::checkOperaHostConfig()
{
    checkHostConfig(KmPlatform::browserPlaces().nativeMessagingFolder(KmBrowser::Opera),
                    hostManifestPath(RnBrowserOpera));
}

void RnBrowserItemMgr::checkBraveHostConfig()
{
    checkHostConfig(KmPlatform::browserPlaces().nativeMessagingFolder(KmBrowser::Brave),
                    hostManifestPath(RnBrowserBrave));
}

void RnBrowserItemMgr::checkFirefoxHostConfig()
{
    // Both of Mozilla's user keys are one folder here: the second check finds
    // the entry the first made.
    const QString folder = KmPlatform::browserPlaces().nativeMessagingFolder(KmBrowser::Firefox);
    const QString manifest = hostManifestPath(RnBrowserFirefox);
    checkHostConfig(folder, manifest);
    // After a successful first check this one only logs that the entry is there; after a failed
    // one it tries the write again.
    checkHostConfig(folder, manifest);
}
