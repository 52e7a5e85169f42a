#pragma once

#include "KmIdleService.h"

#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

namespace KmPlatform {

// The idle time from the session's own idle monitor on the session bus, for
// Wayland sessions, where the X server (XWayland) sees only the input that
// goes to X programs: GNOME's org.gnome.Mutter.IdleMonitor (GetIdletime),
// else the freedesktop org.freedesktop.ScreenSaver (GetSessionIdleTime) of
// KDE and others. The bus is never waited for: the monitor is chosen from
// the first answers after the object is made (until then the idle time is 0),
// and each reading gives the monitor's last answer and asks it again. The
// answers arrive through the event loop of the thread that made the object.
class KmLinuxSessionIdleService final : public QObject, public KmIdleService
{
    Q_OBJECT
public:
    enum class Monitor { None, Mutter, ScreenSaver };

    // Asks the session bus which monitor answers.
    KmLinuxSessionIdleService();
    ~KmLinuxSessionIdleService() override;

    // None until the choice is made, and when no monitor answered.
    Monitor monitor() const { return m_monitor; }
    bool chosen() const { return m_chosen; }
    // The monitor's bus name; empty for none.
    QString monitorName() const;

    // The last answer; 0 before the first one, while no monitor answers and
    // after a question that failed.
    quint32 idleMilliseconds() override;

private:
    void probe(Monitor monitor);
    void probed(Monitor monitor, bool answered, quint32 ms);
    void ask();
    void answered(QDBusPendingCallWatcher *call);

    Monitor m_monitor = Monitor::None;
    bool m_chosen = false;
    // Probe answers: bit 0 Mutter, bit 1 the screen saver; answered and failed.
    int m_probesAnswered = 0;
    int m_probesFailed = 0;
    quint32 m_probeMs[2] = {0, 0};
    QDBusPendingCallWatcher *m_pending = nullptr;
    quint32 m_last = 0;
    bool m_failureLogged = false;
};

} // namespace KmPlatform
