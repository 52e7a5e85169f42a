#pragma once

#include <QString>

class QWidget;

// What the page benchmarks share: a window shown and drawn as a user's is,
// the site names of their lists, and the benchmark's own memory.
namespace KmBench {

// Shows the window and handles events until the display has exposed it
// (ten seconds at most).
void showExposed(QWidget &window);
// Pending layouts run, then the window is drawn and put on the display.
void drawNow(QWidget &window);
// The i-th of a list of made-up sites such as "news-shop12.org".
QString siteName(int i);
// This process's resident memory.
long ownResidentKiB();

} // namespace KmBench
