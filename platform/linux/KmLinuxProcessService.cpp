#include "KmLinuxProcessService.h"

#include "KmConventions.h"

#include <QFileInfo>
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
    std::snprintf(file, sizeof(file), "/proc/%.16s/%s", pidText, name);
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
    std::snprintf(link, sizeof(link), "/proc/%.16s/%s", pidText, name);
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

// The program file of the process. A file that was replaced or removed
// while the process runs reads "<path> (deleted)"; the mark is dropped
// unless a file of exactly that name is the running file itself.
QByteArray programFileOf(const char *pidText)
{
    QByteArray text = readLinkOf(pidText, "exe");
    if (!text.endsWith(kDeletedMark))
        return text;
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/%.16s/exe", pidText);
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

// The name of the file open as fd: no symlink, no "..". Empty when unknown.
QByteArray openedFilePath(int fd)
{
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(link, buf, sizeof(buf));
    if (n > 0 && n < ssize_t(sizeof(buf)) && buf[0] == '/')
        return QByteArray(buf, int(n));
    return QByteArray();
}

// The real path of the script file arg names (relative to the process's
// working folder); empty unless it is a regular file that starts with "#!".
QByteArray scriptFileOf(const char *pidText, const QByteArray &arg)
{
    if (arg.isEmpty())
        return QByteArray();
    const QByteArray path = arg.startsWith('/') ? arg : "/proc/" + QByteArray(pidText) + "/cwd/" + arg;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    struct stat st;
    char head[2] = {0, 0};
    QByteArray real;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::read(fd, head, 2) == 2 && head[0] == '#'
        && head[1] == '!')
        real = openedFilePath(fd);
    ::close(fd);
    return real;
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

    // The first argument that is not an option (or the one after "--").
    const Family family = familyOf(interpreter);
    bool skippedValue = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QByteArray &arg = args.at(i);
        if (arg == "--") {
            if (i + 1 < args.size())
                if (QByteArray script = scriptFileOf(pidText, args.at(i + 1)); !script.isEmpty())
                    return script;
            break;
        }
        if (arg.size() > 1 && arg.startsWith('-')) {
            bool noScript, takesValue;
            classifyOption(family, arg, noScript, takesValue);
            if (noScript)
                return QByteArray();
            if (takesValue) {
                skippedValue = true;
                ++i;
            }
            continue;
        }
        if (arg == "-")
            return QByteArray();
        if (QByteArray script = scriptFileOf(pidText, arg); !script.isEmpty())
            return script;
        break;
    }
    if (!skippedValue && args.size() < 2)
        return QByteArray();
    // A script started through its "#!" line gave the process its name
    // (/proc/<pid>/comm, at most 15 bytes): an argument of that name is it,
    // wherever options of unknown form put it.
    const QByteArray comm = readProcFile(pidText, "comm", 64).trimmed();
    const QByteArray ownName = interpreter.mid(interpreter.lastIndexOf('/') + 1).left(15);
    if (comm.isEmpty() || comm == ownName)
        return QByteArray();
    for (const QByteArray &arg : qAsConst(args))
        if (!arg.startsWith('-') && arg.mid(arg.lastIndexOf('/') + 1).startsWith(comm))
            return scriptFileOf(pidText, arg);
    return QByteArray();
}

// The real path of the program file that the dynamic loader runs in this
// process; empty when it runs none that can be read (an ELF regular file).
QByteArray loadedProgramOf(const char *pidText)
{
    const QList<QByteArray> raw = readProcFile(pidText, "cmdline", 16384).split('\0');
    QStringList args;
    for (qsizetype i = 1; i < raw.size(); ++i)
        args << QString::fromLocal8Bit(raw.at(i));
    while (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    const qsizetype at = dynamicLoaderProgramIndex(args);
    // A name without a slash is looked for as a library, not in the folder.
    if (at < 0 || !args.at(at).contains(QLatin1Char('/')))
        return QByteArray();
    const QByteArray arg = args.at(at).toLocal8Bit();
    const QByteArray path = arg.startsWith('/') ? arg : "/proc/" + QByteArray(pidText) + "/cwd/" + arg;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    struct stat st;
    char head[4] = {0, 0, 0, 0};
    QByteArray real;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::read(fd, head, 4) == 4 && head[0] == 0x7f && head[1] == 'E'
        && head[2] == 'L' && head[3] == 'F')
        real = openedFilePath(fd);
    ::close(fd);
    return real;
}

