#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace KmTest {

// Looks at every visible label, button, check box, radio button, tab, menu
// entry and entry field (its grey hint too, shown while the field is empty)
// inside a top-level widget and names each text that a user could not read
// whole: a single-line text wider than its widget's contents, a
// word-wrapped text taller than its box, a text cut by a parent's edge, two
// texts that overlap, or a character with no glyph in the font that renders
// it. A text elided on purpose (holding "…") or a widget with the property
// "kmMayClip" set is left alone. Each problem reads
// "<language>: <object path>: <what>".
QStringList fitProblems(QWidget *top, const QString &language);

// Writes a picture of the widget as it shows to <dir>/<name>.png.
bool savePicture(QWidget *top, const QString &dir, const QString &name);

} // namespace KmTest
