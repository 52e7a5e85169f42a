#include "linux/KmLinuxBrowserPlaces.h"

#include "KmFileRead.h"
#include "KmSystemFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

QString homeFolder()
{
    return QDir::homePath();
}

// An XDG base folder: the variable when it holds an absolute path, else the
// default below the home folder.
QString xdgHome(const char *variable, const char *fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir(homeFolder()).filePath(QString::fromLatin1(fallback));
}

QString configHome()
{
    return xdgHome("XDG_CONFIG_HOME", ".config");
}

QString dataHome()
{
    return xdgHome("XDG_DATA_HOME", ".local/share");
}

QString underSystemRoot(const char *path)
{
    return QDir::cleanPath(QDir(systemRoot()).filePath(QString::fromLatin1(path)));
}

// The defaults apply only when the variable has no absolute entry. Folders from the variable are
// used as given; only the defaults move with the system root.
QStringList dataDirs()
{
    QStringList dirs;
    const QString value = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString &dir : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dirs << QDir::cleanPath(dir);
    if (dirs.isEmpty())
        dirs << underSystemRoot("usr/local/share") << underSystemRoot("usr/share");
    return dirs;
}

QStringList programSearchPath()
{
    // Tests whether the variable is set, not whether it has content: an empty KM_PROGRAM_PATH
    // replaces PATH and gives no folders.
    const char *variable = qEnvironmentVariableIsSet("KM_PROGRAM_PATH") ? "KM_PROGRAM_PATH" : "PATH";
    const QString value = qEnvironmentVariable(variable);
    QStringList dirs;
    for (const QString &dir : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) // a relative entry would depend on the current folder
            dirs << QDir::cleanPath(dir);
    return dirs;
}

// Resolves the escapes of desktop files in one pass, so "a\sb" becomes "a b". An unknown escape
// keeps just the character after the backslash.
QString unescapeDesktopValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept, which also keeps the read
        // of the next character in range.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += next; break;
        }
    }
    return out;
}

QStringList desktopEntryNames(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    QStringList names;
    for (const QString &path : files) {
        QByteArray bytes;
        if (KmFileRead::readFile(path, KmFileRead::EntryLimit, &bytes) != KmFileRead::Status::Read)
            continue;
        const QString name = KmLinuxBrowserPlaces::desktopEntryName(bytes);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// The folder's visible regular files (links by their target) that the user
// may run, by name; each is looked up relative to the open folder.
QStringList executableNames(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    // The descriptor belongs to the directory stream; closedir releases it, so it must not be
    // closed separately.
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.')
            continue;
        struct stat info;
        // With flags 0 links are followed, so a link to a program counts while a dangling link or
        // one to a folder is dropped. The mode test is needed because folders usually carry the
        // execute bit too.
        if (::fstatat(fd, name, &info, 0) != 0 || !S_ISREG(info.st_mode) || ::faccessat(fd, name, X_OK, 0) != 0)
            continue;
        names << QFile::decodeName(name);
    }
    ::closedir(dir);
    names.sort();
    return names;
}

// The same folder reached through a link (/bin and /usr/bin) is one folder.
QString folderIdentity(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has no canonical path; its own text then serves as its
    // identity.
    return canonical.isEmpty() ? folder : canonical;
}

} // namespace

// Gives an empty result when the entry has no name or is marked Hidden, so callers skip both
// alike.
QString KmLinuxBrowserPlaces::desktopEntryName(const QByteArray &contents)
{
    bool inEntry = false;
    QString name;
    bool hidden = false;
    const QList<QByteArray> lines = contents.split('\n');
    for (const QByteArray &raw : lines) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (inEntry)
                break; // only the first [Desktop Entry] group counts
            // Groups before the entry are passed over, as inEntry stays false for them.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // The key must match exactly, so translated names such as Name[de] are ignored. The first
        // nonempty Name wins.
        if (key == QLatin1String("Name") && name.isEmpty())
            name = unescapeDesktopValue(value);
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    return hidden ? QString() : name;
}

// The order is the user's entries, the shared ones, Flatpak exports, then the search path. Folders
// are listed whether or not they exist; installedProgramNames returns nothing for a missing one.
QList<KmProgramSource> KmLinuxBrowserPlaces::installedProgramSources()
{
    QStringList entryFolders;
    entryFolders << QDir(dataHome()).filePath(QStringLiteral("applications"));
    for (const QString &dir : dataDirs())
        entryFolders << QDir(dir).filePath(QStringLiteral("applications"));
    entryFolders << QDir(dataHome()).filePath(QStringLiteral("flatpak/exports/share/applications"))
                 << underSystemRoot("var/lib/flatpak/exports/share/applications");

    QList<KmProgramSource> sources;
    QStringList seen;
    for (const QString &folder : entryFolders) {
        const QString identity = folderIdentity(folder);
        // The first path to a folder wins. With /usr/bin before /bin and /bin a link to it, only
        // /usr/bin is kept.
        if (seen.contains(identity))
            continue;
        seen << identity;
        sources.append({KmProgramSource::DesktopEntries, folder});
    }
    // Cleared so that a folder may appear once for each kind.
    seen.clear();
    for (const QString &folder : programSearchPath()) {
        const QString identity = folderIdentity(folder);
        if (seen.contains(identity))
            continue;
        seen << identity;
        sources.append({KmProgramSource::Executables, folder});
    }
    return sources;
}

QStringList KmLinuxBrowserPlaces::installedProgramNames(const KmProgramSource &source)
{
    if (!QFileInfo(source.folder).isDir())
        return {};
    return source.kind == KmProgramSource::DesktopEntries ? desktopEntryNames(source.folder)
                                                          : executableNames(source.folder);
}

QString KmLinuxBrowserPlaces::configFolder(KmBrowser browser)
{
    const QDir config(configHome());
    switch (browser) {
    case KmBrowser::Chrome: return config.filePath(QStringLiteral("google-chrome"));
    case KmBrowser::Chromium: return config.filePath(QStringLiteral("chromium"));
    case KmBrowser::Edge: return config.filePath(QStringLiteral("microsoft-edge"));
    case KmBrowser::Brave: return config.filePath(QStringLiteral("BraveSoftware/Brave-Browser"));
    case KmBrowser::Opera: return config.filePath(QStringLiteral("opera"));
    // Firefox has no folder here and gives an empty string; its profiles come from
    // firefoxProfilesFolder.
    case KmBrowser::Firefox: break;
    }
    return QString();
}

// Returns only folders that exist, sorted by name, whereas configFolder names the Opera folder
// regardless. "opera-beta" matches, "Opera" does not.
QStringList KmLinuxBrowserPlaces::operaEditionFolders()
{
    const QDir config(configHome());
    QStringList folders;
    const QStringList names = config.entryList({QStringLiteral("opera"), QStringLiteral("opera-*")},
                                               QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::Name);
    for (const QString &name : names)
        folders << config.filePath(name);
    return folders;
}

QString KmLinuxBrowserPlaces::firefoxProfilesFolder()
{
    return QDir(homeFolder()).filePath(QStringLiteral(".mozilla/firefox"));
}

QString KmLinuxBrowserPlaces::nativeMessagingFolder(KmBrowser browser)
{
    // Must be handled before the general case: configFolder is empty for Firefox, and a QDir on an
    // empty path means the current folder.
    if (browser == KmBrowser::Firefox)
        return QDir(homeFolder()).filePath(QStringLiteral(".mozilla/native-messaging-hosts"));
    return QDir(configFolder(browser)).filePath(QStringLiteral("NativeMessagingHosts"));
}

} // namespace KmPlatform
