#include "HostPipe.h"

#include "KmTestEnv.h"

#include <QDeadlineTimer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

HostPipe::~HostPipe()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    if (m_clock >= 0)
        ::close(m_clock);
}

QByteArray HostPipe::frameOfCount(quint32 count)
{
    QByteArray header(4, '\0');
    qToLittleEndian<quint32>(count, header.data());
    return header;
}

QByteArray HostPipe::frame(const QByteArray &text)
{
    return frameOfCount(quint32(text.size())) + text;
}

bool HostPipe::start(const QStringList &arguments, const QProcessEnvironment &env, bool holdPauses,
                     const QString &program)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    m_clock = pair[0];
    const int hostEnd = pair[1];
    ::fcntl(m_clock, F_SETFL, O_NONBLOCK);
    QProcessEnvironment hostEnv = env;
    hostEnv.insert(QStringLiteral("KM_HOST_TEST_CLOCK_FD"), QString::number(hostEnd));
    m_process.setProcessEnvironment(hostEnv);
    m_process.setChildProcessModifier([hostEnd] { ::fcntl(hostEnd, F_SETFD, 0); });
    m_process.setProgram(program.isEmpty() ? KmTest::binaryPath(QStringLiteral("RnChromeHostApp")) : program);
    m_process.setArguments(arguments);
    m_process.start();
    ::close(hostEnd);
    // Every wait is held at the host's start; the countdown at the end never.
    run("close");
    if (!holdPauses)
        run("pause");
    return m_process.waitForStarted(10000);
}

void HostPipe::clockCommand(const QByteArray &line)
{
    const QByteArray bytes = line + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(m_clock, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            ::usleep(1000);
            continue;
        }
        if (n <= 0)
            return;
        done += n;
    }
}

void HostPipe::run(const char *what)
{
    clockCommand(QByteArray("run ") + what);
}

void HostPipe::readClock(int timeoutMs)
{
    pollfd p{m_clock, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(m_clock, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        m_clockInput.append(buffer, n);
    }
    qsizetype end;
    while ((end = m_clockInput.indexOf('\n')) >= 0) {
        const QList<QByteArray> parts = m_clockInput.left(end).split(' ');
        m_clockInput.remove(0, end + 1);
        if (parts.size() == 2)
            m_waits.append({parts.at(0), parts.at(1).toLongLong()});
    }
}

bool HostPipe::pendingWait(const QByteArray &what, qint64 *end) const
{
    for (const auto &wait : m_waits) {
        if (wait.first == what && wait.second > m_now) {
            *end = wait.second;
            return true;
        }
    }
    return false;
}

bool HostPipe::waitForWait(const char *what, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    qint64 end = 0;
    readClock(0);
    while (!pendingWait(what, &end)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // The host may be writing a frame meanwhile: keep reading its output.
        if (m_process.bytesToWrite() > 0)
            m_process.waitForBytesWritten(10);
        m_process.waitForReadyRead(10);
        collect();
        readClock(10);
    }
    return true;
}

bool HostPipe::step(const char *what, int timeoutMs)
{
    if (!waitForWait(what, timeoutMs))
        return false;
    qint64 end = 0;
    pendingWait(what, &end);
    m_now = end;
    clockCommand("at " + QByteArray::number(end));
    m_waits.removeIf([this](const QPair<QByteArray, qint64> &wait) { return wait.second <= m_now; });
    return true;
}

void HostPipe::write(const QByteArray &bytes)
{
    m_process.write(bytes);
    // A host held in a pause reads no further; the rest goes on in the waits.
    QDeadlineTimer deadline(10000);
    qint64 end = 0;
    while (m_process.bytesToWrite() > 0 && !deadline.hasExpired() && !pendingWait("pause", &end)) {
        m_process.waitForBytesWritten(50);
        readClock(0);
    }
}

void HostPipe::closeInput()
{
    m_process.closeWriteChannel();
}

void HostPipe::collect()
{
    m_buffer += m_process.readAllStandardOutput();
    // If the length says 10 and 7 bytes follow it, 7 < 10 ends the loop and the 11 bytes stay
    // until more output arrives.
    while (m_buffer.size() >= 4) {
        const quint32 count = qFromLittleEndian<quint32>(m_buffer.constData());
        if (quint32(m_buffer.size() - 4) < count)
            break;
        m_frames.append(m_buffer.mid(4, int(count)));
        m_buffer.remove(0, int(count) + 4);
    }
}

bool HostPipe::waitForFrames(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    collect();
    while (m_frames.size() < count && !deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning) {
            collect();
            break;
        }
        if (m_process.bytesToWrite() > 0)
            m_process.waitForBytesWritten(20);
        m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
        collect();
    }
    return m_frames.size() >= count;
}

bool HostPipe::waitForEnd(int timeoutMs)
{
    const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    collect();
    return ended;
}

QList<QByteArray> HostPipe::frames()
{
    collect();
    return m_frames;
}

QList<QJsonDocument> HostPipe::documents()
{
    QList<QJsonDocument> out;
    for (const QByteArray &f : frames())
        out.append(QJsonDocument::fromJson(f));
    return out;
}
