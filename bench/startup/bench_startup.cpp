// Start-up as a user meets it: from starting "Varnel Corvanta" (its own
// process, a private home with a stored password and an "ap.cfg" of 0,
// 2,000, 20,000 or 100,000 web entries) until its icon is drawn in the tray
// of an X display with a window manager (bench/run gives one); the time it
// docked is printed beside. Beside it, in the same run, the least Qt tray
// program to the same points. Medians and ranges over runs; also the
// resident memory a second after the icon is drawn, start-up done.
#include "KmBenchDesktop.h"
#include "KmBenchProgram.h"
#include "KmBenchTable.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// KM_BENCH_RUNS sets the runs of each (default 7).
int runCount()
{
    const int n = qEnvironmentVariableIntValue("KM_BENCH_RUNS");
    return n > 0 ? n : 7;
}

struct Runs
{
    std::vector<double> ms; // until drawn
    std::vector<double> dockedMs;
    long rss = -1;
};

// measureMemory: waits a second before it ends the program, to take the
// memory it holds once started.
bool runOnce(const QString &program, KmBench::XWatch &watch, Runs *r, bool measureMemory)
{
    QProcess p;
    double docked = 0, drawn = 0;
    if (!KmBench::startDocked(p, program, watch, &docked, &drawn))
        return false;
    r->ms.push_back(drawn);
    r->dockedMs.push_back(docked);
    if (measureMemory) {
        QThread::msleep(1000);
        r->rss = KmBench::residentKiB(p.processId());
    }
    KmBench::endTray(p);
    QThread::msleep(200);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    KmBench::isolate();
    QCoreApplication app(argc, argv);
    if (!KmBench::haveDesktop())
        return 1;
    KmBench::XWatch watch;
    if (!watch.seesDrawing()) {
        std::fprintf(stderr, "startup: the display reports no drawing (no DAMAGE extension)\n");
        return 1;
    }
    KmBench::storePassword();

    // The two programs take turns, so both meet the same machine.
    // KM_BENCH_SIZES: the sizes to run, e.g. "20000" (default 0,2000,20000,100000).
    QList<int> sizes{0, 2000, 20000, 100000};
    if (const QByteArray given = qgetenv("KM_BENCH_SIZES"); !given.isEmpty()) {
        sizes.clear();
        for (const QByteArray &n : given.split(','))
            sizes.append(n.toInt());
    }
    for (int entries : qAsConst(sizes)) {
        KmBench::writeWebEntries(entries);
        Runs ours, peer;
        for (int run = 0, runs = runCount(); run < runs; ++run) {
            const bool last = run == runs - 1;
            if (!runOnce(KmBench::peerTrayProgram(), watch, &peer, last)) {
                std::printf("startup: the peer tray program's icon was not drawn\n");
                return 1;
            }
            if (!runOnce(KmBench::trayProgram(), watch, &ours, last)) {
                std::printf("startup %d web entries: the tray program's icon was not drawn\n", entries);
                return 1;
            }
        }
        const KmBench::Spread o = KmBench::spread(ours.ms), p = KmBench::spread(peer.ms);
        std::printf("start-up to the tray icon drawn, %d web entries: %s (docked %s), %ld KiB resident; least Qt "
                    "tray program %s (docked %s), %ld KiB\n",
                    entries, qPrintable(KmBench::spreadText(o, "ms")),
                    qPrintable(KmBench::spreadText(KmBench::spread(ours.dockedMs), "ms")), ours.rss,
                    qPrintable(KmBench::spreadText(p, "ms")),
                    qPrintable(KmBench::spreadText(KmBench::spread(peer.dockedMs), "ms")), peer.rss);
        KmBench::tableLine(QStringLiteral("start-up to tray icon drawn, %1 web entries").arg(entries),
                           KmBench::spreadText(o, "ms"), KmBench::spreadText(p, "ms"), KmBench::ratioText(o.median, p.median),
                           entries == 20000 ? QStringLiteral("<= 2x") : QStringLiteral("-"));
    }
    return 0;
}
