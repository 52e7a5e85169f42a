#include "KmLinuxProcessService.h"

#include "KmConventions.h"

#include <QProcess>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

const char kDeletedMark[] = " (deleted)";

// Reads a small /proc file whole; empty on failure.
QByteArray readProcFile(const char *pidText, const char *name, int limit)
{
    char file[64];
    std::snprintf(file, sizeof(file), "/proc/%s/%s", pidText, name);
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray buf(limit, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, buf.data() + got, size_t(limit - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    buf.truncate(got);
    return buf;
}

QByteArray readLinkOf(const char *pidText, const char *name)
{
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/%s/%s", pidText, name);
    char buf[4096];
    const ssize_t n = ::readlink(link, buf, sizeof(buf));
    if (n <= 0 || n >= ssize_t(sizeof(buf)))
        return QByteArray();
    return QByteArray(buf, int(n));
}

// The real user id from the "Uid:" line of /proc/<pid>/status.
bool realUidOf(const char *pidText, uid_t &uid)
{
    const QByteArray status = readProcFile(pidText, "status", 2048);
    const int at = status.indexOf("\nUid:");
    if (at < 0)
        return false;
    const char *p = status.constData() + at + 5;
    char *end = nullptr;
    const unsigned long value = std::strtoul(p, &end, 10);
    if (end == p)
        return false;
    uid = uid_t(value);
    return true;
}

bool isOwnProcess(const char *pidText)
{
    uid_t uid;
    return realUidOf(pidText, uid) && uid == ::getuid();
}

// The program file of the process. A file that was replaced or removed
// while the process runs reads "<path> (deleted)"; the mark is dropped
// unless a file of exactly that name is the running file itself.
QByteArray programFileOf(const char *pidText)
{
    QByteArray text = readLinkOf(pidText, "exe");
    if (!text.endsWith(kDeletedMark))
        return text;
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/%s/exe", pidText);
    struct stat running;
    if (::stat(link, &running) != 0)
        return text;
    struct stat named;
    if (::stat(text.constData(), &named) == 0 && named.st_dev == running.st_dev && named.st_ino == running.st_ino)
        return text;
    text.chop(int(sizeof(kDeletedMark)) - 1);
    return text;
}

enum class Family { Python, Perl, Ruby, Shell, Node };

Family familyOf(const QByteArray &interpreter)
{
    const QByteArray name = interpreter.mid(interpreter.lastIndexOf('/') + 1);
    if (name.startsWith("python"))
        return Family::Python;
    if (name.startsWith("perl"))
        return Family::Perl;
    if (name.startsWith("ruby"))
        return Family::Ruby;
    if (name.startsWith("node"))
        return Family::Node;
    return Family::Shell;
}

// Whether an option of the interpreter's command line means that it runs no
// script file (a command given in the line, a module) or takes the next
// argument as its value.
void classifyOption(Family family, const QByteArray &arg, bool &noScript, bool &takesValue)
{
    noScript = takesValue = false;
    if (arg.startsWith("--")) {
        noScript = arg == "--command" || arg == "--eval" || arg == "--print" || arg == "--version"
                   || arg == "--help";
        takesValue = family == Family::Node && (arg == "--require" || arg == "--import");
        return;
    }
    // A cluster of one-letter options: the last one may take a value.
    const QByteArray letters = arg.mid(1);
    switch (family) {
    case Family::Python:
        noScript = letters.contains('c') || letters.contains('m');
        takesValue = letters.endsWith('W') || letters.endsWith('X');
        break;
    case Family::Perl:
    case Family::Ruby:
        noScript = letters.startsWith('e') || letters.startsWith('E');
        break;
    case Family::Shell:
        noScript = letters.contains('c');
        takesValue = letters.endsWith('o') || letters.endsWith('O');
        break;
    case Family::Node:
        noScript = letters.contains('e') || letters.contains('p');
        takesValue = letters.endsWith('r');
        break;
    }
}

// Whether path names a regular file that starts with "#!".
bool isScriptFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    char head[2] = {0, 0};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::read(fd, head, 2) == 2 && head[0] == '#'
                    && head[1] == '!';
    ::close(fd);
    return ok;
}

// The script file that an interpreter process runs, as a real path; empty
// when it runs none (a command line, a module, standard input).
QByteArray scriptOf(const char *pidText, const QByteArray &interpreter)
{
    QList<QByteArray> args = readProcFile(pidText, "cmdline", 16384).split('\0');
    while (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    if (args.size() < 2)
        return QByteArray();
    args.removeFirst();

    // A script started through its "#!" line gave the process its own name
    // (/proc/<pid>/comm, at most 15 bytes): the argument of that name is it.
    QByteArray candidate;
    const QByteArray comm = readProcFile(pidText, "comm", 64).trimmed();
    const QByteArray ownName = interpreter.mid(interpreter.lastIndexOf('/') + 1).left(15);
    if (!comm.isEmpty() && comm != ownName) {
        for (const QByteArray &arg : qAsConst(args)) {
            if (!arg.startsWith('-') && arg.mid(arg.lastIndexOf('/') + 1).startsWith(comm)) {
                candidate = arg;
                break;
            }
        }
    }
    // Otherwise the first argument that is not an option.
    const Family family = familyOf(interpreter);
    for (qsizetype i = 0; candidate.isEmpty() && i < args.size(); ++i) {
        const QByteArray &arg = args.at(i);
        if (arg == "--") {
            if (i + 1 < args.size())
                candidate = args.at(i + 1);
            break;
        }
        if (arg.size() > 1 && arg.startsWith('-')) {
            bool noScript, takesValue;
            classifyOption(family, arg, noScript, takesValue);
            if (noScript)
                return QByteArray();
            if (takesValue)
                ++i;
            continue;
        }
        if (arg == "-")
            return QByteArray();
        candidate = arg;
    }
    if (candidate.isEmpty())
        return QByteArray();
    if (!candidate.startsWith('/')) {
        const QByteArray cwd = readLinkOf(pidText, "cwd");
        if (cwd.isEmpty())
            return QByteArray();
        candidate = cwd + '/' + candidate;
    }
    char real[PATH_MAX];
    if (!::realpath(candidate.constData(), real))
        return QByteArray();
    const QByteArray path(real);
    return isScriptFile(path) ? path : QByteArray();
}

// The program path of one process (see ProcessEntry); empty when unreadable.
QString programPathOf(const char *pidText)
{
    const QByteArray exe = programFileOf(pidText);
    if (exe.isEmpty())
        return QString();
    if (isScriptInterpreter(QString::fromLocal8Bit(exe))) {
        const QByteArray script = scriptOf(pidText, exe);
        if (!script.isEmpty())
            return QString::fromLocal8Bit(script);
    }
    return QString::fromLocal8Bit(exe);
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
        if (isOwnProcess(name))
            out.append(ProcessEntry{qint32(pid), programPathOf(name)});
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
    return isOwnProcess(text) ? programPathOf(text) : QString();
}

quint64 KmLinuxProcessService::processStartTime(qint32 pid)
{
    return pid > 0 ? readStartTime(pid) : 0;
}

bool KmLinuxProcessService::terminateProcess(qint32 pid, quint64 startTime)
{
    if (pid <= 0 || startTime == 0)
        return false;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(pid));
#if defined(SYS_pidfd_open) && defined(SYS_pidfd_send_signal)
    // A pidfd pins the process, so the check and the signal reach the same one.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        bool sent = false;
        if (readStartTime(pid) == startTime && isOwnProcess(text))
            sent = ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0) == 0;
        ::close(fd);
        return sent;
    }
    if (errno == ESRCH)
        return false;
#endif
    if (readStartTime(pid) != startTime || !isOwnProcess(text))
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
