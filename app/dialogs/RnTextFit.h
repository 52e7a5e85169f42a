#pragma once

class QSize;
class QWidget;

// The windows' sizes were made for the fonts of another system. Where a text
// does not fit in the size a window gives its widget, the widget grows just
// enough; the given size stays the least.
namespace RnTextFit {

// The width the widget's text needs (0 for a widget without text).
int neededWidth(const QWidget *widget);
// The given width, or the width the text needs when that is more.
int fitWidth(const QWidget *widget, int width);
void setFixedWidth(QWidget *widget, int width);
// Word-wrapped labels: the given height, or the height of the wrapped text
// at the label's width when that is more.
void setFixedHeight(QWidget *widget, int height);

// A window of fixed size grows just enough for its layout's texts (wrapped
// labels at the window's width included); it never shrinks below the size
// the window was given.
void growToLayout(QWidget *window);
// The same from a new given size (windows whose size depends on the language).
void growToLayout(QWidget *window, const QSize &given);

} // namespace RnTextFit
