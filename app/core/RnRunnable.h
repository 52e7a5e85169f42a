#pragma once

#include <QRunnable>

#include <functional>

// A task for the global thread pool that runs one function object; the pool
// deletes it after the run.
class RnRunnable : public QRunnable
{
public:
    explicit RnRunnable(std::function<void()> function);

    void run() override;

private:
    std::function<void()> m_function;
};
