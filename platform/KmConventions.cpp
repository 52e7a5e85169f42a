#include "KmConventions.h"

#include "KmSystemFolders.h"

#include <QDir>
#include <QSet>

#include <unistd.h>

namespace KmPlatform {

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
    return {QStringLiteral("cmd.exe"), QStringLiteral("OpenConsole.exe"), QStringLiteral("WindowsTerminal.exe"),
            QStringLiteral("xterm"), QStringLiteral("uxterm"), QStringLiteral("koi8rxterm"),
            QStringLiteral("gnome-terminal"), QStringLiteral("gnome-terminal-server"),
            QStringLiteral("gnome-console"), QStringLiteral("kgx"), QStringLiteral("konsole"),
            QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"), QStringLiteral("lxterminal"),
            QStringLiteral("qterminal"), QStringLiteral("terminator"), QStringLiteral("tilix"),
            QStringLiteral("guake"), QStringLiteral("tilda"), QStringLiteral("sakura"),
            QStringLiteral("terminology"), QStringLiteral("kitty"), QStringLiteral("alacritty"),
            QStringLiteral("wezterm-gui"), QStringLiteral("foot"), QStringLiteral("st"),
            QStringLiteral("urxvt"), QStringLiteral("rxvt"), QStringLiteral("rxvt-unicode"),
            QStringLiteral("eterm"), QStringLiteral("cool-retro-term"), QStringLiteral("deepin-terminal"),
            QStringLiteral("io.elementary.terminal"), QStringLiteral("ptyxis")};
}

bool isConsoleProgram(const QString &path)
{
    static const QSet<QString> names = [] {
        const QStringList list = consoleProgramNames();
        return QSet<QString>(list.begin(), list.end());
    }();
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return names.contains(path.mid(cut + 1));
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
