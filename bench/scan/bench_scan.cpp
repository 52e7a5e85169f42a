// The lock as a user meets it, in the real tray program (its own process on
// an X display with a window manager and a tray, a private home, App Lock on
// with one locked program, bench/run gives the display):
//  - a locked program from its start to its end, started at random points
//    between two of the program's 300 ms scans; the locked program maps a
//    window as soon as it can and tells when it was mapped;
//  - a process of another program that becomes the locked program under its
//    own id (exec), from the exec to its end.
// As root, the tray program and the programs it ends run as a desktop user
// (KmBench::desktopUser). Beside it, in the same run and taking turns with
// it, a killer on the
// kernel's process events (it needs CAP_NET_ADMIN; without it, a killer on
// an open watch and one /proc read) ends its own copy of the same program.
#include "KmBenchDesktop.h"
#include "KmBenchProgram.h"
#include "KmBenchTable.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/cn_proc.h>
#include <linux/connector.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool exeIs(pid_t pid, const QByteArray &path)
{
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof(link), "/proc/%d/exe", int(pid));
    const ssize_t n = ::readlink(link, target, sizeof(target));
    return n == path.size() && std::memcmp(target, path.constData(), size_t(n)) == 0;
}

// Ends every process that runs its program, as soon as it can tell.
class PeerKiller
{
public:
    explicit PeerKiller(const QString &program)
        : m_path(QFile::encodeName(program))
    {
        if (!openConnector())
            openWatch();
        if (m_fd >= 0)
            m_thread = std::thread([this] { run(); });
    }
    ~PeerKiller()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QString kind() const
    {
        return m_connector ? QStringLiteral("process-event killer")
                           : QStringLiteral("open watch + /proc read killer (no CAP_NET_ADMIN)");
    }
    bool ok() const { return m_fd >= 0; }

private:
    bool openConnector()
    {
        m_fd = ::socket(PF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_CONNECTOR);
        if (m_fd < 0)
            return false;
        sockaddr_nl addr{};
        addr.nl_family = AF_NETLINK;
        addr.nl_groups = CN_IDX_PROC;
        addr.nl_pid = 0;
        // The listen request: a netlink header, a connector header, the operation.
        alignas(nlmsghdr) char req[NLMSG_SPACE(sizeof(cn_msg) + sizeof(proc_cn_mcast_op))] = {};
        auto *h = reinterpret_cast<nlmsghdr *>(req);
        h->nlmsg_len = NLMSG_LENGTH(sizeof(cn_msg) + sizeof(proc_cn_mcast_op));
        h->nlmsg_type = NLMSG_DONE;
        auto *msg = static_cast<cn_msg *>(NLMSG_DATA(h));
        msg->id.idx = CN_IDX_PROC;
        msg->id.val = CN_VAL_PROC;
        msg->len = sizeof(proc_cn_mcast_op);
        const proc_cn_mcast_op op = PROC_CN_MCAST_LISTEN;
        std::memcpy(msg->data, &op, sizeof(op));
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0
            || ::send(m_fd, req, h->nlmsg_len, 0) < 0) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        m_connector = true;
        return true;
    }
    void openWatch()
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, m_path.constData(), IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    void killAll()
    {
        // Until the opener has become the program.
        const qint64 until = nowNs() + 100000000;
        while (nowNs() < until) {
            DIR *dir = ::opendir("/proc");
            bool found = false;
            while (dirent *e = dir ? ::readdir(dir) : nullptr) {
                const pid_t pid = pid_t(std::atoi(e->d_name));
                if (pid > 0 && exeIs(pid, m_path)) {
                    ::kill(pid, SIGKILL);
                    found = true;
                }
            }
            if (dir)
                ::closedir(dir);
            if (found)
                return;
        }
    }
    void run()
    {
        alignas(8) char buf[8192];
        while (!m_stop) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (::poll(&pfd, 1, 100) <= 0)
                continue;
            ssize_t n = ::recv(m_fd, buf, sizeof(buf), MSG_DONTWAIT);
            if (n <= 0)
                continue;
            if (!m_connector) {
                killAll();
                continue;
            }
            for (auto *h = reinterpret_cast<nlmsghdr *>(buf); NLMSG_OK(h, n); h = NLMSG_NEXT(h, n)) {
                const auto *msg = static_cast<const cn_msg *>(NLMSG_DATA(h));
                const auto *ev = reinterpret_cast<const proc_event *>(msg->data);
                if (ev->what == proc_event::PROC_EVENT_EXEC) {
                    const pid_t pid = ev->event_data.exec.process_pid;
                    if (exeIs(pid, m_path))
                        ::kill(pid, SIGKILL);
                }
            }
        }
    }

    QByteArray m_path;
    int m_fd = -1;
    bool m_connector = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void writeConfig(const QString &locked)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *apps = prefs.planManager()->planAtIndex(0)->appItemsMgrCfg().blackItemsMgr();
    auto *item = new KmMonitorItem(QUrl::fromLocalFile(locked), nullptr);
    item->setUseSelfSchedule(true);
    item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
    apps->addItem(item);
    prefs.savePreferencesToFile(RnProductInfo::configFilePath());
}

struct Start
{
    double ms = -1; // start (or exec) to end; -1 when it lived on
    int mapped = 0;
};

