#pragma once

#include <atomic>
#include <chrono>

// The time the mailbox reader and the host wait by. Production waits in real
// time; tests put a clock in its place that they step by hand.
class RnClock
{
public:
    virtual ~RnClock() = default;

    // Blocks the calling thread for the given time. what names the wait for
    // a stepped clock ("pause", "poll", ...). Returns false when it ended
    // early because *cancel became true (see wake()).
    virtual bool sleepFor(const char *what, std::chrono::milliseconds time,
                          const std::atomic<bool> *cancel = nullptr) = 0;

    // Makes every sleeper look at its cancel flag again. Set the flag first.
    virtual void wake() = 0;

    // The real-time clock, one per process.
    static RnClock &realTime();
};