// The program path of one process (see ProcessEntry); empty when unreadable.
QString programPathOf(const char *pidText, const QByteArray &exe, bool *interpreter = nullptr)
{
    const QString path = QString::fromLocal8Bit(exe);
    // The dynamic loader started with a program is that program, as an
    // interpreter is its script; its path is looked at again like a script's.
    if (isDynamicLoader(path)) {
        if (interpreter)
            *interpreter = true;
        const QByteArray program = loadedProgramOf(pidText);
        return program.isEmpty() ? path : QString::fromLocal8Bit(program);
    }
    const bool script = isScriptInterpreter(path);
    if (interpreter)
        *interpreter = script;
    if (script) {
        const QByteArray script = scriptOf(pidText, exe);
        if (!script.isEmpty())
            return QString::fromLocal8Bit(script);
    }
    return path;
}

// The owner of the process's folder (see isOwnProcess); -1 when it is gone.
qint64 folderOwnerOf(const char *pidText)
{
    char dir[64];
    std::snprintf(dir, sizeof(dir), "/proc/%.16s", pidText);
    struct stat st;
    return ::stat(dir, &st) == 0 ? qint64(st.st_uid) : -1;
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

bool KmLinuxProcessService::isOwnProcess(const char *pidText, qint32 pid)
{
    // The folder's owner is the process's effective user id, or root for a
    // process that cannot be dumped (a set-user-id program among them).
    char dir[64];
    std::snprintf(dir, sizeof(dir), "/proc/%.16s", pidText);
    struct stat st;
    if (::stat(dir, &st) != 0)
        return false;
    const uid_t self = ::getuid();
    if (st.st_uid != self)
        return false;
    // Any other user reads a process's program only when all its user ids
    // are that user's (the kernel's ptrace check). Root reads every process,
    // so root asks for the real user id, once per process: the folder's time
    // is that of its making, new for a new process with the same id.
    if (self != 0)
        return true;
    QMutexLocker lock(&m_mutex);
    const OwnerMark mark{qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), st.st_uid, 0};
    auto it = m_owners.find(pid);
    if (it != m_owners.end() && it->sec == mark.sec && it->nsec == mark.nsec && it->dirUid == mark.dirUid)
        return it->realUid == self;
    uid_t real;
    if (!realUidOf(pidText, real))
        return false;
    OwnerMark fresh = mark;
    fresh.realUid = real;
    m_owners.insert(pid, fresh);
    return real == self;
}

