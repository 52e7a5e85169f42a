#pragma once

#include <QString>

namespace KmPlatform {

// The user's own folder for key files: $XDG_RUNTIME_DIR where it is set and
// belongs to the user, else a 0700 folder in the user's cache folder. Empty
// when neither is usable (logged).
QString userRuntimeFolder();

// A shared-memory segment of the current user with a system-wide lock.
// The key file "<key>.<uid>" lives in userRuntimeFolder(); segment and lock
// are created 0600, and an existing one that another user owns (or that
// others may open) is refused and logged before anything attaches to it.
// Waits on the lock are bounded: a lock held by a stuck process times out.
class KmSharedSegment
{
public:
    explicit KmSharedSegment(const QString &key);
    ~KmSharedSegment();
    KmSharedSegment(const KmSharedSegment &) = delete;
    KmSharedSegment &operator=(const KmSharedSegment &) = delete;

    // Attaches to the user's existing segment; false when there is none or
    // it is refused.
    bool attach();
    // Creates a new zero-filled segment and attaches; false when one exists.
    bool create(int size);
    // Detaches; the last one out removes the segment and its lock.
    void detach();

    // Single-instance use: attach or create a 1-byte block and keep it.
    // A block that nobody else is attached to (left by a killed run) is
    // taken over; one another process holds is let go again.
    enum class Guard { Taken, HeldElsewhere, Failed };
    Guard takeGuard();

    bool isAttached() const { return m_address != nullptr; }
    int size() const { return m_size; }
    void *data() { return m_address; }
    const void *constData() const { return m_address; }
    // Processes attached to the segment (this one included).
    int attachedCount() const;

    // Takes the lock, waiting at most timeoutMs; released when the process
    // dies. False on a timeout or a missing lock.
    bool lock(int timeoutMs = 250);
    void unlock();

    QString key() const { return m_key; }
    QString keyFilePath() const { return m_keyFile; }
    QString errorString() const { return m_error; }
    // System V keys of the segment and its lock (0 when no key file).
    int segmentKey() const { return m_segmentKey; }
    int lockKey() const { return m_lockKey; }

private:
    bool prepareKeys();
    bool openLock(bool create);
    bool checkOwner(unsigned uid, unsigned cuid, unsigned mode, const char *what);

    QString m_key;
    QString m_keyFile;
    QString m_error;
    int m_segmentKey = 0;
    int m_lockKey = 0;
    int m_segmentId = -1;
    int m_lockId = -1;
    void *m_address = nullptr;
    int m_size = 0;
    bool m_locked = false;
};

} // namespace KmPlatform
