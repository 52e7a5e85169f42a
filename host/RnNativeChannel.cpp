/*
 * Moves length-prefixed messages over two file descriptors, looping until each header or body is
 * complete. Writers share one mutex and an open flag, and the first failed write clears that flag
 * for good. Reading takes no lock, so only one thread may read at a time. protectStandardOutput()
 * replaces m_out without the lock and therefore has to run before other threads write.
 */
#include "RnNativeChannel.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

RnNativeChannel::RnNativeChannel(int inputFd, int outputFd)
    : m_in(inputFd), m_out(outputFd)
{
}

bool RnNativeChannel::protectStandardOutput()
{
    // The copy gets a number of 3 or above, clear of the standard streams, and is closed on exec
    // so that child programs do not inherit it.
    const int privateOut = ::fcntl(m_out, F_DUPFD_CLOEXEC, 3);
    if (privateOut < 0)
        return false;
    // This comes after the copy because dup2() closes what m_out referred to; the copy is then the
    // only way left to the old output.
    if (::dup2(STDERR_FILENO, m_out) < 0) {
        ::close(privateOut);
        return false;
    }
    m_out = privateOut;
    return true;
}

bool RnNativeChannel::readFully(char *data, std::size_t size)
{
    std::size_t done = 0;
    // read() may deliver less than asked, for example a 4-byte header as 1 byte and then 3. End of
    // stream and errors other than EINTR both give false, even when part of the data has arrived.
    while (done < size) {
        const ssize_t n = ::read(m_in, data + done, size - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

bool RnNativeChannel::skipBytes(std::int64_t size)
{
    char buffer[64 * 1024];
    while (size > 0) {
        // A frame of 1050000 bytes is dropped as 16 chunks of 65536 and a last one of 1424.
        const std::size_t chunk = std::size_t(qMin<std::int64_t>(size, sizeof(buffer)));
        if (!readFully(buffer, chunk))
            return false;
        size -= std::int64_t(chunk);
    }
    return true;
}

QByteArray RnNativeChannel::readFrame(const std::function<void(std::int64_t)> &onSkipped)
{
    for (;;) {
        unsigned char header[4] = {0, 0, 0, 0};
        if (!readFully(reinterpret_cast<char *>(header), sizeof(header)))
            return QByteArray();
        // Bytes 2C 01 00 00 give 44 + 1 * 256 = 300. A top byte of 0x80 or more makes the count
        // negative, which ends reading below.
        const std::int32_t count = std::int32_t(std::uint32_t(header[0]) | (std::uint32_t(header[1]) << 8)
                                                | (std::uint32_t(header[2]) << 16)
                                                | (std::uint32_t(header[3]) << 24));
        if (count <= 0)
            return QByteArray();
        if (count > maxIncomingSize) {
            if (!skipBytes(count))
                return QByteArray();
            if (onSkipped)
                onSkipped(count);
            // The whole body has been consumed, so the next read starts exactly at a header.
            continue;
        }
        QByteArray message(count, Qt::Uninitialized);
        if (!readFully(message.data(), std::size_t(count)))
            return QByteArray();
        return message;
    }
}

bool RnNativeChannel::writeFully(const char *data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_out, data + done, size - done);
        if (n >= 0) {
            done += std::size_t(n);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

QByteArray RnNativeChannel::frame(const QByteArray &text)
{
    // Shifting and masking fix the byte order whatever the machine's own is: 300 goes out as 2C 01
    // 00 00.
    const std::uint32_t count = std::uint32_t(text.size());
    QByteArray out;
    out.reserve(text.size() + 4);
    out.append(char(count & 0xff));
    out.append(char((count >> 8) & 0xff));
    out.append(char((count >> 16) & 0xff));
    out.append(char((count >> 24) & 0xff));
    out.append(text);
    return out;
}

bool RnNativeChannel::writeFrame(const QByteArray &text)
{
    const QByteArray bytes = frame(text);
    // The lock covers the check and the write, so frames from two threads cannot mix and
    // closeOutput() waits for a frame under way.
    std::lock_guard<std::mutex> lock(m_outputLock);
    if (!m_outputOpen.load())
        return false;
    if (!writeFully(bytes.constData(), std::size_t(bytes.size()))) {
        // Part of the frame may be out already, and the receiver would take a following frame as
        // the rest of it.
        m_outputOpen.store(false);
        return false;
    }
    return true;
}

void RnNativeChannel::closeOutput()
{
    std::lock_guard<std::mutex> lock(m_outputLock);
    m_outputOpen.store(false);
}
