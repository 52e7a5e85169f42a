/*
 * Wraps Qt's file calls for UTF-8 std::string paths, converting to QString and back where a path
 * is returned.
 */
#include "IKmFileProvider.h"

#include <QDir>
#include <QFileInfo>

bool IKmFileProvider::PathFileExist(const std::string &pathUtf8)
{
    if (pathUtf8.empty())
        return false;
    return QFileInfo::exists(QString::fromStdString(pathUtf8));
}

std::string IKmFileProvider::AppendPathComponent(const std::string &pathUtf8, const std::string &componentUtf8)
{
    const QString base = QString::fromStdString(pathUtf8);
    const QString component = QString::fromStdString(componentUtf8);
    // QDir reads an empty path as the current folder, so the component is returned alone.
    if (base.isEmpty())
        return QDir::toNativeSeparators(component).toStdString();
    // filePath returns an absolute component unchanged, without the base.
    return QDir::toNativeSeparators(QDir(base).filePath(component)).toStdString();
}

bool IKmFileProvider::CreateDir(const std::string &pathUtf8)
{
    if (pathUtf8.empty())
        return false;
    return QDir().mkpath(QString::fromStdString(pathUtf8));
}
