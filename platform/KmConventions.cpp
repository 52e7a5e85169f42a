#include "KmConventions.h"

#include "KmSystemFolders.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <unistd.h>

namespace KmPlatform {

namespace {

// Console programs. Windows: the command prompt and the terminal. Linux: the
// executables of Debian's terminal emulators (the names the process's program
// file has, so a launcher that is a symlink or a wrapper script needs its
// target's name).
const char *const kConsolePrograms[] = {
    "cmd.exe", "OpenConsole.exe", "WindowsTerminal.exe",
    // X terminal and its wrappers
    "xterm", "uxterm", "koi8rxterm", "lxterm",
    // desktops' own terminals
    "gnome-terminal", "gnome-terminal-server", "kgx", "konsole", "yakuake", "xfce4-terminal", "mate-terminal",
    "lxterminal", "qterminal", "deepin-terminal", "io.elementary.terminal",
    // other terminals packaged by Debian (terminator and guake are scripts)
    "terminator", "tilix", "guake", "tilda", "sakura", "terminology", "kitty", "alacritty", "foot", "stterm",
    "urxvt", "urxvtd", "rxvt-unicode", "Eterm", "mlterm", "roxterm", "termit", "zutty", "cool-retro-term",
    // common elsewhere
    "wezterm-gui", "ptyxis",
};

// Interpreters by file name; a versioned name ("python3.11", "perl5.36.0",
// "ruby3.1") counts as its family.
const char *const kVersionedInterpreters[] = {"python", "perl", "ruby"};
const char *const kInterpreters[] = {"sh", "bash", "dash", "node", "nodejs"};

QString fileNameOf(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

QStringList installFolderMarkers()
{
    const QString sep = QDir::separator();
    QStringList markers;
    for (const char *name : {"Program Files", "Program Files (x86)", "AppData\\Local",
                             "SteamLibrary", "Riot Games", "League of Legends"})
        markers << QDir::toNativeSeparators(QString::fromLatin1(name).replace(QLatin1Char('\\'), QLatin1Char('/')))
                       + sep;
    markers << QStringLiteral("/opt/");
    return markers;
}

QStringList consoleProgramNames()
{
    QStringList names;
    for (const char *name : kConsolePrograms)
        names << QString::fromLatin1(name);
    return names;
}

bool isConsoleProgram(const QString &path)
{
    static const QSet<QString> names = [] {
        const QStringList list = consoleProgramNames();
        return QSet<QString>(list.begin(), list.end());
    }();
    return names.contains(fileNameOf(path));
}

bool isScriptInterpreter(const QString &path)
{
    // Called for every process of every scan: no allocation.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QStringView name = QStringView(path).mid(cut + 1);
    for (const char *n : kInterpreters)
        if (name == QLatin1String(n))
            return true;
    qsizetype end = name.size();
    while (end > 0 && (name.at(end - 1).isDigit() || name.at(end - 1) == QLatin1Char('.')))
        --end;
    const QStringView family = name.left(end);
    for (const char *n : kVersionedInterpreters)
        if (family == QLatin1String(n))
            return true;
    return false;
}

bool isDynamicLoader(const QString &path)
{
    // Called for every process of every scan: no allocation.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QStringView name = QStringView(path).mid(cut + 1);
    if (name == QLatin1String("ld.so"))
        return true;
    return name.startsWith(QLatin1String("ld-")) && name.contains(QLatin1String(".so"));
}

qsizetype dynamicLoaderProgramIndex(const QStringList &arguments)
{
    static const QSet<QString> withValue = {
        QStringLiteral("--library-path"), QStringLiteral("--inhibit-rpath"), QStringLiteral("--audit"),
        QStringLiteral("--preload"),      QStringLiteral("--argv0"),         QStringLiteral("--glibc-hwcaps-prepend"),
        QStringLiteral("--glibc-hwcaps-mask")};
    static const QSet<QString> flags = {QStringLiteral("--inhibit-cache")};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--"))
            return i + 1 < arguments.size() ? i + 1 : -1;
        if (!arg.startsWith(QLatin1Char('-')))
            return i;
        if (withValue.contains(arg))
            ++i;
        else if (!flags.contains(arg) && !withValue.contains(arg.section(QLatin1Char('='), 0, 0)))
            return -1; // --list, --verify, --help and what is not known
    }
    return -1;
}

QStringList browserProgramNames(const QString &listedName)
{
    // Listed name -> its Linux programs' other names.
    static const QHash<QString, QStringList> linuxNames = {
        {QStringLiteral("firefox"), {QStringLiteral("firefox-esr")}},
        {QStringLiteral("chrome"), {QStringLiteral("chromium")}},
    };
    const QString name = listedName.toLower();
    return QStringList{name} + linuxNames.value(name);
}

bool isWaylandSession()
{
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

QByteArray qtPlatformForSession(int argc, const char *const *argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QByteArray();
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return QByteArray();
    if (!isWaylandSession() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return QByteArray();
    // Wayland stays the fall-back when the X display does not answer.
    return QByteArrayLiteral("xcb;wayland");
}

namespace {

// Each name in /usr/bin and /app/bin, and the scripts, below the system root.
QStringList toolPaths(std::initializer_list<const char *> names, std::initializer_list<const char *> scripts)
{
    const QDir root(systemRoot());
    QStringList paths;
    for (const char *folder : {"usr/bin", "app/bin"})
        for (const char *name : names)
            paths << QDir::cleanPath(root.filePath(QLatin1String(folder) + QLatin1Char('/') + QLatin1String(name)));
    for (const char *script : scripts)
        paths << QDir::cleanPath(root.filePath(QLatin1String(script)));
    return paths;
}

} // namespace

QStringList systemMonitorPaths()
{
    // ksysguard: Debian up to 11; plasma-systemmonitor took its place.
    return toolPaths({"gnome-system-monitor", "plasma-systemmonitor", "ksysguard", "xfce4-taskmanager", "lxtask",
                      "mate-system-monitor"},
                     {});
}

QStringList systemSettingsPaths()
{
    // systemsettings5 is a link to systemsettings in Debian 12 and the program
    // itself before; cinnamon-settings is a Python script that goes on as
    // cinnamon-settings.py.
    return toolPaths({"gnome-control-center", "systemsettings", "systemsettings5", "xfce4-settings-manager",
                      "mate-control-center", "cinnamon-settings", "lxqt-config"},
                     {"usr/share/cinnamon/cinnamon-settings/cinnamon-settings.py"});
}

bool isSystemMonitor(const QString &path)
{
    static const QStringList list = systemMonitorPaths();
    static const QSet<QString> paths(list.begin(), list.end());
    return paths.contains(path);
}

bool isSystemSettings(const QString &path)
{
    static const QStringList list = systemSettingsPaths();
    static const QSet<QString> paths(list.begin(), list.end());
    return paths.contains(path);
}

qint32 currentProcessId()
{
    return qint32(::getpid());
}

} // namespace KmPlatform
