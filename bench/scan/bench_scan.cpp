// Figures of the running-program monitor on this machine:
//  - CPU time of one scan with the machine's processes, and with 200 and 1,000
//    extra helper processes, side by side with a bare loop that reads /proc
//    and the program link of every process (the least a scan without memory
//    of earlier scans must do);
//  - time from a locked helper's start to its end, over 100 starts at random
//    points between two ticks of the 300 ms scan.
// Every helper is a private copy in a temporary folder, started and ended here.
#include "IKmLogConfig.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmPlatform.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <csignal>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int processCount()
{
    QList<KmPlatform::ProcessEntry> list;
    KmPlatform::processes().listProcesses(list);
    return int(list.size());
}

// Mean CPU time of one scan over a few rounds (after one warm-up scan).
double scanCpuMs(KmRunningAppsMonitor &monitor)
{
    monitor.scanRunningApps();
    const int rounds = 20;
    const double start = cpuMs();
    for (int i = 0; i < rounds; ++i)
        monitor.scanRunningApps();
    return (cpuMs() - start) / rounds;
}

// Mean CPU time of one pass of readdir over /proc and readlink of every
// process's program link.
double bareLoopCpuMs()
{
    const int rounds = 20;
    const double start = cpuMs();
    int links = 0;
    for (int i = 0; i < rounds; ++i) {
        DIR *dir = ::opendir("/proc");
        if (!dir)
            return 0;
        while (dirent *e = ::readdir(dir)) {
            if (e->d_name[0] < '1' || e->d_name[0] > '9')
                continue;
            char link[64];
            char target[4096];
            std::snprintf(link, sizeof(link), "/proc/%s/exe", e->d_name);
            if (::readlink(link, target, sizeof(target)) > 0)
                ++links;
        }
        ::closedir(dir);
    }
    return links >= 0 ? (cpuMs() - start) / rounds : 0;
}

// The machine's process list, taken once: a scan over it costs only the
// engine's own work (grouping, lookups), without reading /proc.
class FrozenProcesses : public KmPlatform::KmProcessService
{
public:
    explicit FrozenProcesses(KmPlatform::KmProcessService &real)
        : m_real(real)
    {
        m_real.listProcesses(m_list);
    }
    bool listProcesses(QList<KmPlatform::ProcessEntry> &out) override
    {
        out = m_list;
        return !out.isEmpty();
    }
    qint32 currentPid() override { return m_real.currentPid(); }
    QString executablePath(qint32 pid) override { return m_real.executablePath(pid); }
    quint64 processStartTime(qint32 pid) override { return m_real.processStartTime(pid); }
    bool terminateProcess(qint32 pid, quint64 start) override { return m_real.terminateProcess(pid, start); }
    bool startProgram(const QString &path) override { return m_real.startProgram(path); }

private:
    KmPlatform::KmProcessService &m_real;
    QList<KmPlatform::ProcessEntry> m_list;
};

double engineCpuMs(KmRunningAppsMonitor &monitor)
{
    FrozenProcesses frozen(KmPlatform::processes());
    KmPlatform::KmProcessService *previous = KmPlatform::setProcesses(&frozen);
    const double ms = scanCpuMs(monitor);
    KmPlatform::setProcesses(previous);
    return ms;
}

void printScan(const char *what, KmRunningAppsMonitor &monitor)
{
    const int count = processCount();
    const double ms = scanCpuMs(monitor);
    const double bare = bareLoopCpuMs();
    const double engine = engineCpuMs(monitor);
    std::printf("scan cpu, %s (%d processes): monitor %.3f ms, bare readdir+readlink %.3f ms: %.2fx "
                "(engine part %.3f ms)\n",
                what, count, ms, bare, ms > 0 ? bare / ms : 0.0, engine);
}

std::vector<pid_t> spawn(const QString &exe, int count)
{
    std::vector<pid_t> pids;
    const QByteArray path = QFile::encodeName(exe);
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(path.constData(), path.constData(), "300", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    return pids;
}

void reap(std::vector<pid_t> &pids)
{
    for (pid_t p : pids)
        ::kill(p, SIGKILL);
    for (pid_t p : pids)
        ::waitpid(p, nullptr, 0);
    pids.clear();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTemporaryDir dir;
    IKmLogConfig::InitializeLogConfig(QFile::encodeName(dir.filePath(QStringLiteral("log"))).toStdString(), false);
    const QString sleeper = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("km_bench_sleeper"));
    const QString extra = dir.filePath(QStringLiteral("extra-sleeper"));
    const QString locked = dir.filePath(QStringLiteral("locked-sleeper"));
    if (!dir.isValid() || !QFile::copy(sleeper, extra) || !QFile::copy(sleeper, locked)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(sleeper));
        return 1;
    }

    {
        KmRunningAppsMonitor monitor;
        printScan("machine", monitor);
        for (int n : {200, 1000}) {
            std::vector<pid_t> pids = spawn(extra, n);
            const QByteArray what = "+" + QByteArray::number(n) + " helpers";
            printScan(what.constData(), monitor);
            reap(pids);
        }
    }

    // Start-to-end of a locked helper with the real lock task.
    KmPlan plan;
    auto *item = new KmMonitorItem(QUrl::fromLocalFile(locked), nullptr);
    item->setUseSelfSchedule(true);
    item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
    plan.appItemsMgrCfg().blackItemsMgr()->addItem(item);
    KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(plan, 0);
    task->start();
    KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
    QElapsedTimer wait;
    wait.start();
    while (!monitor.selfApp() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        // Start at a random point between two scans.
        QElapsedTimer phase;
        phase.start();
        const qint64 delay = QRandomGenerator::global()->bounded(qint64(monitor.scanInterval()));
        while (phase.elapsed() < delay)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QProcess helper;
        QElapsedTimer t;
        helper.start(locked, {QStringLiteral("30")});
        t.start();
        if (!helper.waitForStarted())
            break;
        while (helper.state() != QProcess::NotRunning && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        if (helper.state() != QProcess::NotRunning) {
            helper.kill();
            helper.waitForFinished();
        }
        // Let the scan drop the ended entry before the next start.
        while (monitor.findAppByExactPath(locked) && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    KmLockSdkControl::shareControl().taskMgr().clearTask();
    std::sort(times.begin(), times.end());
    if (times.empty())
        return 1;
    const auto over = std::count_if(times.begin(), times.end(), [](double t) { return t > 100; });
    std::printf("locked start to end at %lld ms interval: median %.1f ms, 90th %.1f ms, worst %.1f ms, "
                "%lld of %zu over 100 ms\n",
                static_cast<long long>(monitor.scanInterval()), times[times.size() / 2], times[times.size() * 9 / 10],
                times.back(), static_cast<long long>(over), times.size());
    return 0;
}
