// The idle tray program as a user has it: its own process on an X display
// with a window manager and a tray (bench/run gives one), a stored password
// and an "ap.cfg" with 2,000, 20,000 and 100,000 web entries, left alone
// after its icon docked, beside 150 idle processes of the same user (a
// session's; KM_BENCH_USER_PROCESSES). Beside it, in the same run and the same way, the
// least Qt tray program. Figures: CPU time of all threads and the times they
// were put on a core (wake-ups), as medians and ranges over windows of 3 s.
// Then two copies on one display, one of them showing its prompt, beside one
// copy showing its prompt.
#include "KmBenchDesktop.h"
#include "KmBenchProgram.h"
#include "KmBenchTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
    // The user's session beside it: its processes are what the scan looks at.
    KmBench::startUserProcesses();

    // KM_BENCH_PROMPT_ONLY=1: only the two copies.
    const bool promptOnly = qEnvironmentVariableIntValue("KM_BENCH_PROMPT_ONLY");
    Figures peer;
    if (!promptOnly && !measure(KmBench::peerTrayProgram(), watch, &peer)) {
        std::printf("idle: the peer tray program did not run\n");
        return 1;
    }
    std::printf("idle least Qt tray program: %s of a core, %s wake-ups/s\n",
                qPrintable(KmBench::spreadText(peer.cpu, "%", 3)), qPrintable(KmBench::spreadText(peer.wakeups, "", 1)));
    const QString peerCpu = KmBench::spreadText(peer.cpu, "%", 3);
    const QString peerWake = KmBench::spreadText(peer.wakeups, "/s", 1);
    for (int entries : {2000, 20000, 100000}) {
        if (promptOnly)
            break;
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

    // Two copies on one display (each with a runtime folder of its own, so
    // both run), the second started from a terminal: the first sees the
    // second start and shows its prompt. Beside
    // it, one copy whose prompt a second start in the same folder brought up.
    KmBench::writeWebEntries(20000);
    QProcess first;
    double ms = 0;
    if (!KmBench::startDocked(first, KmBench::trayProgram(), watch, &ms))
        return 1;
    QThread::sleep(2);
    QProcess again;
    KmBench::runAsDesktopUser(again);
    again.start(KmBench::trayProgram(), {});
    again.waitForFinished(10000);
    QThread::sleep(3);
    const std::vector<KmBench::Usage> alone = KmBench::sampleUsage(first.processId(), kWindows, kWindowMs);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString runtime2 = KmBench::root() + QStringLiteral("/runtime2");
    QDir().mkpath(runtime2);
    QFile::setPermissions(runtime2, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime2);
    second.setProcessEnvironment(env);
    // Started as a terminal's job, it runs as two processes: the one that
    // stays with the terminal and the copy that leaves it.
    KmBench::runAsDesktopUser(second, true);
    second.start(KmBench::trayProgram(), {});
    if (!second.waitForStarted(30000))
        return 1;
    QThread::sleep(4);
    const std::vector<KmBench::Usage> both = KmBench::sampleUsage(first.processId(), kWindows, kWindowMs);
    const std::vector<KmBench::Usage> other = KmBench::sampleUsage(second.processId(), 3, kWindowMs);
    KmBench::endTray(second);
    KmBench::endTray(first);
    auto cpuOf = [](const std::vector<KmBench::Usage> &u) {
        std::vector<double> v;
        for (const KmBench::Usage &x : u)
            v.push_back(x.cpuPercent);
        return KmBench::spread(v);
    };
    const KmBench::Spread withPrompt = cpuOf(both), peerPrompt = cpuOf(alone), secondCpu = cpuOf(other);
    std::printf("two copies, the first showing its prompt: first %s, second %s of a core; one copy with its "
                "prompt: %s\n",
                qPrintable(KmBench::spreadText(withPrompt, "%", 3)), qPrintable(KmBench::spreadText(secondCpu, "%", 3)),
                qPrintable(KmBench::spreadText(peerPrompt, "%", 3)));
    KmBench::tableLine(QStringLiteral("two copies, one showing its prompt: its CPU"),
                       KmBench::spreadText(withPrompt, "%", 3), KmBench::spreadText(peerPrompt, "%", 3),
                       KmBench::ratioText(withPrompt.median, peerPrompt.median),
                       QStringLiteral("no repaint loop (as one copy)"));
    return 0;
}