// Starts program (directly, or through the launcher that execs into it) and
// waits for its end; it ends by itself after 3 s when nothing ends it.
Start runOnce(const QString &program, const QString &launcher)
{
    // The program says on descriptor 3 when its window was mapped.
    int mappedPipe[2];
    if (::pipe2(mappedPipe, O_CLOEXEC) != 0)
        return Start();
    const QByteArray prog = QFile::encodeName(program);
    const QByteArray launch = QFile::encodeName(launcher);
    int out[2] = {-1, -1};
    if (!launcher.isEmpty() && ::pipe(out) != 0)
        return Start();
    const qint64 t0 = nowNs();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(mappedPipe[1], 3);
        // The user the tray program runs as, who may end it.
        if (!KmBench::becomeDesktopUser())
            ::_exit(126);
        if (launcher.isEmpty()) {
            ::execl(prog.constData(), prog.constData(), "3", static_cast<char *>(nullptr));
        } else {
            ::dup2(out[1], 1);
            ::execl(launch.constData(), launch.constData(), "exec-after", "0", prog.constData(),
                    static_cast<char *>(nullptr));
        }
        ::_exit(127);
    }
    ::close(mappedPipe[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const qint64 t1 = nowNs();
    Start s;
    char mark = 0;
    s.mapped = ::read(mappedPipe[0], &mark, 1) == 1 ? 1 : 0;
    ::close(mappedPipe[0]);
    qint64 from = t0;
    if (!launcher.isEmpty()) {
        ::close(out[1]);
        char buf[64] = {0};
        const ssize_t n = ::read(out[0], buf, sizeof(buf) - 1);
        ::close(out[0]);
        from = n > 0 ? std::atoll(buf) : t0;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        s.ms = double(t1 - from) / 1e6;
    return s;
}

struct Figures
{
    std::vector<double> ms;
    int missed = 0;
    int mapped = 0;
    void add(const Start &s)
    {
        if (s.ms < 0)
            ++missed;
        else
            ms.push_back(s.ms);
        mapped += s.mapped;
    }
    QString text() const
    {
        QString t = KmBench::spreadText(KmBench::spread(ms), "ms");
        if (missed)
            t += QStringLiteral(", %1 not ended").arg(missed);
        return t;
    }
};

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

    const QDir bin(QCoreApplication::applicationDirPath());
    const QString helper = bin.filePath(QStringLiteral("km_bench_xwindow"));
    const QString folder = KmBench::root() + QStringLiteral("/programs");
    QDir().mkpath(folder);
    const QString locked = folder + QStringLiteral("/locked-program");
    const QString peerLocked = folder + QStringLiteral("/peer-locked-program");
    const QString launcher = folder + QStringLiteral("/launcher");
    for (const QString &copy : {locked, peerLocked, launcher})
        if (!QFile::copy(helper, copy)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(helper));
            return 1;
        }
    writeConfig(locked);

    QProcess tray;
    double startMs = 0;
    if (!KmBench::startDocked(tray, KmBench::trayProgram(), watch, &startMs))
        return 1;
    QThread::sleep(3);
    PeerKiller peer(peerLocked);
    if (!peer.ok()) {
        std::fprintf(stderr, "no peer killer could be set up\n");
        KmBench::endTray(tray);
        return 1;
    }

    // Turns: ours, then the peer's, each at a random point between two scans.
    const int starts = 40;
    Figures ours, peers, oursExec, peersExec;
    auto pause = [] { QThread::msleep(400 + QRandomGenerator::global()->bounded(300)); };
    for (int i = 0; i < starts; ++i) {
        pause();
        ours.add(runOnce(locked, QString()));
        pause();
        peers.add(runOnce(peerLocked, QString()));
    }
    for (int i = 0; i < starts / 2; ++i) {
        pause();
        oursExec.add(runOnce(locked, launcher));
        pause();
        peersExec.add(runOnce(peerLocked, launcher));
    }
    const bool alive = tray.state() == QProcess::Running;
    KmBench::endTray(tray);
    if (!alive) {
        std::printf("the tray program ended during the run\n");
        return 1;
    }
    std::printf("peer: %s\n", qPrintable(peer.kind()));
    std::printf("locked program, start to end: tray program %s, %d of %d mapped a window; peer %s, %d mapped\n",
                qPrintable(ours.text()), ours.mapped, starts, qPrintable(peers.text()), peers.mapped);
    std::printf("exec into the locked program, exec to end: tray program %s, %d of %d mapped a window; peer %s, "
                "%d mapped\n",
                qPrintable(oursExec.text()), oursExec.mapped, starts / 2, qPrintable(peersExec.text()),
                peersExec.mapped);
    const KmBench::Spread o = KmBench::spread(ours.ms), p = KmBench::spread(peers.ms);
    KmBench::tableLine(QStringLiteral("locked program start to end (windows mapped: %1)").arg(ours.mapped), ours.text(),
                       peers.text(), KmBench::ratioText(o.median, p.median), QStringLiteral("<= 3x, no window"));
    const KmBench::Spread oe = KmBench::spread(oursExec.ms), pe = KmBench::spread(peersExec.ms);
    KmBench::tableLine(QStringLiteral("exec into a locked program, exec to end (windows mapped: %1)").arg(oursExec.mapped),
                       oursExec.text(), peersExec.text(), KmBench::ratioText(oe.median, pe.median),
                       QStringLiteral("within the next 300 ms round"));
    return 0;
}
