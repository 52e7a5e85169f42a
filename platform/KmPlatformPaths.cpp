/*
 * Works out the user's data folder and the registry root from the standard locations, falling back
 * to fixed folders under home when those are empty.
 */
#include "KmPlatformPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace KmPlatform {

QString localAppDataPath()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty())
        path = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(path);
}

QString registryRoot()
{
    // Read anew at each call; an empty value counts as unset.
    const QString moved = qEnvironmentVariable("KM_REGISTRY_ROOT");
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("varnel-registry"));
}

} // namespace KmPlatform
