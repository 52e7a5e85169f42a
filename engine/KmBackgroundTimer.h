#pragma once

#include <QThread>

class QTimer;

// A thread that does nothing but tick: timeout() every interval ms.
class KmBackgroundTimer : public QThread
{
    Q_OBJECT
public:
    explicit KmBackgroundTimer(qint64 intervalMs);
    ~KmBackgroundTimer() override;

    qint64 interval() const { return m_interval; }
    // Takes effect at the next start of the thread.
    void setInterval(qint64 intervalMs) { m_interval = intervalMs; }

signals:
    void timeout();

protected:
    void run() override;

private:
    qint64 m_interval;
    QTimer *m_timer = nullptr;
};
