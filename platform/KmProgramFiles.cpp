/*
 * Decides which files count as programs and finds the desktop entry that starts a given program.
 * readDesktopEntry parses one entry and passes its Exec value to programOfExec, which splits it
 * into words, skips env and rejects launchers, leaving a canonical program path.
 * desktopEntryForProgram looks such paths up in a shared index of the entry folders, guarded by a
 * mutex and rebuilt when the folders' signature differs. Both sides of that lookup go through
 * canonicalProgramPath, so a link and its target meet at one key.
 */
#include "KmProgramFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace KmPlatform {

namespace {

// Programs that only start other programs: a desktop entry that runs one
// of them is not taken as the program it starts.
const QSet<QString> &launcherNames()
{
    static const QSet<QString> names = {
        QStringLiteral("sh"),        QStringLiteral("bash"),      QStringLiteral("dash"),
        QStringLiteral("zsh"),       QStringLiteral("ksh"),       QStringLiteral("mksh"),
        QStringLiteral("csh"),       QStringLiteral("tcsh"),      QStringLiteral("fish"),
        QStringLiteral("busybox"),   QStringLiteral("env"),       QStringLiteral("flatpak"),
        QStringLiteral("snap"),      QStringLiteral("firejail"),  QStringLiteral("bwrap"),
        QStringLiteral("xdg-open"),  QStringLiteral("gio"),       QStringLiteral("gtk-launch"),
        QStringLiteral("gtk4-launch"), QStringLiteral("kioclient"), QStringLiteral("kioclient5"),
        QStringLiteral("kde-open"),  QStringLiteral("kde-open5"), QStringLiteral("exo-open"),
        QStringLiteral("sudo"),      QStringLiteral("pkexec"),    QStringLiteral("su"),
        QStringLiteral("nohup"),     QStringLiteral("setsid"),    QStringLiteral("nice"),
        QStringLiteral("ionice"),    QStringLiteral("systemd-run"), QStringLiteral("dbus-launch"),
        QStringLiteral("dbus-run-session"), QStringLiteral("wine"), QStringLiteral("wine64"),
        QStringLiteral("python"),    QStringLiteral("python2"),   QStringLiteral("python3"),
        QStringLiteral("perl"),      QStringLiteral("ruby"),      QStringLiteral("node"),
        QStringLiteral("java"),      QStringLiteral("mono"),      QStringLiteral("lua"),
        QStringLiteral("tclsh"),     QStringLiteral("wish"),      QStringLiteral("php")};
    return names;
}

bool isLauncher(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // python3.11, lua5.4 and the like.
    static const QRegularExpression versioned(QStringLiteral("^(python|lua|perl|ruby|php)[0-9.]*$"));
    // The name is compared without its folder and with its case. "/usr/bin/python3.11" matches
    // through the pattern, while "python3-config" does not, because only digits and dots may
    // follow the name.
    return launcherNames().contains(name) || versioned.match(name).hasMatch();
}

// The desktop-entry string escapes: \s \n \t \r \\.
QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        // An unknown escape keeps both characters, so that execWords can still apply its own
        // quoting rules to them.
        const QChar n = value.at(++i);
        if (n == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + QString(n);
    }
    return out;
}

// Splits an Exec= value into its words (quoting of the desktop-entry rules)
// and drops the field codes.
QStringList execWords(const QString &exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    // For example, "/opt/my app/run" in quotes followed by --name=%c %U gives the two words
    // /opt/my app/run and --name=. A quote does not end a word: a"b c"d becomes ab cd.
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                // Inside quotes a backslash makes the next character literal, so an escaped quote
                // does not close the quoted part.
                word += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec.at(++i);
            if (code == QLatin1Char('%'))
                word += code;
            // A field code does not start a word by itself, so a separate %U leaves nothing
            // behind; %% does start one, as it stands for a percent sign.
            inWord = inWord || code == QLatin1Char('%');
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    // A word that was only a field code is gone; so are empty leftovers.
    words.removeAll(QString());
    return words;
}

bool isAssignment(const QString &word)
{
    const int eq = word.indexOf(QLatin1Char('='));
    // FOO=/x/y is an assignment, but /opt/a=b/run is a path, because a slash comes before its
    // equals sign.
    return eq > 0 && !word.left(eq).contains(QLatin1Char('/'));
}

