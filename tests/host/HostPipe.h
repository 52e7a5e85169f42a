#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStringList>

// The real host program on a pipe: frames in, frames out.
class HostPipe
{
public:
    static QByteArray frame(const QByteArray &text);
    static QByteArray frameOfCount(quint32 count);

    // env: the host's environment (by default this test process's).
    bool start(const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    void write(const QByteArray &bytes);
    void send(const QByteArray &text) { write(frame(text)); }
    void closeInput();

    // Waits until at least count whole frames have arrived.
    bool waitForFrames(int count, int timeoutMs = 15000);
    bool waitForEnd(int timeoutMs = 20000);

    // Whole frames so far; trailing bytes that do not make a frame stay in
    // pending().
    QList<QByteArray> frames();
    QList<QJsonDocument> documents();
    QByteArray pending() const { return m_buffer; }
    QByteArray standardError() { return m_process.readAllStandardError(); }

    QProcess &process() { return m_process; }

private:
    void collect();

    QProcess m_process;
    QByteArray m_buffer;
    QList<QByteArray> m_frames;
};
