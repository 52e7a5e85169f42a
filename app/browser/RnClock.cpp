#include "RnClock.h"

#include <condition_variable>
#include <mutex>

namespace {

class RealTimeClock : public RnClock
{
public:
    bool sleepFor(const char *, std::chrono::milliseconds time, const std::atomic<bool> *cancel) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool cancelled = m_wake.wait_for(lock, time, [cancel] { return cancel && cancel->load(); });
        return !cancelled;
    }

    void wake() override
    {
        // Taken so that a sleeper between its flag test and its wait still
        // gets the notification.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

} // namespace

RnClock &RnClock::realTime()
{
    static RealTimeClock clock;
    return clock;
}
