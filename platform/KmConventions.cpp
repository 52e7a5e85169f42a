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

qint32 currentProcessId()
{
    return qint32(::getpid());
}

} // namespace KmPlatform
