#include "KmProgramFiles.h"

#include "KmConventions.h"
#include "KmFileRead.h"

#include <QBuffer>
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
        QStringLiteral("script"),    QStringLiteral("systemd-run"), QStringLiteral("dbus-launch"),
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

// How a wrapper's words before the program it runs look.
struct WrapperRule
{
    const char *name;
    // Options that take the next word as their value.
    std::initializer_list<const char *> withValue;
    // Options with which it runs no program of its own argument.
    std::initializer_list<const char *> noProgram;
    // Words that are no option and come before the program (a duration, a
    // CPU mask).
    int leadingWords;
    // Assignments (NAME=value) come before the program.
    bool assignments;
};

// Wrappers that run the program given as an argument, in the same process
// or as their child: the program is what a desktop entry with them starts.
const WrapperRule kWrappers[] = {
    {"env", {"-u", "--unset", "-C", "--chdir", "-S", "--split-string"}, {"-S", "--split-string"}, 0, true},
    {"nice", {"-n", "--adjustment"}, {}, 0, false},
    {"ionice", {"-c", "--class", "-n", "--classdata"}, {"-p", "--pid", "-P", "--pgid", "-u", "--uid"}, 0, false},
    {"nohup", {}, {}, 0, false},
    {"setsid", {}, {}, 0, false},
    {"timeout", {"-k", "--kill-after", "-s", "--signal"}, {}, 1, false},
    {"stdbuf", {"-i", "--input", "-o", "--output", "-e", "--error"}, {}, 0, false},
    {"taskset", {}, {"-p", "--pid"}, 1, false},
    {"strace",
     {"-a", "-b", "-e", "-E", "-I", "-o", "-O", "-P", "-s", "-S", "-u", "-U", "-X"},
     {"-p", "--attach"},
     0,
     false},
    {"xargs", {"-a", "-d", "-E", "-I", "-L", "-n", "-P", "-s"}, {}, 0, false},
};

const WrapperRule *wrapperRule(const QString &name)
{
    for (const WrapperRule &rule : kWrappers)
        if (name == QLatin1String(rule.name))
            return &rule;
    return nullptr;
}

bool listed(std::initializer_list<const char *> list, const QString &word)
{
    for (const char *w : list)
        if (word == QLatin1String(w))
            return true;
    return false;
}

// The X terminal and its wrappers, which run the program after "-e".
bool isXterm(const QString &name)
{
    return name == QLatin1String("xterm") || name == QLatin1String("uxterm") || name == QLatin1String("lxterm")
           || name == QLatin1String("koi8rxterm") || name == QLatin1String("x-terminal-emulator");
}

enum class ExecOutcome { Program, NoProgram, Launcher };

// Drops the wrapper at the front of words and its own words; Launcher when
// it runs no program of its arguments (or its words are not understood).
ExecOutcome dropWrapper(const WrapperRule &rule, QStringList &words)
{
    words.removeFirst();
    int leading = rule.leadingWords;
    while (!words.isEmpty()) {
        const QString w = words.first();
        if (w == QLatin1String("--")) {
            words.removeFirst();
            while (leading-- > 0 && !words.isEmpty())
                words.removeFirst();
            break;
        }
        if (w.size() > 1 && w.startsWith(QLatin1Char('-'))) {
            const QString option = w.startsWith(QLatin1String("--")) ? w.section(QLatin1Char('='), 0, 0) : w;
            if (listed(rule.noProgram, option)
                || (!w.startsWith(QLatin1String("--")) && w.size() > 2 && listed(rule.noProgram, w.left(2))))
                return ExecOutcome::Launcher;
            words.removeFirst();
            if (listed(rule.withValue, w)) {
                if (words.isEmpty())
                    return ExecOutcome::Launcher;
                words.removeFirst();
            }
            continue;
        }
        if (rule.assignments && isAssignment(w)) {
            words.removeFirst();
            continue;
        }
        if (leading > 0) {
            --leading;
            words.removeFirst();
            continue;
        }
        break;
    }
    return words.isEmpty() ? ExecOutcome::Launcher : ExecOutcome::Program;
}

// The program an Exec= value starts, through the wrappers that run a program
// of their arguments; empty with the outcome when there is none to lock.
QString programOfExec(const QString &exec, ExecOutcome &outcome)
{
    QStringList words = execWords(exec);
    outcome = ExecOutcome::NoProgram;
    // A wrapper may wrap another: "env LANG=C nice -n 5 tool".
    for (int depth = 0; depth < 8 && !words.isEmpty(); ++depth) {
        const QString name = QFileInfo(words.first()).fileName();
        if (const WrapperRule *rule = wrapperRule(name)) {
            if (dropWrapper(*rule, words) == ExecOutcome::Launcher) {
                outcome = ExecOutcome::Launcher;
                return QString();
            }
            continue;
        }
        if (isXterm(name)) {
            const qsizetype e = words.indexOf(QStringLiteral("-e"));
            if (e < 0)
                break; // the terminal itself
            words = words.mid(e + 1);
            continue;
        }
        if (isDynamicLoader(name)) {
            const qsizetype at = dynamicLoaderProgramIndex(words.mid(1));
            // A name without a slash is looked for as a library.
            if (at < 0 || !words.at(at + 1).contains(QLatin1Char('/'))) {
                outcome = ExecOutcome::Launcher;
                return QString();
            }
            words = words.mid(at + 1);
            continue;
        }
        break;
    }
    if (words.isEmpty())
        return QString();
    const QString word = words.first();
    if (isLauncher(word) || isDynamicLoader(word)) {
        outcome = ExecOutcome::Launcher;
        return QString();
    }
    QString found;
    if (word.contains(QLatin1Char('/')))
        found = QDir::isAbsolutePath(word) ? word : QString();
    else
        found = QStandardPaths::findExecutable(word);
    const QString canonical = canonicalProgramPath(found);
    if (canonical.isEmpty() || !isProgramFile(canonical))
        return QString();
    // A link's target may be a launcher or a wrapper ("x-terminal-emulator").
    const QString target = QFileInfo(canonical).fileName();
    if (isLauncher(canonical) || wrapperRule(target) || isDynamicLoader(canonical)) {
        outcome = ExecOutcome::Launcher;
        return QString();
    }
    outcome = ExecOutcome::Program;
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

QStringList programFilesOnPath(const QStringList &names)
{
    QStringList files;
    const QStringList folders = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        for (const QString &name : names) {
            if (name.isEmpty() || name.contains(QLatin1Char('/')))
                continue;
            const QFileInfo info(QDir(folder).filePath(name));
            if (!info.isFile())
                continue;
            for (const QString &file : {info.absoluteFilePath(), info.canonicalFilePath()})
                if (!files.contains(file))
                    files.append(file);
        }
    }
    return files;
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

bool readDesktopEntry(const QString &path, DesktopEntry &out, bool *refusedLauncher)
{
    if (refusedLauncher)
        *refusedLauncher = false;
    QByteArray bytes;
    if (KmFileRead::readFile(path, KmFileRead::EntryLimit, &bytes) != KmFileRead::Status::Read)
        return false;
    QBuffer f(&bytes);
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
            inMain = line == QLatin1String("[Desktop Entry]");
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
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
    if (!sawMain || (!type.isEmpty() && type != QLatin1String("Application")) || exec.isEmpty())
        return false;
    ExecOutcome outcome;
    const QString program = programOfExec(exec, outcome);
    if (refusedLauncher)
        *refusedLauncher = outcome == ExecOutcome::Launcher;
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
