#pragma once

#include <QThread>

#include <functional>

class QTimer;

// A thread that does nothing but tick: timeout() every interval ms, unless
// a gate, asked on the thread at each tick, says the tick has nothing to do.
class KmBackgroundTimer : public QThread
{
    Q_OBJECT
public:
    explicit KmBackgroundTimer(qint64 intervalMs);
    ~KmBackgroundTimer() override;

    qint64 interval() const { return m_interval; }
    // Takes effect at the next start of the thread.
    void setInterval(qint64 intervalMs) { m_interval = intervalMs; }
    // Takes effect at the next start of the thread; runs on the thread.
    void setGate(std::function<bool()> gate) { m_gate = std::move(gate); }

signals:
    void timeout();

protected:
    void run() override;

private:
    qint64 m_interval;
    QTimer *m_timer = nullptr;
    std::function<bool()> m_gate;
};
