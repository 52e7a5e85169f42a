/*
 * Reads a file whole under a size limit, and sets damaged contents aside under a time-stamped
 * name. readFile judges type and size on the descriptor it has opened, not on the path, so both
 * belong to the very file it then reads. Once the file is open, its failure paths close the
 * descriptor before they return, and the caller's bytes are filled only on success.
 */
#include "KmFileRead.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KmFileRead {

namespace {

Status fail(Status status, QString *error, const QString &text)
{
    if (error)
        *error = text;
    return status;
}

QString asideName(const QString &path)
{
    return path + QStringLiteral(".damaged-")
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

} // namespace

QString keepCopyAside(const QString &path, const QByteArray &bytes)
{
    const QString aside = asideName(path);
    QFile out(aside);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || out.write(bytes) != qint64(bytes.size()) || !out.flush()) {
        out.remove();
        return QString();
    }
    return aside;
}

QString moveAside(const QString &path)
{
    const QString aside = asideName(path);
    // RENAME_NOREPLACE makes the rename fail when the new name already exists, instead of
    // overwriting what an earlier call kept there.
    if (::renameat2(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                    RENAME_NOREPLACE)
        != 0)
        return QString();
    return aside;
}

const char *statusText(Status status)
{
    switch (status) {
    case Status::Read:
        return "read";
    case Status::Missing:
        return "missing";
    case Status::NotAFile:
        return "not a regular file";
    case Status::TooLarge:
        return "too large";
    case Status::Failed:
        break;
    }
    return "cannot be read";
}

Status readFile(const QString &path, qint64 limit, QByteArray *bytes, QString *error)
{
    bytes->clear();
    if (path.isEmpty())
        return fail(Status::Missing, error, QStringLiteral("no path"));
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist and
        // counts as missing, not as a failure.
        return fail(e == ENOENT || e == ENOTDIR ? Status::Missing : Status::Failed, error,
                    QString::fromLocal8Bit(std::strerror(e)));
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved first, since close may change it.
        const int e = errno;
        ::close(fd);
        return fail(Status::Failed, error, QString::fromLocal8Bit(std::strerror(e)));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(Status::NotAFile, error, QString::fromLatin1(statusText(Status::NotAFile)));
    }
    if (qint64(st.st_size) > limit) {
        ::close(fd);
        return fail(Status::TooLarge, error,
                    QStringLiteral("%1 bytes, more than %2").arg(qint64(st.st_size)).arg(limit));
    }
    // The size is a hint: a file that grows while it is read still ends at
    // the limit, one more byte telling that it went past it.
    QByteArray buffer(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == buffer.size()) {
            if (done > limit)
                break;
            // The buffer never grows past limit + 1, which is enough to prove an overrun. With a
            // reported size of 0, the first round gives max(0, 65536) = 65536 bytes; with 100
            // bytes read it gives max(200, 65636) = 65636, and the next read then returns 0 at the
            // end of the file.
            const qint64 grown = qMin(limit + 1, qMax<qint64>(done * 2, done + 65536));
            buffer.resize(qsizetype(grown));
        }
        const ssize_t n = ::read(fd, buffer.data() + done, size_t(buffer.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return fail(Status::Failed, error, QString::fromLocal8Bit(std::strerror(e)));
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    if (done > limit)
        return fail(Status::TooLarge, error, QStringLiteral("more than %1 bytes").arg(limit));
    // Cuts off the tail that was never written, for the buffer starts uninitialized.
    buffer.truncate(qsizetype(done));
    *bytes = std::move(buffer);
    return Status::Read;
}

} // namespace KmFileRead
