#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A worker thread that runs one function.
class IKmThread
{
public:
    static std::shared_ptr<IKmThread> MallocThread(std::function<void()> body);
    ~IKmThread();

    // Starts the function on a new thread; a second call does nothing.
    void Start();
    // Waits until the function has returned (no-op when not started or when
    // called on the worker itself).
    void Wait();
    bool IsRunning() const;

private:
    explicit IKmThread(std::function<void()> body) : m_body(std::move(body)) {}
    std::function<void()> m_body;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    bool m_running = false;
};

// A wait on an IKmEvent without a time limit.
constexpr int KmInfiniteTimeOut = -1;

// An auto-reset event: Set wakes one waiter (or the next one to wait).
class IKmEvent
{
public:
    static std::shared_ptr<IKmEvent> MallocEvent();

    void Set();
    // Waits until set; timeoutMs < 0 (KmInfiniteTimeOut) waits without end.
    // True when it was set (and is reset again), false on time-out.
    bool Wait(int timeoutMs = KmInfiniteTimeOut);

private:
    IKmEvent() = default;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_set = false;
};
