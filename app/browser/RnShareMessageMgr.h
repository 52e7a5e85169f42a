#pragma once

#include "KmSharedSegment.h"
#include "RnClock.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>
#include <functional>

class RnSharedMessage;

// One attachment to the mailbox segment: the main program writes, the host
// polls. Layout (little-endian): sequence u32, reserved u8, running u8,
// padding u16, type i32, payload length i32, payload. The segment is the
// user's own (see KmSharedSegment); a foreign one leaves the object inert,
// and no wait on the segment's lock lasts longer than LockTimeoutMs.
class RnShareMessageMgr : public QObject
{
    Q_OBJECT
public:
    using Listener = std::function<void(const RnSharedMessage &)>;
    using RunningListener = std::function<void(bool running)>;
    using MissedListener = std::function<void(int type)>;

    static constexpr int HeaderSize = 16;
    static constexpr int LockTimeoutMs = 250;

    RnShareMessageMgr(const QString &key, int size, QObject *parent = nullptr);
    ~RnShareMessageMgr() override;

    // Replaces the message in the segment; false when nothing was written
    // (no segment, payload too large, lock not taken).
    bool writeMessage(const RnSharedMessage &message, bool final);

    // Stores the listener and starts polling once a second (of the clock
    // given by setClock) on the global thread pool. Type 0 never reaches the
    // listener.
    void startReadListen(Listener listener);

    // The clock the poller waits by; real time unless set before
    // startReadListen. Not owned; it must outlive the polling.
    void setClock(RnClock *clock);

    // Ends the polling and waits until the poller has left; no listener is
    // called after it returns. The destructor does the same.
    void stopReadListen();

    // Called on the polling thread with the running byte of every new sequence.
    void setRunningListener(RunningListener listener);

    // Called on the polling thread, before the message is handed on, when the
    // sequence moved by more than one since this process last looked: at
    // least one message was written that this reader never saw. type is the
    // type of the message read now (0 included).
    void setMissedListener(MissedListener listener);

    // One poll on the calling thread; the callback also receives type 0.
    void readMessage(const Listener &callback);

    int segmentSize() const { return m_memory.size(); }
    QString nativeKey() const { return m_memory.keyFilePath(); }

    // Tests: forget the sequence state of this process.
    static void resetSequenceForTests();

private:
    struct Read {
        bool fresh = false;
        bool running = false;
        bool damaged = false;
        bool missed = false;
        int type = 0;
        QByteArray payload;
    };
    bool pollOnce(Read &read);
    void pollMessages();

    bool lockSegment(QString *error);
    void unlockSegment();

    KmPlatform::KmSharedSegment m_memory;
    QMutex m_segmentMutex;
    std::atomic<bool> m_lockFailing{false};
    Listener m_listener;
    RunningListener m_runningListener;
    MissedListener m_missedListener;
    RnClock *m_clock = &RnClock::realTime();
    QMutex m_loopMutex;
    QWaitCondition m_loopWake;
    bool m_stop = false;
    std::atomic<bool> m_stopping{false}; // m_stop, for the clock's wait
    bool m_loopRunning = false;
};
