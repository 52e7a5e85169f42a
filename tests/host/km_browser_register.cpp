// Runs the main program's browser detection and host registration once, as
// the program does at start, and prints the detected browsers: one line per
// item, its type and whether the extension is installed.
#include "RnBrowserItemMgr.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RnBrowserItemMgr *browsers = RnBrowserItemMgr::instance();
    browsers->resetValue();
    QTextStream out(stdout);
    for (int i = 0; i < browsers->count(); ++i)
        out << browsers->itemAt(i)->browserType() << ' ' << (browsers->itemAt(i)->isInstalled() ? 1 : 0) << '\n';
    return 0;
}
