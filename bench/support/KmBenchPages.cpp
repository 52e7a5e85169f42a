/*
 * Runs the event loop by hand, so that a time taken after showing or drawing covers a window the
 * display has got. On a time-out showExposed returns as if exposed.
 */
#include "KmBenchPages.h"

#include "KmBenchProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace KmBench {

void showExposed(QWidget &window)
{
    window.show();
    QElapsedTimer t;
    t.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

void drawNow(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

QString siteName(int i)
{
    static const char *const words[] = {"news", "shop", "games", "video", "mail", "social", "forum", "sport"};
    static const char *const ends[] = {".com", ".org", ".net", ".example", ".co.uk"};
    // i itself is in the name, so no two are alike: 12 gives words[4], words[1] and ends[2],
    // "mail-shop12.net".
    return QStringLiteral("%1-%2%3%4")
        .arg(QLatin1String(words[i % 8]), QLatin1String(words[(i / 8) % 8]))
        .arg(i)
        .arg(QLatin1String(ends[i % 5]));
}

long ownResidentKiB()
{
    return residentKiB(QCoreApplication::applicationPid());
}

} // namespace KmBench
