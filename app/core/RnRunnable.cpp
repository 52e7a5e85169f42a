#include "RnRunnable.h"

RnRunnable::RnRunnable(std::function<void()> function)
    : m_function(std::move(function))
{
}

void RnRunnable::run()
{
    if (m_function)
        m_function();
}
