#pragma once

#include <QIcon>
#include <QString>

// An icon of an image file that reads the file when it is first drawn or
// measured, not when it is made: windows that start hidden make many icons
// and draw few of them.
namespace RnFileIcon {

QIcon fromFile(const QString &path);

} // namespace RnFileIcon