namespace {
// A process's program link is read again on each of its first lists, and
// then once every kPathSlices lists.
const quint8 kNewProcessLists = 3;
const quint32 kPathSlices = 16;
// Another user's process is looked at (by its folder's owner) once every
// kForeignSlices lists: it becomes this user's only by a change of user ids.
const quint32 kForeignSlices = 64;

// At most this many lists in a row are answered without reading /proc.
const quint32 kMaxUnreadLists = 10;

// The last process id handed out and the number of tasks of the system
// (/proc/loadavg): both stay the same only while no process or thread was
// made and none has gone.
bool readTaskMark(quint64 &lastPid, quint64 &tasks)
{
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[128];
    const ssize_t n = ::read(fd, buf, sizeof(buf) - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    buf[n] = 0;
    const char *slash = std::strchr(buf, '/');
    if (!slash)
        return false;
    char *end = nullptr;
    tasks = std::strtoull(slash + 1, &end, 10);
    if (end == slash + 1)
        return false;
    const char *p = end;
    lastPid = std::strtoull(p, &end, 10);
    return end != p;
}

} // namespace

void KmLinuxProcessService::rereadAllPaths()
{
    QMutexLocker lock(&m_pathMutex);
    m_rereadAll = true;
}

bool KmLinuxProcessService::listMayHaveChanged()
{
    // The test of listProcesses, without the list: a round that holds counts
    // as a list answered again. Where the marks moved, /proc is read here, on
    // the asking thread, and only a list that differs says so: processes of
    // other users come and go all the time on a busy system.
    QMutexLocker lock(&m_pathMutex);
    if (m_rereadAll || !m_marked)
        return true;
    quint64 lastPid = 0;
    quint64 tasks = 0;
    const bool marked = readTaskMark(lastPid, tasks);
    const quint32 round = m_listRound++;
    if (marked && lastPid == m_lastPid && tasks == m_tasks && m_unreadLists < kMaxUnreadLists
        && keptListHolds(round)) {
        ++m_unreadLists;
        return false;
    }
    const QList<ProcessEntry> before = m_lastList;
    QList<ProcessEntry> now;
    if (!readList(now, marked, lastPid, tasks, round))
        return true;
    if (now.size() != before.size())
        return true;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (now.at(i).pid != before.at(i).pid || now.at(i).path != before.at(i).path)
            return true;
    return false;
}

bool KmLinuxProcessService::keptListHolds(quint32 round)
{
    // The processes are the ones of the last list; only a process that
    // replaced its program is to be found, in the links due this round.
    for (auto it = m_paths.begin(); it != m_paths.end(); ++it) {
        PathMark &mark = *it;
        if (mark.noProgram)
            continue;
        const bool settled = mark.lists >= kNewProcessLists;
        if (mark.foreign && (quint32(it.key()) + round) % kForeignSlices != 0)
            continue;
        const bool inSlice = (quint32(it.key()) + round) % kPathSlices == 0;
        if (settled && !inSlice && !m_recheckLinks)
            continue;
        char text[16];
        std::snprintf(text, sizeof(text), "%d", int(it.key()));
        // Another user's process is ours again only after a change of user.
        if (mark.foreign) {
            if (folderOwnerOf(text) == qint64(::getuid()))
                return false;
            continue;
        }
        errno = 0;
        const QByteArray exe = programFileOf(text);
        if (exe != mark.exe)
            return false;
        if (exe.isEmpty() ? errno == ENOENT || errno == ESRCH
                          : mark.interpreter && (inSlice || !settled) && programPathOf(text, exe) != mark.path)
            return false;
        if (!settled)
            ++mark.lists;
    }
    m_recheckLinks = false;
    return true;
}

void KmLinuxProcessService::recheckProgramLinks()
{
    QMutexLocker lock(&m_pathMutex);
    m_recheckLinks = true;
}

bool KmLinuxProcessService::listProcesses(QList<ProcessEntry> &out)
{
    out.clear();
    QMutexLocker pathLock(&m_pathMutex);
    quint64 lastPid = 0;
    quint64 tasks = 0;
    const bool marked = readTaskMark(lastPid, tasks);
    // A link found changed below is read again in the full list of the same round.
    const quint32 round = m_listRound++;
    if (!m_rereadAll && marked && m_marked && lastPid == m_lastPid && tasks == m_tasks
        && m_unreadLists < kMaxUnreadLists && keptListHolds(round)) {
        ++m_unreadLists;
        out = m_lastList;
        return !out.isEmpty();
    }
    return readList(out, marked, lastPid, tasks, round);
}

bool KmLinuxProcessService::readList(QList<ProcessEntry> &out, bool marked, quint64 lastPid, quint64 tasks,
                                     quint32 round)
{
    DIR *dir = ::opendir("/proc");
    if (!dir)
        return false;
    // Read before the folder: a process made meanwhile changes the next mark.
    m_marked = marked;
    m_lastPid = lastPid;
    m_tasks = tasks;
    m_unreadLists = 0;
    const bool rereadAll = m_rereadAll;
    m_rereadAll = false;
    const bool recheck = m_recheckLinks;
    m_recheckLinks = false;
    QHash<qint32, PathMark> paths;
    paths.reserve(m_paths.size() + 16);
    const uid_t self = ::getuid();
    while (dirent *e = ::readdir(dir)) {
        const char *name = e->d_name;
        if (*name < '1' || *name > '9')
            continue;
        char *end = nullptr;
        const long pid = std::strtol(name, &end, 10);
        if (*end || pid <= 0 || pid > 0x7fffffff)
            continue;
        const quint64 inode = quint64(e->d_ino);
        auto kept = m_paths.constFind(qint32(pid));
        const bool same = !rereadAll && kept != m_paths.cend() && kept->inode == inode;
        if (same) {
            // A kernel thread or an ended process runs no program ever again;
            // a settled process is looked at in its slice only.
            const bool settled = kept->lists >= kNewProcessLists;
            const bool inSlice = (quint32(pid) + round) % kPathSlices == 0;
            bool keep = kept->noProgram || (kept->foreign && (quint32(pid) + round) % kForeignSlices != 0)
                        || (!kept->foreign && settled && !inSlice && !recheck);
            // Due for a look: the same program file as before (not an
            // interpreter in its slice, whose script may have changed) keeps
            // the rest.
            if (!keep && !kept->exe.isEmpty() && (!kept->interpreter || (settled && !inSlice)))
                keep = programFileOf(name) == kept->exe;
            if (keep) {
                if (kept->listed)
                    out.append(ProcessEntry{qint32(pid), kept->path});
                auto at = paths.insert(qint32(pid), *kept);
                if (!settled)
                    ++at->lists;
                continue;
            }
        }
        PathMark mark;
        mark.inode = inode;
        mark.lists = same ? quint8(qMin(255, kept->lists + 1)) : 1;
        // Another user's process (kernel threads among them): its program
        // cannot be read, and it is not listed; one look at its folder, and
        // again in its slice only.
        if (self != 0) {
            const qint64 owner = folderOwnerOf(name);
            if (owner >= 0 && owner != qint64(self)) {
                mark.foreign = true;
                mark.lists = kNewProcessLists;
                paths.insert(qint32(pid), mark);
                continue;
            }
        }
        errno = 0;
        mark.exe = programFileOf(name);
        if (mark.exe.isEmpty()) {
            // Kernel threads (no program) and ended processes are left out;
            // a process closed to this user is listed with an empty path when
            // it is this user's.
            mark.noProgram = errno == ENOENT || errno == ESRCH;
            mark.listed = !mark.noProgram && folderOwnerOf(name) == qint64(self);
        } else if (isOwnProcess(name, qint32(pid))) {
            mark.listed = true;
            mark.path = programPathOf(name, mark.exe, &mark.interpreter);
            // The same text as before shares its storage.
            if (kept != m_paths.cend() && kept->path == mark.path)
                mark.path = kept->path;
        }
        if (mark.listed)
            out.append(ProcessEntry{qint32(pid), mark.path});
        paths.insert(qint32(pid), mark);
    }
    ::closedir(dir);
    m_paths.swap(paths);
    m_lastList = out;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_owners.begin(); it != m_owners.end();)
            it = m_paths.contains(it.key()) ? std::next(it) : m_owners.erase(it);
    }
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
    if (!isOwnProcess(text, pid))
        return QString();
    const QByteArray exe = programFileOf(text);
    return exe.isEmpty() ? QString() : programPathOf(text, exe);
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
        if (readStartTime(pid) == startTime && isOwnProcess(text, pid))
            sent = ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0) == 0;
        ::close(fd);
        return sent;
    }
    if (errno == ESRCH)
        return false;
