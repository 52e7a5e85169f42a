/*
 * Runs a function on its own thread and provides an event that resets itself when a wait succeeds.
 * Start raises the running flag before the worker exists, and the worker lowers it under the same
 * mutex after the function returns.
 */
#include "IKmThread.h"

#include <chrono>

std::shared_ptr<IKmThread> IKmThread::MallocThread(std::function<void()> body)
{
    return std::shared_ptr<IKmThread>(new IKmThread(std::move(body)));
}

IKmThread::~IKmThread()
{
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void IKmThread::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A finished thread stays joinable until Wait joins it, so only then can Start run the
    // function again.
    if (m_thread.joinable() || m_running)
        return;
    m_running = true;
    m_thread = std::thread([this] {
        if (m_body)
            m_body();
        std::lock_guard<std::mutex> l(m_mutex);
        m_running = false;
    });
}

void IKmThread::Wait()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool IKmThread::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

std::shared_ptr<IKmEvent> IKmEvent::MallocEvent()
{
    return std::shared_ptr<IKmEvent>(new IKmEvent());
}

void IKmEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    m_cond.notify_one();
}

bool IKmEvent::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (timeoutMs < 0)
        m_cond.wait(lock, [this] { return m_set; });
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; }))
        return false;
    // Consumes the signal: a Set before the wait is kept, but two Sets before one wait count once.
    m_set = false;
    return true;
}
