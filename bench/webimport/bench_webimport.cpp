// Imports of text files of 2,000, 20,000 and 100,000 lines (prefixes,
// duplicates and junk among them), under X with a window manager: on the Web
// Block page until its overlay hides and the window is drawn, beside the
// floor of reading, cleaning and adding the same lines to a list alone; into
// an exception list of the Exceptions dialog (2,000, 5,000 and 20,000 lines,
// or the counts given as arguments) until the rows are shown, beside a plain
// list of as many rows; the peak resident memory of the largest import; the
// export of 100,000 entries beside one walk of the list writing the same
// file.
#include "KmBenchHome.h"
#include "KmBenchPages.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnDialogSeam.h"
#include "RnExceptionsWndCtr.h"
#include "RnPreferences.h"
#include "RnTextUrlFile.h"
#include "RnWebBlockCtr.h"
#include "RnWebListCtr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using KmBench::msText;
using KmBench::spread;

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

QString writeImportFile(int lines)
{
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
    const QString path = KmBench::root() + QStringLiteral("/import-%1.txt").arg(lines);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

template <typename Busy> void waitWhile(Busy busy)
{
    QElapsedTimer t;
    t.start();
    while (busy() && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Reading, cleaning and adding the lines to a list, with no page.
double floorImport(const QString &path)
{
    QElapsedTimer t;
    t.start();
    KmMonitorItemsMgr list;
    for (const QString &text : RnWebBlockCtr::cleanImportLines(RnTextUrlFile(path).lines()))
        list.addItem(new KmMonitorItem(QUrl(text, QUrl::TolerantMode), nullptr));
    return t.nsecsElapsed() / 1e6;
}

void webBlockImport(int lines)
{
    const QString path = writeImportFile(lines);
    RnDialogSeam::setHandler([path](const RnDialogSeam::Request &) {
        return RnDialogSeam::Answer{QMessageBox::NoButton, {path}};
    });
    std::vector<double> ours, floor;
    long peak = -1, before = -1;
    bool peakReset = false;
    int entries = 0;
    for (int r = 0; r < 3; ++r) {
        RnPreferences prefs(false);
        KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
        RnWebBlockCtr page;
        page.resize(562, 355);
        KmBench::showExposed(page);
        page.setPreferences(&prefs);
        peakReset = resetPeak();
        before = statusKiB("VmRSS:");
        QElapsedTimer t;
        t.start();
        page.importMenu()->actions().first()->trigger();
        waitWhile([&] { return page.importRunning(); });
        KmBench::drawNow(page);
        ours.push_back(t.nsecsElapsed() / 1e6);
        peak = statusKiB("VmHWM:");
        entries = web->countOfItems();
        floor.push_back(floorImport(path));
    }
    RnDialogSeam::setHandler({});
    const KmBench::Spread o = spread(ours), f = spread(floor);
    std::printf("webimport %d lines: Web Block import until done and drawn: %s (%d entries); reading, cleaning and "
                "adding alone: %s; ratio %.2f\n",
                lines, qPrintable(msText(o)), entries, qPrintable(msText(f)), o.median / f.median);
    std::printf("webimport %d lines: peak resident memory during the import: %ld KiB (%ld KiB before%s)\n", lines, peak,
                before, peakReset ? "" : ", peak since start");
    if (lines == 100000)
        KmBench::tableLine("Web Block import, 100,000 lines, until done", msText(o),
                           msText(f) + QStringLiteral(" reading and adding alone"), o.median / f.median, "-");
}

void exceptionImport(int lines)
{
    const QString path = writeImportFile(lines);
    // Lines past the browsers' 1 MB message are not added, with a warning
    // that would wait for the user: it is answered at once and counted.
    int warnings = 0;
    RnDialogSeam::setHandler([&warnings](const RnDialogSeam::Request &) {
        ++warnings;
        return RnDialogSeam::Answer{QMessageBox::Ok, {}};
    });
    std::vector<double> ours, floor;
    int shown = 0;
    for (int r = 0; r < 3; ++r) {
        RnPreferences prefs(false);
        RnExceptionsWndCtr dialog;
        dialog.resize(492, 514);
        dialog.setPreferences(&prefs);
        KmBench::showExposed(dialog);
        RnWebListCtr *editor = dialog.blockListCtr();
        QElapsedTimer t;
        t.start();
        editor->importTextFile(path);
        waitWhile([&] { return editor->importRunning(); });
        KmBench::drawNow(dialog);
        ours.push_back(t.nsecsElapsed() / 1e6);
        shown = editor->findChild<QListWidget *>(QStringLiteral("listWidget"))->count();
        dialog.hide();

        // A plain list shows as many rows.
        QStringList names;
        for (const auto &entry : *prefs.planManager()->planAtIndex(0)->foreveBlockItemsMgr().GetItemsMapPtr())
            names << entry.second->name();
        QListWidget plain;
        plain.resize(492, 514);
        KmBench::showExposed(plain);
        t.restart();
        plain.addItems(names);
        KmBench::drawNow(plain);
        floor.push_back(t.nsecsElapsed() / 1e6);
    }
    RnDialogSeam::setHandler({});
    const KmBench::Spread o = spread(ours), f = spread(floor);
    std::printf("webimport %d lines: exception list import until its %d rows are drawn: %s; a plain list of as many "
                "rows: %s%s\n",
                lines, shown, qPrintable(msText(o)), qPrintable(msText(f)),
                warnings ? " (not all lines fit into the browsers' 1 MB message: warned)" : "");
    if (lines == 5000)
        KmBench::tableLine("exception list, import of 5,000 lines until shown", msText(o),
                           msText(f) + QStringLiteral(" plain list"), o.median / f.median, "<= 500 ms");
}

void exportList()
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < 100000; ++i)
        web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.org").arg(i)), nullptr));
    RnWebBlockCtr page;
    page.setPreferences(&prefs);
    const QString out = KmBench::root() + QStringLiteral("/export.txt");
    std::vector<double> ours, walk;
    QElapsedTimer t;
    bool written = true;
    for (int r = 0; r < 3; ++r) {
        t.start();
        written = page.exportToFile(out) && written;
        ours.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        QStringList names;
        for (const auto &entry : *web->GetItemsMapPtr())
            names << entry.second->name();
        RnTextUrlFile::write(out, names);
        walk.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("webimport 100000 entries: export: %s (%s, %lld bytes); one walk of the list writing the same file: "
                "%s\n",
                qPrintable(msText(spread(ours))), written ? "written" : "failed", QFileInfo(out).size(),
                qPrintable(msText(spread(walk))));
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::ensureDisplay();
    KmBench::isolate();
    QApplication app(argc, argv);
    std::printf("webimport: windows on %s\n", qPrintable(KmBench::platformName()));
    // The exception imports' sizes can be given.
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {2000, 5000, 20000};
    for (int lines : sizes)
        exceptionImport(lines);
    for (int lines : {2000, 20000, 100000})
        webBlockImport(lines);
    exportList();
    return 0;
}
