#include "KmSystemFolders.h"

#include <QDir>

namespace KmPlatform {

QString systemRoot()
{
    const QString moved = qEnvironmentVariable("KM_SYSTEM_ROOT");
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    return QStringLiteral("/");
}

QStringList firefoxInstallFolders()
{
    const QDir root(systemRoot());
    QStringList folders;
    for (const char *rel : {"usr/lib/firefox-esr", "usr/lib/firefox", "opt/firefox"})
        folders << QDir::cleanPath(root.filePath(QString::fromLatin1(rel)));
    return folders;
}

} // namespace KmPlatform
