#include "KmLinuxProcessService.h"

#include "KmConventions.h"

#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

QString exePathOf(const char *pidText)
{
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/%s/exe", pidText);
    char buf[4096];
    const ssize_t n = ::readlink(link, buf, sizeof(buf));
    if (n <= 0 || n >= ssize_t(sizeof(buf)))
        return QString();
    return QString::fromLocal8Bit(buf, int(n));
}

// Field 22 of /proc/<pid>/stat: start time in clock ticks after boot.
quint64 readStartTime(qint32 pid)
{
    char file[64];
    std::snprintf(file, sizeof(file), "/proc/%d/stat", int(pid));
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof(buf) - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    buf[n] = 0;
    // The name in parentheses may hold blanks and parentheses itself.
    char *p = std::strrchr(buf, ')');
    if (!p)
        return 0;
    ++p;
    // After ")" come field 3 (state) to field 22 (starttime).
    for (int field = 3; field < 22; ++field) {
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
        if (!*p)
            return 0;
    }
    return std::strtoull(p, nullptr, 10);
}

} // namespace

bool KmLinuxProcessService::listProcesses(QList<ProcessEntry> &out)
{
    out.clear();
    DIR *dir = ::opendir("/proc");
    if (!dir)
        return false;
    while (dirent *e = ::readdir(dir)) {
        const char *name = e->d_name;
        if (*name < '1' || *name > '9')
            continue;
        char *end = nullptr;
        const long pid = std::strtol(name, &end, 10);
        if (*end || pid <= 0 || pid > 0x7fffffff)
            continue;
        out.append(ProcessEntry{qint32(pid), exePathOf(name)});
    }
    ::closedir(dir);
    return !out.isEmpty();
}

qint32 KmLinuxProcessService::currentPid()
{
    return currentProcessId();
}

QString KmLinuxProcessService::executablePath(qint32 pid)
{
    if (pid <= 0)
        return QString();
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(pid));
    return exePathOf(text);
}

quint64 KmLinuxProcessService::processStartTime(qint32 pid)
{
    return pid > 0 ? readStartTime(pid) : 0;
}

bool KmLinuxProcessService::terminateProcess(qint32 pid, quint64 startTime)
{
    if (pid <= 0 || startTime == 0)
        return false;
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
    // A pidfd pins the process, so the check and the signal reach the same one.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        bool sent = false;
        if (readStartTime(pid) == startTime)
            sent = ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0) == 0;
        ::close(fd);
        return sent;
    }
    if (errno == ESRCH)
        return false;
#endif
    if (readStartTime(pid) != startTime)
        return false;
    return ::kill(pid, SIGKILL) == 0;
}

bool KmLinuxProcessService::startProgram(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, QStringList());
}

} // namespace KmPlatform
