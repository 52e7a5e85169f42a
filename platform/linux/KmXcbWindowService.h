#pragma once

#include "KmWindowService.h"

namespace KmPlatform {

// The top-level windows of an X11 desktop, through xcb on the shared
// connection (KmXcbConnection). Without a display there are no windows and
// every call does nothing. In a Wayland session only the programs that draw
// through X (XWayland) have windows here.
class KmXcbWindowService final : public KmWindowService
{
public:
    QList<WindowId> topLevelWindows() override;
    qint32 windowPid(WindowId window) override;
    bool isVisible(WindowId window) override;
    void hideWindow(WindowId window) override;
    bool canHideWindowsOf(const QList<qint32> &pids) override;
    void restoreWindow(WindowId window) override;
    QList<WindowId> childWindows(WindowId window) override;
    void setMapped(WindowId window, bool mapped) override;
    QString windowTitle(WindowId window) override;
    WindowId foregroundWindow() override;
    bool foregroundMayHaveChanged() override;

private:
    WindowId readForeground(bool wm);
    // The answer as last read under a window manager; kept while the root
    // tells of no change of its active window (under the connection's mutex).
    WindowId m_foreground = 0;
    bool m_foregroundKnown = false;
};

} // namespace KmPlatform
