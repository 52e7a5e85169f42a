#pragma once

#include "KmIdleService.h"

#include <QString>

namespace KmPlatform {

// The idle time from the session's own idle monitor on the session bus, for
// Wayland sessions, where the X server (XWayland) sees only the input that
// goes to X programs: GNOME's org.gnome.Mutter.IdleMonitor (GetIdletime),
// else the freedesktop org.freedesktop.ScreenSaver (GetSessionIdleTime) of
// KDE and others. The monitor is chosen when the object is made.
class KmLinuxSessionIdleService final : public KmIdleService
{
public:
    enum class Monitor { None, Mutter, ScreenSaver };

    // Asks the session bus which monitor answers.
    KmLinuxSessionIdleService();

    Monitor monitor() const { return m_monitor; }
    // The monitor's bus name; empty for none.
    QString monitorName() const;

    // 0 when no monitor answers.
    quint32 idleMilliseconds() override;

private:
    static bool query(Monitor monitor, quint32 &ms);

    Monitor m_monitor = Monitor::None;
    bool m_failureLogged = false;
};

} // namespace KmPlatform
