#include "RnProgramIcon.h"

#include "KmProgramFiles.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// The file-type icons looked up so far (finding a file's type reads it),
// by path, for the icon theme they came from.
struct FileIconCache
{
    QString theme;
    QHash<QString, QIcon> icons;
};

FileIconCache &fileIcons()
{
    static FileIconCache c;
    return c;
}

QIcon entryIcon(const QString &path)
{
    KmPlatform::DesktopEntry entry;
    if (!KmPlatform::desktopEntryForProgram(path, entry) || entry.iconName.isEmpty())
        return QIcon();
    QIcon icon;
    if (QDir::isAbsolutePath(entry.iconName)) {
        if (QFileInfo(entry.iconName).isFile())
            icon = QIcon(entry.iconName);
    } else {
        icon = QIcon::fromTheme(entry.iconName);
    }
    if (icon.isNull() || icon.pixmap(64, 64).isNull())
        return QIcon();
    return icon;
}

// The icon theme's icon of the file type; null where the theme has none
// (the widgets' provider would answer a blank page then).
QIcon fileTypeIcon(const QString &path)
{
    FileIconCache &c = fileIcons();
    if (c.theme != QIcon::themeName()) {
        c.icons.clear();
        c.theme = QIcon::themeName();
    }
    auto it = c.icons.constFind(path);
    if (it == c.icons.constEnd()) {
        static QAbstractFileIconProvider provider;
        it = c.icons.insert(path, provider.icon(QFileInfo(path)));
    }
    return *it;
}

} // namespace

namespace RnProgramIcon {

QIcon iconForProgram(const QString &path, const QString &defaultImage)
{
    QIcon icon;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        icon = entryIcon(absolute);
        if (icon.isNull())
            icon = fileTypeIcon(absolute);
    }
    if (icon.isNull() && !defaultImage.isEmpty())
        icon = QIcon(defaultImage);
    return icon;
}

void clearCache()
{
    fileIcons().icons.clear();
}

} // namespace RnProgramIcon
