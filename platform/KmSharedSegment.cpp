/*
 * Gives the processes of one user a System V shared memory segment and a semaphore that serves as
 * its lock. Both are found through a key file in a folder that only this user may enter:
 * prepareKeys() derives the IPC keys from it, then attach() or create() opens the lock and maps
 * the segment. Objects that belong to another user or are open to others are refused. The detach
 * that leaves no attachment removes segment and lock. takeGuard() uses the same segment as a sign
 * that one holder is running.
 */
#include "KmSharedSegment.h"

#include "IKmLogConfig.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

// A folder of ours that nobody else may enter.
bool isPrivateFolder(const QString &path)
{
    // lstat() does not follow links, so a link to a folder fails the test. Mode 0750 fails as
    // well: 0750 & 077 leaves 050.
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Call it right after the failed system call, before another one can change errno.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Processes meet only if they get the same folder, as the key file in it decides the IPC keys.
// Empty means that no private folder could be had.
QString userRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    if (!runtime.isEmpty())
        IKmLogConfig::Printf("shared memory: %s is not the user's own folder", qPrintable(runtime));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return QString();
    const QString folder = cache + QStringLiteral("/km-runtime");
    QDir().mkpath(cache);
    const QByteArray native = QFile::encodeName(folder);
    // A folder left by an earlier run is fine here; its owner and mode are examined below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        IKmLogConfig::Printf("shared memory: cannot create %s", qPrintable(folder));
        return QString();
    }
    struct stat st = {};
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
    if (!isPrivateFolder(folder)) {
        IKmLogConfig::Printf("shared memory: %s is not the user's own folder", qPrintable(folder));
        return QString();
    }
    return folder;
}

KmSharedSegment::KmSharedSegment(const QString &key) : m_key(key) {}

KmSharedSegment::~KmSharedSegment()
{
    detach();
}

// A non-zero m_segmentKey marks the work as done, so both keys are set only at the very end and a
// failed call can be tried again.
bool KmSharedSegment::prepareKeys()
{
    if (m_segmentKey != 0)
        return true;
    const QString folder = userRuntimeFolder();
    if (folder.isEmpty() || m_key.isEmpty()) {
        m_error = QStringLiteral("no runtime folder");
        return false;
    }
    // A slash would point into a sub-folder. For user 1000 the key "a/b" gives the file
    // "a_b.1000".
    QString name = m_key;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    m_keyFile = folder + QLatin1Char('/') + name + QLatin1Char('.') + QString::number(::geteuid());
    const QByteArray native = QFile::encodeName(m_keyFile);
    // The file stays empty; it must exist because ftok() works from its device and inode.
    // O_NOFOLLOW refuses a link, and since an existing file is accepted, its owner is checked
    // through the descriptor.
    const int fd = ::open(native.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("key file %1: %2").arg(m_keyFile, errnoText());
        return false;
    }
    struct stat st = {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    ::close(fd);
    if (!ours) {
        m_error = QStringLiteral("key file %1 is not the user's").arg(m_keyFile);
        return false;
    }
    // Each process gets the same two keys while the file stays the same one. Deleted and made
    // again, it could give other keys, and new processes would miss the running ones.
    const key_t segment = ::ftok(native.constData(), 'S');
    const key_t lock = ::ftok(native.constData(), 'L');
    if (segment == key_t(-1) || lock == key_t(-1)) {
        m_error = QStringLiteral("no key for %1: %2").arg(m_keyFile, errnoText());
        return false;
    }
    m_segmentKey = int(segment);
    m_lockKey = int(lock);
    return true;
}

// The creator is tested too, because it keeps its rights over an IPC object even when the owner is
// changed.
bool KmSharedSegment::checkOwner(unsigned uid, unsigned cuid, unsigned mode, const char *what)
{
    const unsigned me = unsigned(::geteuid());
    if (uid == me && cuid == me && (mode & 077) == 0)
        return true;
    m_error = QStringLiteral("%1 of %2 belongs to user %3 (mode %4); refused")
                  .arg(QLatin1String(what), m_key)
                  .arg(uid)
                  .arg(mode & 0777, 0, 8);
    IKmLogConfig::Printf("shared memory: %s", qPrintable(m_error));
    return false;
}

bool KmSharedSegment::openLock(bool create)
{
    if (m_lockId >= 0)
        return true;
    if (create) {
        // IPC_EXCL tells whether this call made the semaphore. Only then is the value set: doing
        // so on an existing one would free a lock in use.
        const int id = ::semget(key_t(m_lockKey), 1, IPC_CREAT | IPC_EXCL | 0600);
        if (id >= 0) {
            union {
                int val;
                struct semid_ds *buf;
                unsigned short *array;
            } arg;
            // 1 means free: lock() takes it down to 0 and unlock() puts it back.
            arg.val = 1;
            if (::semctl(id, 0, SETVAL, arg) != 0) {
                m_error = QStringLiteral("cannot set up the lock: %1").arg(errnoText());
                ::semctl(id, 0, IPC_RMID);
                return false;
            }
            m_lockId = id;
            return true;
        }
        if (errno != EEXIST) {
            m_error = QStringLiteral("cannot create the lock: %1").arg(errnoText());
            return false;
        }
    }
    const int id = ::semget(key_t(m_lockKey), 1, 0);
    if (id < 0) {
        m_error = QStringLiteral("no lock: %1").arg(errnoText());
        return false;
    }
    struct semid_ds ds = {};
    union {
        int val;
        struct semid_ds *buf;
        unsigned short *array;
    } arg;
    arg.buf = &ds;
    if (::semctl(id, 0, IPC_STAT, arg) != 0) {
        m_error = QStringLiteral("cannot inspect the lock: %1").arg(errnoText());
        return false;
    }
    if (!checkOwner(ds.sem_perm.uid, ds.sem_perm.cuid, ds.sem_perm.mode, "lock"))
        return false;
    m_lockId = id;
    return true;
}

bool KmSharedSegment::attach()
{
    if (isAttached())
        return true;
    if (!prepareKeys())
        return false;
    // Size 0 without flags opens an existing segment of whatever size and never creates one.
    const int id = ::shmget(key_t(m_segmentKey), 0, 0);
    if (id < 0) {
        m_error = QStringLiteral("no segment: %1").arg(errnoText());
        return false;
    }
    struct shmid_ds ds = {};
    if (::shmctl(id, IPC_STAT, &ds) != 0) {
        m_error = QStringLiteral("cannot inspect the segment: %1").arg(errnoText());
        return false;
    }
    // Checked before shmat(), so a refused segment is never mapped.
    if (!checkOwner(ds.shm_perm.uid, ds.shm_perm.cuid, ds.shm_perm.mode, "segment"))
        return false;
    if (!openLock(true))
        return false;
    void *address = ::shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        m_error = QStringLiteral("cannot attach: %1").arg(errnoText());
        return false;
    }
    m_segmentId = id;
    m_address = address;
    m_size = int(ds.shm_segsz);
    return true;
}

