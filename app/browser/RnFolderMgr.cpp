/*
 * Answers questions about one folder by asking the file system afresh on each call, so results
 * follow changes on disk. The queries check for an empty folder path themselves, because QDir
 * would take it as the current working directory.
 */
#include "RnFolderMgr.h"

#include <QDir>
#include <QFileInfo>

RnFolderMgr::RnFolderMgr(const QString &folderPath, QObject *parent)
    : QObject(parent), m_folderPath(folderPath)
{
}

bool RnFolderMgr::hasSubFolder(const QString &name) const
{
    QDir dir(m_folderPath);
    return !m_folderPath.isEmpty() && dir.exists() && dir.cd(name);
}

bool RnFolderMgr::containsFile(const QString &name) const
{
    if (m_folderPath.isEmpty())
        return false;
    return QFileInfo(QDir(m_folderPath).filePath(name)).isFile();
}

QString RnFolderMgr::findEntryContaining(const QString &text) const
{
    const QDir dir(m_folderPath);
    if (m_folderPath.isEmpty() || !dir.exists())
        return QString();
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The sorted list makes the first hit predictable: for "abc", an entry "abc" is skipped and
    // "abc.default" is returned.
    for (const QString &name : names)
        if (name != text && name.contains(text, Qt::CaseSensitive))
            return dir.filePath(name);
    return QString();
}
