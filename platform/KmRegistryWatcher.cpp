#include "KmRegistryWatcher.h"

#include "KmRegistrySettings.h"

#include <QDir>
#include <QFileInfo>

namespace KmPlatform {

KmRegistryWatcher::KmRegistryWatcher(const QStringList &nativeKeyPaths, QObject *parent)
    : QObject(parent)
{
    for (const QString &key : nativeKeyPaths) {
        const QString file = registryHiveFile(key);
        if (!file.isEmpty() && !m_files.contains(file))
            m_files << file;
    }
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, &KmRegistryWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &KmRegistryWatcher::noteChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &KmRegistryWatcher::noteChange);
    arm();
}

void KmRegistryWatcher::arm()
{
    // A hive is replaced whole on each write, so its file is watched anew
    // each time; its folder, or while that is missing the nearest folder that
    // exists, shows a file that appears.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    QStringList paths;
    for (const QString &file : qAsConst(m_files)) {
        if (QFileInfo::exists(file))
            paths << file;
        QString dir = QFileInfo(file).absolutePath();
        while (!QFileInfo(dir).isDir() && dir != QFileInfo(dir).absolutePath())
            dir = QFileInfo(dir).absolutePath();
        paths << dir;
    }
    paths.removeDuplicates();
    m_watcher.addPaths(paths);
}

void KmRegistryWatcher::noteChange()
{
    arm();
    m_coalesce.start();
}

} // namespace KmPlatform
