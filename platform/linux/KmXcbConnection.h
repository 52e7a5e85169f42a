#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <mutex>

#include <xcb/xcb.h>

namespace KmPlatform {

// The one connection to the X server that the window and idle services
// share, opened on first use. Callers hold mutex() around every use.
class KmXcbConnection
{
public:
    static KmXcbConnection &instance();

    ~KmXcbConnection();
    KmXcbConnection(const KmXcbConnection &) = delete;
    KmXcbConnection &operator=(const KmXcbConnection &) = delete;

    template <typename T>
    using Reply = std::unique_ptr<T, decltype(&std::free)>;

    template <typename T>
    static Reply<T> reply(T *r)
    {
        return Reply<T>(r, &std::free);
    }

    std::mutex &mutex() { return m_mutex; }

    // Opens the connection once; logs once when there is no display. call
    // names the first call that found none.
    bool connected(const char *call);

    // A window manager that follows EWMH announces itself on the root window;
    // the answer is kept until the root's announcement or the announcing
    // window changes.
    bool wmRunning();
    // Whether the window manager iconifies windows: it lists
    // _NET_WM_STATE_HIDDEN among the hints it supports.
    bool wmIconifies();

    // Whether the root's active-window property may have changed since
    // takeActiveWindowChange() (true until the connection knows).
    bool activeWindowChanged() const { return m_activeChanged; }
    void takeActiveWindowChange() { m_activeChanged = false; }

    // A round trip: every request sent before has been handled.
    void sync();

    xcb_connection_t *conn() const { return m_conn; }
    xcb_window_t root() const { return m_root; }
    bool hasRes() const { return m_hasRes; }
    bool hasScreenSaver() const { return m_hasScreenSaver; }

    xcb_atom_t netClientList = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t netActiveWindow = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t netSupportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t netSupported = XCB_ATOM_NONE;
    xcb_atom_t netWmStateHidden = XCB_ATOM_NONE;
    xcb_atom_t wmChangeState = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;

private:
    KmXcbConnection() = default;
    xcb_atom_t atom(const char *name);
    bool hasExtension(xcb_extension_t *ext);

    std::mutex m_mutex;
    enum class Wm { Unknown, Running, None };
    Wm m_wm = Wm::Unknown;
    xcb_window_t m_wmCheck = XCB_NONE;
    bool m_activeChanged = true;
    bool m_tried = false;
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = XCB_NONE;
    bool m_hasRes = false;
    bool m_hasScreenSaver = false;
};

} // namespace KmPlatform
