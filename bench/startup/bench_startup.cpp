// Start-up as a user meets it: from starting "Varnel Corvanta" (its own
// process, a private home with a stored password and an "ap.cfg" of 0,
// 2,000, 20,000 or 100,000 web entries) until its icon has docked in the
// tray of an X display with a window manager (bench/run gives one). Beside
// it, in the same run, the least Qt tray program to the same point. Medians
// and ranges over runs; also the resident memory once the icon is docked.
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
    std::vector<double> ms;
    long rss = -1;
};

bool runOnce(const QString &program, KmBench::XWatch &watch, Runs *r)
{
    QProcess p;
    double t = 0;
    if (!KmBench::startDocked(p, program, watch, &t))
        return false;
    r->ms.push_back(t);
    r->rss = std::max(r->rss, KmBench::residentKiB(p.processId()));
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
            if (!runOnce(KmBench::peerTrayProgram(), watch, &peer)) {
                std::printf("startup: the peer tray program did not dock\n");
                return 1;
            }
            if (!runOnce(KmBench::trayProgram(), watch, &ours)) {
                std::printf("startup %d web entries: the tray program did not dock\n", entries);
                return 1;
            }
        }
        const KmBench::Spread o = KmBench::spread(ours.ms), p = KmBench::spread(peer.ms);
        std::printf("start-up to the tray icon docked, %d web entries: %s, %ld KiB resident; least Qt tray "
                    "program %s, %ld KiB\n",
                    entries, qPrintable(KmBench::spreadText(o, "ms")), ours.rss, qPrintable(KmBench::spreadText(p, "ms")),
                    peer.rss);
        KmBench::tableLine(QStringLiteral("start-up to tray icon docked, %1 web entries").arg(entries),
                           KmBench::spreadText(o, "ms"), KmBench::spreadText(p, "ms"), KmBench::ratioText(o.median, p.median),
                           entries == 20000 ? QStringLiteral("<= 2x") : QStringLiteral("-"));
    }
    return 0;
}
