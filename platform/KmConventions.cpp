#include "KmConventions.h"

#include <QDir>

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

} // namespace KmPlatform
