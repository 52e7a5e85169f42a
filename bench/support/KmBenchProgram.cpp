/*
 * Prepares what the tray program finds in its private home, starts it and idle processes beside
 * it, and measures them. Files are written first, then the tree under root() changes owner, and
 * each child gives up root between fork and exec. startDocked times a start, sampleUsage and
 * residentKiB read the running process from /proc, and endTray ends it. isolate() has to come
 * first, because it makes the folder root() names.
 */
#include "KmBenchProgram.h"

#include "KmBenchDesktop.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAppMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KmBench {

void storePassword()
{
    RnAppMgr::instance();
    RnPreferences prefs(false);
    prefs.setPassword(QStringLiteral("bench"));
}

QString trayProgram()
{
    const QString other = QString::fromLocal8Bit(qgetenv("KM_BENCH_TRAY_PROGRAM"));
    if (!other.isEmpty())
        return other;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Varnel Corvanta"));
}

QString peerTrayProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("km_bench_tray_peer"));
}

void writeWebEntries(int n)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < n; ++i)
        web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.org").arg(i)), nullptr));
    // Removed before saving, so that n = 0 leaves no file and a failed save cannot leave an
    // earlier run's list behind.
    QFile::remove(RnProductInfo::configFilePath());
    if (n > 0)
        prefs.savePreferencesToFile(RnProductInfo::configFilePath());
}

// Callers change user only for a result above 0, so -1 and 0 both leave things as they are. A
// KM_BENCH_USER that is unset or no number gives 65534. After a change of user the effective id is
// no longer 0, and a further call gives -1.
int desktopUser()
{
    if (::geteuid() != 0)
        return -1;
    bool ok = false;
    const int uid = qEnvironmentVariableIntValue("KM_BENCH_USER", &ok);
    return ok ? uid : 65534;
}

namespace {
// Changes owner and group, both to the number uid, from the top down. lchown and the symlink test
// keep it inside the tree: a link changes owner itself, but what it points to is left alone. Where
// lchown fails, nothing below that path is visited.
void handOver(const QString &path, int uid)
{
    if (::lchown(QFile::encodeName(path).constData(), uid_t(uid), gid_t(uid)) != 0)
        return;
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return;
    for (const QString &name : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        handOver(path + QLatin1Char('/') + name, uid);
}
} // namespace

bool becomeDesktopUser()
{
    const int uid = desktopUser();
    if (uid <= 0)
        return true;
    // The order matters: dropping groups and setting the group id need root, which setresuid gives
    // up. Real, effective and saved ids are all set, so the process cannot go back to root.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(gid_t(uid), gid_t(uid), gid_t(uid)) == 0
           && ::setresuid(uid_t(uid), uid_t(uid), uid_t(uid)) == 0;
}

// Call it after the last file is written under root(), since only what exists now is handed over.
// The modifier runs later, in the child before exec, so it holds uid and asJob by value.
void runAsDesktopUser(QProcess &p, bool asJob)
{
    const int uid = desktopUser();
    if (uid > 0)
        handOver(root(), uid);
    p.setChildProcessModifier([uid, asJob] {
        if (asJob)
            (void)::setpgid(0, 0);
        // Ends the child rather than letting the program run as root.
        if (uid > 0 && !becomeDesktopUser())
            ::_exit(126);
    });
}

namespace {
std::vector<pid_t> g_userProcesses;

void endUserProcesses()
{
    // All are signalled before the first wait, so they end side by side. SIGKILL cannot be caught,
    // so the waits are short, and they leave no zombies.
    for (pid_t pid : g_userProcesses)
        ::kill(pid, SIGKILL);
    for (pid_t pid : g_userProcesses)
        ::waitpid(pid, nullptr, 0);
    g_userProcesses.clear();
}
} // namespace

void startUserProcesses(int n)
{
    if (n < 0) {
        bool ok = false;
        n = qEnvironmentVariableIntValue("KM_BENCH_USER_PROCESSES", &ok);
        if (!ok)
            n = 150;
    }
    // While earlier processes are still listed a second call adds none, whatever its n.
    if (n <= 0 || !g_userProcesses.empty())
        return;
    const QString sleeper = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleeper.isEmpty())
        return;
    // Ten programs, as a session has several of each.
    const QString folder = root() + QStringLiteral("/session-programs");
    QDir().mkpath(folder);
    QList<QByteArray> programs;
    for (int i = 0; i < 10; ++i) {
        const QString copy = folder + QStringLiteral("/program-%1").arg(i);
        if (!QFile::exists(copy) && !QFile::copy(sleeper, copy))
            return;
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        programs.append(QFile::encodeName(copy));
    }
    // After the copying, because copies made as root belong to root until handed over.
    const int uid = desktopUser();
    if (uid > 0)
        handOver(root(), uid);
    for (int i = 0; i < n; ++i) {
        // Shared out in turn: with n = 150, program-0 runs as processes 0, 10, 20 and so on,
        // fifteen of each program.
        const QByteArray &program = programs.at(i % programs.size());
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves by _exit only, so the parent's atexit handlers and unwritten stdout
            // text are not run or printed a second time.
            if (!becomeDesktopUser())
                ::_exit(126);
            // Ends with the benchmark, also when it is killed (set after the
            // change of user, which clears it).
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execl(program.constData(), program.constData(), "100000", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        if (pid > 0)
            g_userProcesses.push_back(pid);
    }
    static bool registered = false;
    if (!registered)
        std::atexit(endUserProcesses);
    registered = true;
}

// Both times count from just before start(), so drawnMs includes the docking. After a failure ms
// may already be set, when the icon docked but was not drawn, so use the times only on true.
bool startDocked(QProcess &p, const QString &program, XWatch &watch, double *ms, double *drawnMs)
{
    watch.forget();
    runAsDesktopUser(p);
    QElapsedTimer timer;
    timer.start();
    p.start(program, {});
    if (!p.waitForStarted(30000))
        return false;
    QDeadlineTimer deadline(60000);
    bool docked = false;
    while (!deadline.hasExpired() && p.state() != QProcess::NotRunning) {
        if (!docked && watch.docked(p.processId())) {
            *ms = double(timer.nsecsElapsed()) / 1e6;
            docked = true;
        }
        if (docked && !drawnMs)
            return true;
        if (docked && watch.drawn(p.processId())) {
            *drawnMs = double(timer.nsecsElapsed()) / 1e6;
            return true;
        }
        // Sleeps until the watch has something to read, 20 ms at most, so that waiting takes
        // little CPU from the program being timed.
        pollfd pfd{watch.fd(), POLLIN, 0};
        ::poll(&pfd, 1, 20);
    }
    std::fprintf(stderr, "%s: no tray icon %s (%s)\n", qPrintable(program), docked ? "drawn" : "docked",
                 p.state() == QProcess::NotRunning ? "it ended" : "time-out");
    endTray(p);
    return false;
}

namespace {
// CPU nanoseconds and times put on a core, per thread of the process.
QHash<QString, QPair<qint64, qint64>> threadStats(qint64 pid)
{
    // Keyed by thread id. A schedstat of "3000000 50000 12" gives 3000000 and 12; the middle
    // field, time spent waiting for a core, is left out. A thread that ends between the listing
    // and the open is skipped.
    QHash<QString, QPair<qint64, qint64>> stats;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
        if (fields.size() >= 3)
            stats.insert(task, qMakePair(fields.at(0).toLongLong(), fields.at(2).toLongLong()));
    }
    return stats;
}
} // namespace

