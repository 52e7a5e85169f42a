#pragma once

#include <QList>
#include <QtGlobal>

namespace KmPlatform {

// A native top-level window (an X window id); 0 is no window.
using WindowId = quint64;

// The top-level windows of the desktop. Without a window system there are no
// windows and every call does nothing.
class KmWindowService
{
public:
    virtual ~KmWindowService();

    // The top-level windows: the window manager's client list when one runs
    // and keeps one; otherwise the client windows as ICCCM finds them (the
    // windows nearest below the root that carry WM_STATE, so a frame stands
    // for the client it holds), or the root's child itself where none does.
    virtual QList<WindowId> topLevelWindows() = 0;

    // The id of the process that owns the window; 0 when unknown.
    virtual qint32 windowPid(WindowId window) = 0;

    virtual bool isVisible(WindowId window) = 0;

    // Iconifies the window through the window manager when one runs that
    // iconifies, unmaps (withdraws) it otherwise.
    virtual void hideWindow(WindowId window) = 0;

    // Whether the windows of these processes can be hidden here: always in
    // an X11 session; in a Wayland session only for a program that draws
    // through X (it has an X top-level window); never without a display.
    virtual bool canHideWindowsOf(const QList<qint32> &pids) = 0;

    // Maps, raises and activates the window.
    virtual void restoreWindow(WindowId window) = 0;

    // The child windows of a window, bottom to top.
    virtual QList<WindowId> childWindows(WindowId window) = 0;

    // Maps or unmaps one window, nothing else.
    virtual void setMapped(WindowId window, bool mapped) = 0;

    // The title (_NET_WM_NAME, else WM_NAME); empty when unknown.
    virtual QString windowTitle(WindowId window) = 0;

    // The active window, else the top-level window that holds the input focus.
    virtual WindowId foregroundWindow() = 0;

    // Whether foregroundWindow() may answer another window than last time;
    // from any thread. True where the window system does not tell.
    virtual bool foregroundMayHaveChanged() { return true; }
};

} // namespace KmPlatform