// Gives the canonical path of the program an Exec value starts, or an empty string when there is
// none to name. With env -u LANG FOO=1 /usr/bin/foo the loop drops -u together with LANG, then
// FOO=1, and stops at /usr/bin/foo.
QString programOfExec(const QString &exec)
{
    QStringList words = execWords(exec);
    if (!words.isEmpty() && QFileInfo(words.first()).fileName() == QLatin1String("env")) {
        words.removeFirst();
        while (!words.isEmpty()) {
            const QString w = words.first();
            if (w == QLatin1String("-u") || w == QLatin1String("--unset") || w == QLatin1String("-C")
                || w == QLatin1String("--chdir")) {
                // These options take their argument as a separate word, so two words go; otherwise
                // LANG in "-u LANG" would be taken for the program.
                words.removeFirst();
                if (!words.isEmpty())
                    words.removeFirst();
            } else if (w.startsWith(QLatin1Char('-')) || isAssignment(w)) {
                words.removeFirst();
            } else {
                break;
            }
        }
    }
    if (words.isEmpty())
        return QString();
    const QString word = words.first();
    if (isLauncher(word))
        return QString();
    QString found;
    // A relative path with a slash gives an empty result, since an entry names no folder here to
    // resolve it against.
    if (word.contains(QLatin1Char('/')))
        found = QDir::isAbsolutePath(word) ? word : QString();
    else
        found = QStandardPaths::findExecutable(word);
    const QString canonical = canonicalProgramPath(found);
    // Tested again after links are resolved, because a link with a harmless name can lead to a
    // shell or an interpreter.
    if (canonical.isEmpty() || isLauncher(canonical) || !isProgramFile(canonical))
        return QString();
    return canonical;
}

QStringList entryFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty())
        folders << desktop;
    // The first of two equal folders stays, which keeps the order of precedence; the desktop comes
    // last unless it was listed already.
    folders.removeDuplicates();
    return folders;
}

// The entries of the folders by the program they start, rebuilt when a
// folder changed.
struct EntryIndex
{
    // Guards both fields below, through rebuild and lookup.
    QMutex mutex;
    // The foldersSignature the map was built from; empty until the first build.
    QString signature;
    // Keyed by DesktopEntry::program, the canonical path.
    QHash<QString, DesktopEntry> byProgram;
};

EntryIndex &entryIndex()
{
    static EntryIndex index;
    return index;
}

// Joins each folder with its modification time in milliseconds, or "-" when it is missing:
// "/a|5000;/b|-;". Creating /b later therefore changes the text, and so does adding or removing a
// file directly in /a.
QString foldersSignature(const QStringList &folders)
{
    QString s;
    for (const QString &f : folders) {
        const QFileInfo fi(f);
        s += f + QLatin1Char('|')
             + (fi.exists() ? QString::number(fi.lastModified().toMSecsSinceEpoch()) : QStringLiteral("-"))
             + QLatin1Char(';');
    }
    return s;
}

} // namespace

bool isProgramFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    // For this suffix existence is enough; the execute bit and the contents are not looked at.
    if (fi.suffix().toLower() == QLatin1String("exe"))
        return true;
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7f escape.
    return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

QString canonicalProgramPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).canonicalFilePath();
}

QStringList programFilePatterns()
{
    return {QStringLiteral("*.desktop"), QStringLiteral("*.exe"), QStringLiteral("*.AppImage"),
            QStringLiteral("*.appimage"), QStringLiteral("*.sh"), QStringLiteral("*.run"),
            QStringLiteral("*.bin")};
}

bool isDesktopEntryFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

// Fills out only on success, so a caller's entry is unchanged when false is returned. When a key
// is repeated, its last value counts.
bool readDesktopEntry(const QString &path, DesktopEntry &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inMain = false;
    bool sawMain = false;
    QString type, name, icon, exec;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Keys of other groups are skipped, so the Exec of an additional action does not
            // replace the main one.
            inMain = line == QLatin1String("[Desktop Entry]");
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        // A translated key such as Name[de] does not equal Name and is passed over.
        const QString key = line.left(eq).trimmed();
        const QString value = unescapeValue(line.mid(eq + 1).trimmed());
        if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Name"))
            name = value;
        else if (key == QLatin1String("Icon"))
            icon = value;
        else if (key == QLatin1String("Exec"))
            exec = value;
    }
    // An entry without a Type is accepted; one with a Type other than Application is not.
    if (!sawMain || (!type.isEmpty() && type != QLatin1String("Application")) || exec.isEmpty())
        return false;
    const QString program = programOfExec(exec);
    if (program.isEmpty())
        return false;
    out.filePath = path;
    out.name = name;
    out.iconName = icon;
    out.program = program;
    return true;
}

bool desktopEntryForProgram(const QString &path, DesktopEntry &out)
{
    const QString program = canonicalProgramPath(path);
    if (program.isEmpty())
        return false;
    const QStringList folders = entryFolders();
    // Taken before the scan, so a folder that changes during the scan yields another signature at
    // the next call and the index is built again.
    const QString signature = foldersSignature(folders);
    EntryIndex &index = entryIndex();
    QMutexLocker lock(&index.mutex);
    if (signature != index.signature) {
        index.byProgram.clear();
        for (const QString &folder : folders) {
            QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                DesktopEntry entry;
                // The first entry found for a program stays, so earlier folders win over later
                // ones.
                if (readDesktopEntry(it.next(), entry) && !index.byProgram.contains(entry.program))
                    index.byProgram.insert(entry.program, entry);
            }
        }
        index.signature = signature;
    }
    const auto found = index.byProgram.constFind(program);
    if (found == index.byProgram.constEnd())
        return false;
    // Copied while the lock is held, since another thread may rebuild the map right after.
    out = *found;
    return true;
}

QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Some setups name the home folder itself as the desktop; that case ends in the same home path
    // below.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir() && QDir(desktop) != QDir::home())
        return desktop;
    return QDir::homePath();
}

} // namespace KmPlatform
