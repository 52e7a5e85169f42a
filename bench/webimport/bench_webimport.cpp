// Prints, for the Web Block page (offscreen, the filter's own pacing): the
// time to import a text file of 100,000 lines (prefixes, duplicates and junk
// among them) until the overlay hides, the peak resident memory during the
// import, and the time to export 100,000 entries.
#include "KmBenchProgram.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnDialogSeam.h"
#include "RnPreferences.h"
#include "RnWebBlockCtr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdio>

namespace {


long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

// Starts the peak anew from the present resident size (Linux 4.0 and later).
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::isolate();
    const QString root = KmBench::root();
    QApplication app(argc, argv);
    const int lines = 100000;

    QByteArray bytes;
    const char *prefixes[] = {"", "https://", "http://www.", "www."};
    for (int i = 0; i < lines; ++i) {
        if (i % 50 == 49)
            bytes += "www.\n"; // junk
        else if (i % 10 == 9)
            bytes += QByteArray("https://site") + QByteArray::number(i / 2) + ".example.org\r\n"; // often a duplicate
        else
            bytes += QByteArray(prefixes[i % 4]) + "site" + QByteArray::number(i) + ".example.org\n";
    }
    const QString path = root + QStringLiteral("/import.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();

    RnPreferences prefs(false);
    KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    RnWebBlockCtr page;
    page.resize(562, 355);
    page.show();
    page.setPreferences(&prefs);
    RnDialogSeam::setHandler([path](const RnDialogSeam::Request &) { return RnDialogSeam::Answer{QMessageBox::NoButton, {path}}; });

    const bool peakReset = resetPeak();
    const long before = statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    page.importMenu()->actions().first()->trigger();
    while (page.importRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double importMs = timer.nsecsElapsed() / 1e6;
    std::printf("webimport %d lines: import until done: %.1f ms (%d entries in the list)\n", lines, importMs,
                web->countOfItems());
    std::printf("webimport %d lines: peak resident memory during import: %ld KiB (%ld KiB before%s)\n", lines,
                statusKiB("VmHWM:"), before, peakReset ? "" : ", peak since start");

    for (int i = 0; web->countOfItems() < 100000; ++i)
        web->addItem(new KmMonitorItem(QUrl(QStringLiteral("extra%1.example.org").arg(i)), nullptr));
    const QString out = root + QStringLiteral("/export.txt");
    timer.restart();
    const bool written = page.exportToFile(out);
    std::printf("webimport %d entries: export: %.1f ms (%s, %lld bytes)\n", web->countOfItems(),
                timer.nsecsElapsed() / 1e6, written ? "written" : "failed", QFileInfo(out).size());
    RnDialogSeam::setHandler({});
    return 0;
}
