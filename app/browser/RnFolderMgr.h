#pragma once

#include <QObject>
#include <QString>

// Queries over one folder.
class RnFolderMgr : public QObject
{
    Q_OBJECT

public:
    explicit RnFolderMgr(const QString &folderPath, QObject *parent = nullptr);

    QString folderPath() const { return m_folderPath; }

    // The folder exists and the relative path name (one or more levels,
    // "/"-separated) below it is a folder.
    bool hasSubFolder(const QString &name) const;

    // name below the folder is an existing regular file.
    bool containsFile(const QString &name) const;

    // The path of the first entry (files and folders, by name ignoring case)
    // whose name contains text (case-sensitive) and is not equal to it;
    // empty when the folder is missing or no entry fits.
    QString findEntryContaining(const QString &text) const;

private:
    QString m_folderPath;
};
