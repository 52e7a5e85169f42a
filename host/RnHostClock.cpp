/*
 * Provides the host's clock, which is either real time or one stepped by commands from an
 * inherited socket. In the stepped case a wait announces its kind and end on the socket, then
 * sleeps on a condition variable. A detached control thread reads command lines and changes the
 * time or the running kinds, and each change wakes the waiters to test their condition again. One
 * mutex guards all of this state.
 */
#include "RnHostClock.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

RnSteppedClock::RnSteppedClock(Announce announce) : m_announce(std::move(announce)) {}

bool RnSteppedClock::sleepFor(const char *what, std::chrono::milliseconds time, const std::atomic<bool> *cancel)
{
    const std::string kind(what ? what : "");
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_detached) {
        // Released before the real sleep, which would otherwise block the other methods for its
        // whole length.
        lock.unlock();
        return RnClock::realTime().sleepFor(what, time, cancel);
    }
    if (m_running.count(kind))
        return !(cancel && cancel->load());
    // The end is absolute: at time 1000 a wait of 100 ends at 1100, so "at 1099" leaves it waiting
    // and "at 1100" ends it.
    const long long end = m_now + time.count();
    // Called with the mutex held, so time cannot move between computing the end and waiting; the
    // callback must not call back into this clock, or it deadlocks.
    if (m_announce)
        m_announce(kind, end);
    // Setting cancel notifies nobody, so whoever sets it must also call wake().
    m_changed.wait(lock,
                   [&] { return m_now >= end || m_running.count(kind) || m_detached || (cancel && cancel->load()); });
    return !(cancel && cancel->load());
}

void RnSteppedClock::wake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.notify_all();
}

void RnSteppedClock::advanceTo(long long ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (ms > m_now)
        m_now = ms;
    m_changed.notify_all();
}

void RnSteppedClock::setRunning(const std::string &what, bool running)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (running)
        m_running.insert(what);
    else
        m_running.erase(what);
    m_changed.notify_all();
}

void RnSteppedClock::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_detached = true;
    m_changed.notify_all();
}

long long RnSteppedClock::now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

void RnSteppedClock::command(const std::string &line)
{
    // The argument is all that follows the first space: "at 1500" splits into "at" and "1500". A
    // line without a space is ignored, as is a time that is not a number.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos)
        return;
    const std::string verb = line.substr(0, space);
    const std::string arg = line.substr(space + 1);
    if (verb == "at") {
        bool ok = false;
        const long long ms = QByteArray::fromStdString(arg).toLongLong(&ok);
        if (ok)
            advanceTo(ms);
    } else if (verb == "run") {
        setRunning(arg, true);
    } else if (verb == "hold") {
        setRunning(arg, false);
    }
}

namespace {

bool writeAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the host.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// The control socket a test handed over, or -1.
int controlSocket()
{
    const QByteArray value = qgetenv("KM_HOST_TEST_CLOCK_FD");
    if (value.isEmpty())
        return -1;
    bool ok = false;
    const int fd = value.toInt(&ok);
    struct stat st;
    // Never one of the browser's streams, only a socket.
    if (!ok || fd <= STDERR_FILENO || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
        return -1;
    return fd;
}

RnClock *makeHostClock()
{
    const int fd = controlSocket();
    if (fd < 0)
        return &RnClock::realTime();
    auto *clock = new RnSteppedClock(
        [fd](const std::string &what, long long end) { writeAll(fd, what + ' ' + std::to_string(end) + '\n'); });
    std::thread([clock, fd] {
        // Kept across reads, because one read may return part of a line or several lines.
        std::string line;
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] != '\n') {
                    if (line.size() < 256)
                        line += buffer[i];
                    continue;
                }
                clock->command(line);
                line.clear();
            }
        }
        // Nobody can move the time once the socket has ended, so held waits are let go here.
        clock->detach();
    }).detach();
    return clock;
}

} // namespace

RnClock &hostClock()
{
    // Lives to the end of the process: the control thread may still use it.
    static RnClock *clock = makeHostClock();
    return *clock;
}
