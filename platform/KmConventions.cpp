#include "KmConventions.h"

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

bool fileNameIn(const QStringList &list, const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return list.contains(path.mid(cut + 1));
}

} // namespace

QStringList systemMonitorNames()
{
    // ksysguard: Debian up to 11; plasma-systemmonitor took its place.
    return {QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("ksysguard"), QStringLiteral("xfce4-taskmanager"), QStringLiteral("lxtask"),
            QStringLiteral("mate-system-monitor")};
}

QStringList systemSettingsNames()
{
    // systemsettings5 is a link to systemsettings in Debian 12 and the program
    // itself before; cinnamon-settings is a Python script that goes on as
    // cinnamon-settings.py.
    return {QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
            QStringLiteral("systemsettings5"), QStringLiteral("xfce4-settings-manager"),
            QStringLiteral("mate-control-center"), QStringLiteral("cinnamon-settings"),
            QStringLiteral("cinnamon-settings.py"), QStringLiteral("lxqt-config")};
}

bool isSystemMonitor(const QString &path)
{
    static const QStringList names = systemMonitorNames();
    return fileNameIn(names, path);
}

bool isSystemSettings(const QString &path)
{
    static const QStringList names = systemSettingsNames();
    return fileNameIn(names, path);
}

qint32 currentProcessId()
{
    return qint32(::getpid());
}

} // namespace KmPlatform
