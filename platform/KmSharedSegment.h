#pragma once

#include <QString>

namespace KmPlatform {

// The user's own folder for the shared files: $XDG_RUNTIME_DIR where it is
// set and belongs to the user alone, else a 0700 folder in the user's cache
// folder. Empty when neither is usable (logged).
QString userRuntimeFolder();

// A shared-memory segment of the current user: a shared mapping of the file
// "<key>.<uid>" in userRuntimeFolder(), 0600, with a lock between all the
// processes that map it. Nothing another user can name or create is used:
// the folder is the user's alone, and a file there that is not the user's
// own regular file is refused and logged. Waits on the lock are bounded; a
// lock is let go when its process dies.
class KmSharedSegment
{
public:
    explicit KmSharedSegment(const QString &key);
    ~KmSharedSegment();
    KmSharedSegment(const KmSharedSegment &) = delete;
    KmSharedSegment &operator=(const KmSharedSegment &) = delete;

    // Maps the user's existing segment; false when there is none or it is
    // refused.
    bool attach();
    // Makes a new zero-filled segment and maps it; false when one exists.
    bool create(int size);
    // Unmaps; the last one out removes the file.
    void detach();

    // Single-instance use: an exclusive lock on the file "<key>.<uid>",
    // held until this object goes or the process dies. Failed tells that
    // the lock cannot be taken at all (errorString says why).
    enum class Guard { Taken, HeldElsewhere, Failed };
    Guard takeGuard();

    bool isAttached() const { return m_address != nullptr; }
    int size() const { return m_size; }
    void *data() { return m_address; }
    const void *constData() const { return m_address; }

    // Takes the lock, waiting at most timeoutMs. False on a timeout or when
    // nothing is mapped.
    bool lock(int timeoutMs = 250);
    void unlock();

    QString key() const { return m_key; }
    // The file that holds the segment (or the guard's lock).
    QString keyFilePath() const { return m_keyFile; }
    QString errorString() const { return m_error; }

private:
    bool preparePath();
    int openOwnFile(bool create);
    void closeFile();

    QString m_key;
    QString m_keyFile;
    QString m_error;
    int m_fd = -1;
    void *m_address = nullptr;
    int m_size = 0;
    bool m_locked = false;
};

} // namespace KmPlatform
