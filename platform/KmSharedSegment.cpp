#include "KmSharedSegment.h"

#include "IKmLogConfig.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

// Byte ranges of the segment's file that its locks use: the lock of the
// writer and readers, and one every mapping holds shared while it lives.
constexpr off_t kLockByte = 0;
constexpr off_t kPresenceByte = 1;
constexpr int kAttachTimeoutMs = 250;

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

qint64 nowMs()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A lock on one byte of the open file description: it is the open file's,
// not the process's, so two mappings in one process exclude each other as
// two processes do, and the kernel lets it go with the last descriptor.
// Waits at most timeoutMs (0: one try).
bool rangeLock(int fd, short type, off_t at, int timeoutMs)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    const qint64 end = nowMs() + timeoutMs;
    useconds_t pause = 500;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return false;
        if (nowMs() >= end) {
            errno = EAGAIN;
            return false;
        }
        ::usleep(pause);
        pause = qMin<useconds_t>(pause * 2, 8000);
    }
}

// The file at path is still the one open at fd (not removed or replaced
// by the last one out meanwhile).
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat open = {}, named = {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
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
    closeFile();
}

bool KmSharedSegment::preparePath()
{
    if (!m_keyFile.isEmpty())
        return true;
    const QString folder = userRuntimeFolder();
    if (folder.isEmpty() || m_key.isEmpty()) {
        m_error = QStringLiteral("no runtime folder");
        return false;
    }
    QString name = m_key;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    m_keyFile = folder + QLatin1Char('/') + name + QLatin1Char('.') + QString::number(::geteuid());
    return true;
}

// The user's own regular file at the path (made 0600 when create is set),
// never through a link and never waiting; -1 with the reason in m_error.
int KmSharedSegment::openOwnFile(bool create)
{
    const QByteArray native = QFile::encodeName(m_keyFile);
    const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::open(native.constData(), flags, 0600);
    if (fd < 0) {
        m_error = errno == ENOENT ? QStringLiteral("no segment")
                                  : QStringLiteral("%1: %2").arg(m_keyFile, errnoText());
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        m_error = QStringLiteral("%1 is not the user's own file (user %2, mode %3); refused")
                      .arg(m_keyFile)
                      .arg(st.st_uid)
                      .arg(st.st_mode & 07777, 0, 8);
        IKmLogConfig::Printf("shared memory: %s", qPrintable(m_error));
        ::close(fd);
        return -1;
    }
    if ((st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    return fd;
}

void KmSharedSegment::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool KmSharedSegment::attach()
{
    if (isAttached())
        return true;
    if (m_fd >= 0 || !preparePath())
        return false;
    const QByteArray native = QFile::encodeName(m_keyFile);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openOwnFile(false);
        if (fd < 0)
            return false;
        // Shared while mapped: the last one out sees that it is alone.
        if (!rangeLock(fd, F_RDLCK, kPresenceByte, kAttachTimeoutMs)) {
            m_error = QStringLiteral("the segment is being removed");
            ::close(fd);
            return false;
        }
        struct stat st = {};
        if (!stillNamed(fd, native) || ::fstat(fd, &st) != 0) {
            ::close(fd); // removed meanwhile: look again
            continue;
        }
        if (st.st_size <= 0 || st.st_size > (1 << 24)) {
            m_error = QStringLiteral("no segment");
            ::close(fd);
            return false;
        }
        void *address = ::mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (address == MAP_FAILED) {
            m_error = QStringLiteral("cannot map: %1").arg(errnoText());
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_address = address;
        m_size = int(st.st_size);
        return true;
    }
    m_error = QStringLiteral("no segment");
    return false;
}

bool KmSharedSegment::create(int size)
{
    if (isAttached() || m_fd >= 0 || size <= 0 || !preparePath())
        return false;
    const QByteArray native = QFile::encodeName(m_keyFile);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openOwnFile(true);
        if (fd < 0)
            return false;
        // Two that create at once: the second finds the size set.
        if (!rangeLock(fd, F_WRLCK, kLockByte, kAttachTimeoutMs)) {
            m_error = QStringLiteral("the lock is held elsewhere");
            ::close(fd);
            return false;
        }
        if (!stillNamed(fd, native)) {
            ::close(fd);
            continue;
        }
        struct stat st = {};
        if (::fstat(fd, &st) != 0 || st.st_size != 0) {
            m_error = QStringLiteral("the segment exists");
            ::close(fd);
            return false;
        }
        if (!rangeLock(fd, F_RDLCK, kPresenceByte, kAttachTimeoutMs) || !stillNamed(fd, native)) {
            ::close(fd); // the last one out removed it meanwhile
            continue;
        }
        void *address = MAP_FAILED;
        if (::ftruncate(fd, off_t(size)) == 0)
            address = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (address == MAP_FAILED) {
            m_error = QStringLiteral("cannot create the segment: %1").arg(errnoText());
            ::close(fd);
            return false;
        }
        rangeLock(fd, F_UNLCK, kLockByte, 0);
        m_fd = fd;
        m_address = address;
        m_size = size;
        return true;
    }
    m_error = QStringLiteral("no segment");
    return false;
}

void KmSharedSegment::detach()
{
    if (m_locked)
        unlock();
    if (!isAttached())
        return;
    ::munmap(m_address, size_t(m_size));
    m_address = nullptr;
    m_size = 0;
    // Alone when the shared hold becomes an exclusive one: the file goes,
    // while that hold keeps a newcomer from taking it up meanwhile.
    const QByteArray native = QFile::encodeName(m_keyFile);
    if (rangeLock(m_fd, F_WRLCK, kPresenceByte, 0) && stillNamed(m_fd, native))
        ::unlink(native.constData());
    closeFile();
}

KmSharedSegment::Guard KmSharedSegment::takeGuard()
{
    if (m_fd >= 0)
        return Guard::Taken;
    if (!preparePath())
        return Guard::Failed;
    const int fd = openOwnFile(true);
    if (fd < 0)
        return Guard::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_fd = fd;
        return Guard::Taken;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        return Guard::HeldElsewhere;
    errno = error;
    m_error = QStringLiteral("cannot lock %1: %2").arg(m_keyFile, errnoText());
    return Guard::Failed;
}

bool KmSharedSegment::lock(int timeoutMs)
{
    if (!isAttached()) {
        m_error = QStringLiteral("no segment");
        return false;
    }
    if (rangeLock(m_fd, F_WRLCK, kLockByte, timeoutMs)) {
        m_locked = true;
        return true;
    }
    m_error = errno == EAGAIN ? QStringLiteral("the lock is held elsewhere")
                              : QStringLiteral("lock failed: %1").arg(errnoText());
    return false;
}

void KmSharedSegment::unlock()
{
    if (!m_locked || m_fd < 0)
        return;
    rangeLock(m_fd, F_UNLCK, kLockByte, 0);
    m_locked = false;
}

} // namespace KmPlatform
