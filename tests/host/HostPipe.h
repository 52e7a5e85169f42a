#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>

// The real host program on a pipe: frames in, frames out. Its time is the
// test's: the host's clock follows a control socket of this object. Its
// pauses after each message and its countdown at the end pass at once
// (unless held), its mailbox poller waits until the test lets it poll.
class HostPipe
{
public:
    HostPipe() = default;
    HostPipe(const HostPipe &) = delete;
    HostPipe &operator=(const HostPipe &) = delete;
    ~HostPipe();

    static QByteArray frame(const QByteArray &text);
    static QByteArray frameOfCount(quint32 count);

    // env: the host's environment (by default this test process's).
    // holdPauses: the pause after each message waits for step("pause").
    // program: what to start in place of the host (a shell that starts it).
    bool start(const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
               bool holdPauses = false, const QString &program = QString());
    void write(const QByteArray &bytes);
    void send(const QByteArray &text) { write(frame(text)); }
    void closeInput();

    // Waits until at least count whole frames have arrived.
    bool waitForFrames(int count, int timeoutMs = 15000);
    bool waitForEnd(int timeoutMs = 20000);

    // The host's clock. waitForWait: until the host waits in a held wait of
    // this kind ("pause", "poll"). step: moves the host's time to the end of
    // that wait. run: waits of this kind pass at once from now on.
    bool waitForWait(const char *what, int timeoutMs = 15000);
    bool step(const char *what, int timeoutMs = 15000);
    void run(const char *what);
    // One look of the host's mailbox poller; true once it has handed on what
    // it read and waits again.
    bool pollMailbox() { return step("poll") && waitForWait("poll"); }

    // Whole frames so far; trailing bytes that do not make a frame stay in
    // pending().
    QList<QByteArray> frames();
    QList<QJsonDocument> documents();
    QByteArray pending() const { return m_buffer; }
    QByteArray standardError() { return m_process.readAllStandardError(); }

    QProcess &process() { return m_process; }

private:
    void collect();
    void clockCommand(const QByteArray &line);
    void readClock(int timeoutMs);
    bool pendingWait(const QByteArray &what, qint64 *end) const;

    QProcess m_process;
    QByteArray m_buffer;
    QList<QByteArray> m_frames;

    int m_clock = -1; // this side of the control socket
    qint64 m_now = 0;
    QByteArray m_clockInput;
    QList<QPair<QByteArray, qint64>> m_waits; // held waits announced, by kind and end
};
