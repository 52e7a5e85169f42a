#pragma once

#include <QIcon>
#include <QString>

// The icon of a program as the desktop shows it: the icon of the desktop
// entry that starts it (a theme icon, or an image file), else the icon the
// file type has in the icon theme, else the given default image (an empty
// path: a null icon). Every window that shows a program's icon asks here.
namespace RnProgramIcon {

QIcon iconForProgram(const QString &path, const QString &defaultImage);

// Forgets the icons looked up so far (a new icon theme, changed entries).
void clearCache();

} // namespace RnProgramIcon
