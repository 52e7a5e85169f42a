#pragma once

#include "RnClock.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>

// The host's clock: real time, unless the environment names a test's control
// socket in KM_HOST_TEST_CLOCK_FD (an inherited descriptor). Then the host's
// time moves only when the test says so (RnSteppedClock); nothing but the
// length of the host's waits follows from that socket.
RnClock &hostClock();

// A clock whose time a test moves. A wait of a held kind ends when the time
// reaches its end; a wait of a kind set to run ends at once. Every kind is
// held at start.
class RnSteppedClock : public RnClock
{
public:
    // Told of every held wait as it starts: its kind and its end.
    using Announce = std::function<void(const std::string &what, long long end)>;

    explicit RnSteppedClock(Announce announce = {});

    bool sleepFor(const char *what, std::chrono::milliseconds time, const std::atomic<bool> *cancel) override;
    void wake() override;

    // Moves the time forward to ms (never back).
    void advanceTo(long long ms);
    // Waits of this kind end at once from now on (also the ones waiting), or
    // wait for the time again.
    void setRunning(const std::string &what, bool running);
    // The stepping is over: every wait goes on in real time.
    void detach();

    // One command of the control socket: "at <ms>", "run <kind>" or
    // "hold <kind>". Anything else is ignored.
    void command(const std::string &line);

    long long now() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    long long m_now = 0;
    std::set<std::string> m_running;
    bool m_detached = false;
    Announce m_announce;
};