bool KmSharedSegment::create(int size)
{
    if (isAttached() || size <= 0)
        return false;
    if (!prepareKeys() || !openLock(true))
        return false;
    // Fails when the segment exists already; attach() is the call for that case.
    const int id = ::shmget(key_t(m_segmentKey), size_t(size), IPC_CREAT | IPC_EXCL | 0600);
    if (id < 0) {
        m_error = QStringLiteral("cannot create the segment: %1").arg(errnoText());
        return false;
    }
    void *address = ::shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        m_error = QStringLiteral("cannot attach: %1").arg(errnoText());
        ::shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    std::memset(address, 0, size_t(size));
    m_segmentId = id;
    m_address = address;
    m_size = size;
    return true;
}

void KmSharedSegment::detach()
{
    // Must come first, as the lock's id is forgotten below.
    if (m_locked)
        unlock();
    if (!isAttached())
        return;
    ::shmdt(m_address);
    m_address = nullptr;
    m_size = 0;
    // Read after shmdt(), so the own attachment no longer counts. Of two users, the first to leave
    // sees 1 and the second sees 0 and cleans up.
    struct shmid_ds ds = {};
    if (::shmctl(m_segmentId, IPC_STAT, &ds) == 0 && ds.shm_nattch == 0) {
        ::shmctl(m_segmentId, IPC_RMID, nullptr);
        if (m_lockId >= 0)
            ::semctl(m_lockId, 0, IPC_RMID);
    }
    m_segmentId = -1;
    m_lockId = -1;
}

// The guard lasts as long as this object stays attached, so the caller must keep it alive.
KmSharedSegment::Guard KmSharedSegment::takeGuard()
{
    if (attach()) {
        // Only our own attachment counts: the segment was left by a process that ended without
        // detach(), and it is taken over.
        if (attachedCount() <= 1)
            return Guard::Taken;
        ::shmdt(m_address);
        m_address = nullptr;
        m_size = 0;
        m_segmentId = -1;
        m_lockId = -1;
        return Guard::HeldElsewhere;
    }
    return create(1) ? Guard::Taken : Guard::Failed;
}

// Counts the own attachment too; 0 also stands for a failed query.
int KmSharedSegment::attachedCount() const
{
    struct shmid_ds ds = {};
    if (m_segmentId < 0 || ::shmctl(m_segmentId, IPC_STAT, &ds) != 0)
        return 0;
    return int(ds.shm_nattch);
}

// Not recursive: a second lock() by the holder waits out its timeout and fails. A timeout of 0
// tries once.
bool KmSharedSegment::lock(int timeoutMs)
{
    if (m_lockId < 0) {
        m_error = QStringLiteral("no lock");
        return false;
    }
    struct timespec end = {};
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_sec += timeoutMs / 1000;
    end.tv_nsec += long(timeoutMs % 1000) * 1000000L;
    // At 10 s 700000000 ns, a timeout of 1500 ms gives 11 s 1200000000 ns, carried over to 12 s
    // 200000000 ns.
    if (end.tv_nsec >= 1000000000L) {
        end.tv_sec += 1;
        end.tv_nsec -= 1000000000L;
    }
    for (;;) {
        struct timespec now = {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // Worked out anew on each round, so that signals cannot stretch the wait.
        struct timespec left = {end.tv_sec - now.tv_sec, end.tv_nsec - now.tv_nsec};
        if (left.tv_nsec < 0) {
            left.tv_sec -= 1;
            left.tv_nsec += 1000000000L;
        }
        if (left.tv_sec < 0)
            left = {0, 0};
        // With SEM_UNDO the kernel gives the lock back if the process ends while holding it;
        // unlock() uses the flag too, so that the two cancel out.
        struct sembuf op = {0, -1, SEM_UNDO};
        if (::semtimedop(m_lockId, &op, 1, &left) == 0) {
            m_locked = true;
            return true;
        }
        if (errno == EINTR && (left.tv_sec > 0 || left.tv_nsec > 0))
            continue;
        m_error = errno == EAGAIN ? QStringLiteral("the lock is held elsewhere")
                                  : QStringLiteral("lock failed: %1").arg(errnoText());
        return false;
    }
}

void KmSharedSegment::unlock()
{
    // An unlock without a lock would raise the value to 2 and let two holders in.
    if (!m_locked || m_lockId < 0)
        return;
    struct sembuf op = {0, 1, SEM_UNDO};
    ::semop(m_lockId, &op, 1);
    m_locked = false;
}

} // namespace KmPlatform
