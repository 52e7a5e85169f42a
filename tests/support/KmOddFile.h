#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest/QtTest>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace KmTest {

// Paths that a reader meets where it expects a file: a FIFO nobody writes
// (an open for reading waits for a writer), a link to an endless device, a
// folder, and a regular file larger than any limit (sparse: it costs no disk).
enum class OddFile { Fifo, EndlessDevice, Folder, Huge };

inline void addOddFileRows(bool withHuge = true)
{
    QTest::addColumn<int>("kind");
    QTest::newRow("fifo") << int(OddFile::Fifo);
    QTest::newRow("link to /dev/zero") << int(OddFile::EndlessDevice);
    QTest::newRow("folder") << int(OddFile::Folder);
    if (withHuge)
        QTest::newRow("larger than a few hundred MB") << int(OddFile::Huge);
}

inline bool makeOddFile(const QString &path, OddFile kind)
{
    QFile::remove(path);
    QDir(path).removeRecursively();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case OddFile::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0;
    case OddFile::EndlessDevice:
        return ::symlink("/dev/zero", native.constData()) == 0;
    case OddFile::Folder:
        return QDir().mkdir(path);
    case OddFile::Huge: {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool ok = fd >= 0 && ::ftruncate(fd, off_t(1) << 30) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    }
    return false;
}

// What is at path now, in the terms of makeOddFile (-1: nothing or other).
inline int oddFileKind(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    if (S_ISFIFO(st.st_mode))
        return int(OddFile::Fifo);
    if (S_ISLNK(st.st_mode))
        return int(OddFile::EndlessDevice);
    if (S_ISDIR(st.st_mode))
        return int(OddFile::Folder);
    if (S_ISREG(st.st_mode) && st.st_size >= (off_t(1) << 30))
        return int(OddFile::Huge);
    return -1;
}

// Runs read on a thread of its own and answers whether it returned within
// the time. A reader stuck opening the FIFO at fifo is let go (a writer
// opens and closes it) so that the test can fail instead of hanging.
inline bool returnsPromptly(const std::function<void()> &read, const QString &fifo = QString(), int ms = 10000)
{
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready)
        return true;
    for (int i = 0; i < 50 && done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready; ++i) {
        const int fd = fifo.isEmpty() ? -1 : ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    done.wait();
    return false;
}

} // namespace KmTest
