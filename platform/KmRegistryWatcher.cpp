#include "KmRegistryWatcher.h"

#include "KmFileStamp.h"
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
    // A hive is replaced whole on each write, so a file is watched anew when
    // it is another file than the one watched; its folder, or while that is
    // missing the nearest folder that exists, shows a file that appears.
    // Watches that still hold are left alone: taking one off and putting it
    // back is itself reported as a change.
    QStringList files;
    QStringList dirs;
    for (const QString &file : qAsConst(m_files)) {
        const QFileInfo info(file);
        const KmFileStamp stamp = fileStamp(file);
        if (stamp.exists) {
            files << file;
            const auto kept = m_stamps.constFind(file);
            if ((kept == m_stamps.cend() || kept->device != stamp.device || kept->inode != stamp.inode)
                && m_watcher.files().contains(file))
                m_watcher.removePath(file);
            m_stamps.insert(file, stamp);
        } else {
            m_stamps.remove(file);
        }
        QString dir = info.absolutePath();
        while (!QFileInfo(dir).isDir() && dir != QFileInfo(dir).absolutePath())
            dir = QFileInfo(dir).absolutePath();
        dirs << dir;
    }
    for (const QString &watched : m_watcher.files())
        if (!files.contains(watched))
            m_watcher.removePath(watched);
    for (const QString &watched : m_watcher.directories())
        if (!dirs.contains(watched))
            m_watcher.removePath(watched);
    QStringList add;
    for (const QString &path : qAsConst(files))
        if (!m_watcher.files().contains(path))
            add << path;
    for (const QString &path : qAsConst(dirs))
        if (!m_watcher.directories().contains(path) && !add.contains(path))
            add << path;
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

void KmRegistryWatcher::noteChange()
{
    // A folder also changes for other reasons (its mode set again, lock
    // files): only a hive that is another than before is a change.
    const QHash<QString, KmFileStamp> before = m_stamps;
    arm();
    bool changed = false;
    for (const QString &file : qAsConst(m_files))
        changed = changed || before.value(file) != m_stamps.value(file);
    if (changed)
        m_coalesce.start();
}

} // namespace KmPlatform
