#include "RnShareMessageMgr.h"

#include "RnSharedMessage.h"

#include "IKmLogConfig.h"

#include "RnRunnable.h"

#include <QThreadPool>
#include <QtEndian>

#include <atomic>
#include <cstring>

namespace {

// Process-wide sequence state: the writers' counter and the readers' last seen.
std::atomic<quint32> g_writeCounter{0};
std::atomic<bool> g_writeSeeded{false};
std::atomic<quint32> g_lastSequence{0};
std::atomic<bool> g_looked{false}; // g_lastSequence holds a sequence read

// The sequence a writer gives the message after last (it skips 0).
quint32 nextSequence(quint32 last)
{
    return last + 1 == 0 ? 1 : last + 1;
}

} // namespace

RnShareMessageMgr::RnShareMessageMgr(const QString &key, int size, QObject *parent)
    : QObject(parent), m_memory(key)
{
    // Attaching comes first so that an existing segment is used as it is; creation is tried only
    // if that gave nothing and size leaves room beyond the header.
    m_memory.attach();
    if (m_memory.size() == 0 && size > HeaderSize && !m_memory.create(size))
        m_memory.attach(); // another process created it meanwhile
    if (m_memory.size() == 0)
        IKmLogConfig::Printf("mailbox: no segment for %s: %s", qPrintable(key),
                             qPrintable(m_memory.errorString()));
}

// Takes the mutex for threads sharing this object, then the segment's own lock, waiting up to 250
// ms for each. On false neither is held, so unlockSegment() must not follow.
bool RnShareMessageMgr::lockSegment(QString *error)
{
    if (!m_segmentMutex.tryLock(LockTimeoutMs)) {
        *error = QStringLiteral("busy in this process");
        return false;
    }
    if (m_memory.lock(LockTimeoutMs))
        return true;
    *error = m_memory.errorString();
    m_segmentMutex.unlock();
    return false;
}

void RnShareMessageMgr::unlockSegment()
{
    m_memory.unlock();
    m_segmentMutex.unlock();
}

RnShareMessageMgr::~RnShareMessageMgr()
{
    // The poller must have left before the listeners are cleared, as it reads both members.
    stopReadListen();
    m_listener = nullptr;
    m_runningListener = nullptr;
}

bool RnShareMessageMgr::writeMessage(const RnSharedMessage &message, bool final)
{
    // Counted before the checks, so a failed write leaves a gap in the numbers; readers compare
    // for inequality and are not disturbed.
    quint32 sequence = ++g_writeCounter;
    const int size = m_memory.size();
    if (size == 0)
        return false;
    const QByteArray &payload = message.payload();
    if (payload.size() > size - HeaderSize) {
        IKmLogConfig::Printf("mailbox: payload of %lld bytes does not fit", qlonglong(payload.size()));
        return false;
    }
    QString error;
    if (!lockSegment(&error)) {
        IKmLogConfig::Printf("mailbox: lock failed: %s", qPrintable(error));
        return false;
    }
    auto *base = static_cast<uchar *>(m_memory.data());
    // The first write reads the stored number, which needs the lock held here. A stored 41 makes
    // this message 42; the highest u32 value wraps to 0 and becomes 1, because 0 marks a final
    // message.
    if (!g_writeSeeded.exchange(true)) {
        // Continue the sequence of an earlier run so a reader never takes
        // this message for the last one it saw.
        quint32 seeded = qFromLittleEndian<quint32>(base) + 1;
        if (seeded == 0)
            seeded = 1;
        g_writeCounter = seeded;
        sequence = seeded;
    } else if (sequence == 0) {
        sequence = ++g_writeCounter;
    }
    // Clearing the whole segment keeps bytes of a longer earlier message from staying behind a
    // shorter one.
    std::memset(base, 0, size_t(size));
    qToLittleEndian<quint32>(final ? 0u : sequence, base);
    base[5] = final ? 0 : 1;
    qToLittleEndian<qint32>(message.messageType(), base + 8);
    qToLittleEndian<qint32>(qint32(payload.size()), base + 12);
    if (!payload.isEmpty())
        std::memcpy(base + HeaderSize, payload.constData(), size_t(payload.size()));
    unlockSegment();
    return true;
}

