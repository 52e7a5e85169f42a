/*
 * Runs the host program as a child process and cuts its output back into frames, each a 4-byte
 * little-endian length followed by that many bytes. Output gathers in m_buffer, and collect()
 * moves whole frames from there to m_frames in order of arrival; the waiting and reading methods
 * go through it. start() has to come before a write or a wait.
 */
#include "HostPipe.h"

#include "KmTestEnv.h"

#include <QDeadlineTimer>
#include <QtEndian>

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

bool HostPipe::start(const QStringList &arguments, const QProcessEnvironment &env)
{
    m_process.setProcessEnvironment(env);
    m_process.setProgram(KmTest::binaryPath(QStringLiteral("RnChromeHostApp")));
    m_process.setArguments(arguments);
    m_process.start();
    return m_process.waitForStarted(10000);
}

void HostPipe::write(const QByteArray &bytes)
{
    m_process.write(bytes);
    m_process.waitForBytesWritten(10000);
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
            // The last output may have come in after the previous collect().
            collect();
            break;
        }
        // Waits of at most 200 ms keep the process state and the deadline checked while the host
        // is silent.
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
