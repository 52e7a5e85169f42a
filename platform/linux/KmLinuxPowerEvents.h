#pragma once

#include "KmPowerEvents.h"

#include <QDBusUnixFileDescriptor>

class QSocketNotifier;

namespace KmPlatform {

// Suspend: logind's PrepareForSleep on the system bus, held back by a delay
// inhibitor until suspendHandled(). Ending: SIGTERM and SIGINT through a
// self-pipe, so the receivers run in the event loop, not in the handler.
class KmLinuxPowerEvents : public KmPowerEvents
{
    Q_OBJECT

public:
    explicit KmLinuxPowerEvents(QObject *parent = nullptr);
    ~KmLinuxPowerEvents() override;

    void suspendHandled() override;
    bool isSuspendWatched() const override { return m_watched; }
    bool holdsInhibitor() const { return m_inhibitor.isValid(); }

private slots:
    void prepareForSleep(bool start);
    void readSignal();

private:
    void takeInhibitor();
    void releaseInhibitor();
    void installSignalHandlers();

    QDBusUnixFileDescriptor m_inhibitor;
    QSocketNotifier *m_notifier = nullptr;
    bool m_watched = false;
    bool m_suspendPending = false;
};

} // namespace KmPlatform