#endif
    if (readStartTime(pid) != startTime || !isOwnProcess(text, pid))
        return false;
    return ::kill(pid, SIGKILL) == 0;
}

qint32 KmLinuxProcessService::parentProcessId(qint32 pid)
{
    if (pid <= 0)
        return 0;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(pid));
    const QByteArray stat = readProcFile(text, "stat", 1024);
    // Field 4, after the name in parentheses and the state.
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const char *p = stat.constData() + close + 1;
    while (*p == ' ')
        ++p;
    while (*p && *p != ' ')
        ++p;
    char *end = nullptr;
    const long parent = std::strtol(p, &end, 10);
    return end != p && parent > 0 && parent <= 0x7fffffff ? qint32(parent) : 0;
}

ProcessLaunch KmLinuxProcessService::processLaunch(qint32 pid)
{
    ProcessLaunch launch;
    if (pid <= 0)
        return launch;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(pid));
    if (!isOwnProcess(text, pid))
        return launch;
    const QByteArray exe = programFileOf(text);
    if (exe.isEmpty())
        return launch;
    // Arguments end in a null byte each; an empty one is kept.
    QByteArray cmdline = readProcFile(text, "cmdline", 1 << 20);
    if (cmdline.endsWith('\0'))
        cmdline.chop(1);
    QList<QByteArray> args = cmdline.split('\0');
    if (!args.isEmpty())
        args.removeFirst();
    for (const QByteArray &arg : qAsConst(args))
        launch.arguments << QString::fromLocal8Bit(arg);
    launch.workingFolder = QString::fromLocal8Bit(readLinkOf(text, "cwd"));
    launch.program = QString::fromLocal8Bit(exe);
    return launch;
}

bool KmLinuxProcessService::startLaunch(const ProcessLaunch &launch)
{
    if (launch.program.isEmpty())
        return false;
    const QString folder = QFileInfo(launch.workingFolder).isDir() ? launch.workingFolder : QString();
    return QProcess::startDetached(launch.program, launch.arguments, folder);
}

bool KmLinuxProcessService::startProgram(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, QStringList());
}

} // namespace KmPlatform
