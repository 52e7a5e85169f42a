// The idle tray program as a user has it: its own process on an X display
// with a window manager and a tray (bench/run gives one), a stored password
// and an "ap.cfg" with 2,000, 20,000 and 100,000 web entries, left alone
// after its icon docked. Beside it, in the same run and the same way, the
// least Qt tray program. Figures: CPU time of all threads and the times they
// were put on a core (wake-ups), as medians and ranges over windows of 3 s.
#include "KmBenchDesktop.h"
#include "KmBenchProgram.h"
#include "KmBenchTable.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

const int kWindows = 10;
const int kWindowMs = 3000;

struct Figures
{
    KmBench::Spread cpu;
    KmBench::Spread wakeups;
};

bool measure(const QString &program, KmBench::XWatch &watch, Figures *out)
{
    QProcess p;
    double ms = 0;
    if (!KmBench::startDocked(p, program, watch, &ms))
        return false;
    // Start-up work that follows the event loop settles first.
    QThread::sleep(5);
    const std::vector<KmBench::Usage> usage = KmBench::sampleUsage(p.processId(), kWindows, kWindowMs);
    const bool alive = p.state() == QProcess::Running;
    KmBench::endTray(p);
    if (!alive)
        return false;
    std::vector<double> cpu, wake;
    for (const KmBench::Usage &u : usage) {
        cpu.push_back(u.cpuPercent);
        wake.push_back(u.wakeupsPerSecond);
    }
    out->cpu = KmBench::spread(cpu);
    out->wakeups = KmBench::spread(wake);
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

    Figures peer;
    if (!measure(KmBench::peerTrayProgram(), watch, &peer)) {
        std::printf("idle: the peer tray program did not run\n");
        return 1;
    }
    std::printf("idle least Qt tray program: %s of a core, %s wake-ups/s\n",
                qPrintable(KmBench::spreadText(peer.cpu, "%", 3)), qPrintable(KmBench::spreadText(peer.wakeups, "", 1)));
    const QString peerCpu = KmBench::spreadText(peer.cpu, "%", 3);
    const QString peerWake = KmBench::spreadText(peer.wakeups, "/s", 1);
    for (int entries : {2000, 20000, 100000}) {
        KmBench::writeWebEntries(entries);
        Figures ours;
        if (!measure(KmBench::trayProgram(), watch, &ours)) {
            std::printf("idle %d web entries: the tray program did not run\n", entries);
            return 1;
        }
        std::printf("idle tray program, %d web entries: %s of a core, %s wake-ups/s\n", entries,
                    qPrintable(KmBench::spreadText(ours.cpu, "%", 3)),
                    qPrintable(KmBench::spreadText(ours.wakeups, "", 1)));
        const bool goal = entries == 20000;
        KmBench::tableLine(QStringLiteral("idle CPU, %1 web entries").arg(entries),
                           KmBench::spreadText(ours.cpu, "%", 3), peerCpu,
                           KmBench::ratioText(ours.cpu.median, peer.cpu.median),
                           goal ? QStringLiteral("<= 0.15 % quiet") : QStringLiteral("-"));
        KmBench::tableLine(QStringLiteral("idle wake-ups, %1 web entries").arg(entries),
                           KmBench::spreadText(ours.wakeups, "/s", 1), peerWake,
                           KmBench::ratioText(ours.wakeups.median, peer.wakeups.median),
                           goal ? QStringLiteral("<= 5/s") : QStringLiteral("-"));
    }
    return 0;
}
