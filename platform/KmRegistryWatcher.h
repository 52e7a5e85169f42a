#pragma once

#include "KmFileStamp.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace KmPlatform {

// Tells when the stored values of some registry keys may have changed, by
// this or another process (the elevated helper): changed() follows a write
// of the hive files that hold them, several writes in a row coalesced. The
// receiver reads the values again; nothing is read here.
class KmRegistryWatcher : public QObject
{
    Q_OBJECT
public:
    explicit KmRegistryWatcher(const QStringList &nativeKeyPaths, QObject *parent = nullptr);

signals:
    void changed();

private:
    void arm();
    void noteChange();

    QStringList m_files;
    // The file each watch was put on.
    QHash<QString, KmFileStamp> m_stamps;
    QFileSystemWatcher m_watcher;
    QTimer m_coalesce;
};

} // namespace KmPlatform