// Adds up the growth of each thread's counters from look to look. 5,000,000 ns of CPU in one
// second is 5e6 / 1e7 = 0.5 percent of a core; several busy threads can pass 100.
std::vector<Usage> sampleUsage(qint64 pid, int windows, int windowMs)
{
    // Threads are looked at every 250 ms, so one that ends loses little.
    const int step = 250;
    std::vector<Usage> result;
    auto last = threadStats(pid);
    const auto first = last;
    QElapsedTimer whole;
    whole.start();
    for (int w = 0; w < windows; ++w) {
        QElapsedTimer clock;
        clock.start();
        qint64 cpu = 0;
        qint64 runs = 0;
        while (clock.elapsed() < windowMs) {
            // The last sleep is cut to what is left: a 600 ms window sleeps 250, 250 and about
            // 100. The lower bound of 1 guards against a remainder that has reached zero or below
            // since the loop's test.
            QThread::msleep(qMin<qint64>(step, qMax<qint64>(1, windowMs - clock.elapsed())));
            const auto now = threadStats(pid);
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                const auto before = last.constFind(it.key());
                // A thread not seen at the last look started since then, so its whole count
                // belongs to this window.
                const QPair<qint64, qint64> from = before == last.cend() ? qMakePair(qint64(0), qint64(0)) : *before;
                cpu += it->first - from.first;
                runs += it->second - from.second;
            }
            last = now;
        }
        // Divides by the time that really passed, as sleeps and reading /proc overrun windowMs.
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        result.push_back(Usage{double(cpu) / 1e7 / seconds, double(runs) / seconds});
    }
    // KM_BENCH_THREADS=1: each thread's share, to see where the time goes.
    if (qEnvironmentVariableIntValue("KM_BENCH_THREADS")) {
        const double seconds = double(whole.nsecsElapsed()) / 1e9;
        // Lists the threads alive at the last look; one that began after the first look counts
        // from zero.
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(it.key()));
            const QByteArray name = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray("?");
            const auto from = first.value(it.key());
            std::printf("  thread %s %s: %.3f %% of a core, %.1f runs/s\n", qPrintable(it.key()), name.constData(),
                        double(it->first - from.first) / 1e7 / seconds, double(it->second - from.second) / seconds);
        }
    }
    return result;
}

void endTray(QProcess &p)
{
    if (p.state() != QProcess::NotRunning)
        ::kill(pid_t(p.processId()), SIGTERM);
    // Also false at once for a process that has already ended; kill() then does nothing.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
}

long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmRSS:   51234 kB" loses its six-character label and gives 51234. The result is -1 when
        // the process is gone or has no such line.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace KmBench
