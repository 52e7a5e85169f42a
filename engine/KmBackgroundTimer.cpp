#include "KmBackgroundTimer.h"

#include <QTimer>

#include <climits>

KmBackgroundTimer::KmBackgroundTimer(qint64 intervalMs)
    : m_interval(intervalMs)
{
}

KmBackgroundTimer::~KmBackgroundTimer()
{
    // The loop must end before the QThread is destroyed.
    if (isRunning()) {
        exit(0);
        wait();
    }
    delete m_timer;
}

void KmBackgroundTimer::run()
{
    delete m_timer;
    m_timer = new QTimer(nullptr);
    if (m_gate) {
        const std::function<bool()> gate = m_gate;
        connect(m_timer, &QTimer::timeout, m_timer, [this, gate] {
            if (gate())
                emit timeout();
        });
    } else {
        connect(m_timer, SIGNAL(timeout()), this, SIGNAL(timeout()));
    }
    m_timer->start(int(qBound(qint64(0), m_interval, qint64(INT_MAX))));
    exec();
    // The timer belongs to this thread: it goes with it.
    delete m_timer;
    m_timer = nullptr;
}
