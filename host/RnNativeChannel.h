#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

// The browser's native-messaging stream: frames of a 32-bit little-endian
// byte count followed by that many bytes of UTF-8 JSON, both ways.
class RnNativeChannel
{
public:
    // Incoming frames above this size are read and thrown away.
    static constexpr std::int64_t maxIncomingSize = 1 << 20;

    RnNativeChannel(int inputFd, int outputFd);

    // Moves standard output to a private descriptor and points descriptor 1
    // at standard error, so that nothing but frames reaches the browser.
    // Returns false (and leaves the streams as they were) when that fails.
    bool protectStandardOutput();

    // One incoming message; empty at the end of input (end of stream, a count
    // of 0 or less, or a stream ending inside a message). A message above
    // maxIncomingSize is skipped, onSkipped gets its size, and reading goes on.
    QByteArray readFrame(const std::function<void(std::int64_t)> &onSkipped = {});

    // Writes one whole frame under the output lock. False when the output is
    // closed or the write fails; after a failure nothing more is written.
    bool writeFrame(const QByteArray &text);

    // No frame is written after this.
    void closeOutput();
    bool isOutputOpen() const { return m_outputOpen.load(); }

    // Encoding of one frame.
    static QByteArray frame(const QByteArray &text);

private:
    bool readFully(char *data, std::size_t size);
    bool skipBytes(std::int64_t size);
    bool writeFully(const char *data, std::size_t size);

    int m_in;
    int m_out;
    std::mutex m_outputLock;
    std::atomic<bool> m_outputOpen{true};
};