bool RnShareMessageMgr::pollOnce(Read &read)
{
    const int size = m_memory.size();
    if (size == 0)
        return false;
    QString error;
    if (!lockSegment(&error)) {
        // Once per stretch of failures: the poller comes back every second.
        if (!m_lockFailing.exchange(true))
            IKmLogConfig::Printf("mailbox: lock failed: %s", qPrintable(error));
        return false;
    }
    m_lockFailing = false;
    const auto *base = static_cast<const uchar *>(m_memory.constData());
    const quint32 sequence = qFromLittleEndian<quint32>(base);
    const quint32 last = g_lastSequence.load();
    if (sequence != last) {
        // The final message (0) follows any sequence; the next run of the
        // writer continues after it.
        read.missed = g_looked.load() && sequence != 0 && sequence != nextSequence(last);
        g_lastSequence = sequence;
        read.fresh = true;
        read.running = base[5] != 0;
        read.type = qFromLittleEndian<qint32>(base + 8);
        const qint32 length = qFromLittleEndian<qint32>(base + 12);
        if (length < 0 || length > size - HeaderSize) {
            read.type = 0;
            read.damaged = true;
        } else if (read.type != 0 && length != 0) {
            read.payload = QByteArray(reinterpret_cast<const char *>(base + HeaderSize), length);
        }
    }
    g_looked = true;
    unlockSegment();
    if (read.damaged)
        IKmLogConfig::Printf("mailbox: message %u has a bad length; dropped", sequence);
    return true;
}

void RnShareMessageMgr::readMessage(const Listener &callback)
{
    Read read;
    if (!pollOnce(read))
        return;
    RunningListener runningListener;
    MissedListener missedListener;
    {
        QMutexLocker locker(&m_loopMutex);
        runningListener = m_runningListener;
        missedListener = m_missedListener;
    }
    if (read.fresh && runningListener)
        runningListener(read.running);
    if (read.missed && missedListener)
        missedListener(read.type);
    RnSharedMessage message(read.type, read.payload);
    if (callback)
        callback(message);
}

void RnShareMessageMgr::pollMessages()
{
    for (;;) {
        Listener listener;
        RunningListener runningListener;
        MissedListener missedListener;
        RnClock *clock = nullptr;
        {
            QMutexLocker locker(&m_loopMutex);
            listener = m_listener;
            runningListener = m_runningListener;
            missedListener = m_missedListener;
            clock = m_clock;
        }
        Read read;
        if (pollOnce(read)) {
            if (read.fresh && runningListener)
                runningListener(read.running);
            if (read.missed && missedListener)
                missedListener(read.type);
            if (read.type != 0 && listener) {
                RnSharedMessage message(read.type, read.payload);
                listener(message);
            }
        }
        clock->sleepFor("poll", std::chrono::seconds(1), &m_stopping);
        QMutexLocker locker(&m_loopMutex);
        if (m_stop) {
            m_loopRunning = false;
            m_loopWake.wakeAll();
            return;
        }
    }
}

void RnShareMessageMgr::startReadListen(Listener listener)
{
    QMutexLocker locker(&m_loopMutex);
    m_listener = std::move(listener);
    // A call while the poller runs just swaps the listener, which the next round picks up.
    if (m_memory.size() == 0 || m_loopRunning || m_stop)
        return;
    m_loopRunning = true;
    QThreadPool::globalInstance()->start(new RnRunnable([this] { pollMessages(); }), 0);
}

void RnShareMessageMgr::stopReadListen()
{
    QMutexLocker locker(&m_loopMutex);
    m_stop = true;
    m_stopping = true;
    m_clock->wake();
    m_loopWake.wakeAll();
    while (m_loopRunning)
        m_loopWake.wait(&m_loopMutex);
}

void RnShareMessageMgr::setRunningListener(RunningListener listener)
{
    QMutexLocker locker(&m_loopMutex);
    m_runningListener = std::move(listener);
}

void RnShareMessageMgr::setMissedListener(MissedListener listener)
{
    QMutexLocker locker(&m_loopMutex);
    m_missedListener = std::move(listener);
}

void RnShareMessageMgr::setClock(RnClock *clock)
{
    QMutexLocker locker(&m_loopMutex);
    if (!m_loopRunning)
        m_clock = clock ? clock : &RnClock::realTime();
}

void RnShareMessageMgr::resetSequenceForTests()
{
    g_writeCounter = 0;
    g_writeSeeded = false;
    g_lastSequence = 0;
    g_looked = false;
}
