#include "KmXcbConnection.h"

#include "IKmLogConfig.h"

#include <QByteArray>

#include <cstring>

#include <xcb/res.h>
#include <xcb/screensaver.h>

namespace KmPlatform {

KmXcbConnection &KmXcbConnection::instance()
{
    static KmXcbConnection connection;
    return connection;
}

KmXcbConnection::~KmXcbConnection()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

void KmXcbConnection::sync()
{
    // The server handles the requests of one connection in order, so an answer to this cheap query
    // shows that the earlier ones are done. The answer itself is not needed.
    std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
}

xcb_atom_t KmXcbConnection::atom(const char *name)
{
    // The 0 asks the server to create a missing atom, so XCB_ATOM_NONE comes back only when the
    // request fails.
    auto r = reply(xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(std::strlen(name)), name),
                                         nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool KmXcbConnection::hasExtension(xcb_extension_t *ext)
{
    const xcb_query_extension_reply_t *r = xcb_get_extension_data(m_conn, ext);
    return r && r->present;
}

bool KmXcbConnection::connected(const char *call)
{
    if (m_conn) {
        // Changes of the root's properties tell the active window and the
        // window manager; errors of requests without a reply arrive as
        // events too: they are dropped.
        while (xcb_generic_event_t *ev = xcb_poll_for_event(m_conn)) {
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY) {
                const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(ev);
                if (p->atom == netActiveWindow)
                    m_activeChanged = true;
                else if (p->atom == netSupportingWmCheck)
                    m_wm = Wm::Unknown;
            } else if (type == XCB_DESTROY_NOTIFY
                       && reinterpret_cast<xcb_destroy_notify_event_t *>(ev)->window == m_wmCheck) {
                m_wm = Wm::Unknown;
            }
            std::free(ev);
        }
        if (m_wm == Wm::Unknown)
            m_activeChanged = true;
        return true;
    }
    if (!m_tried) {
        m_tried = true;
        const QByteArray display = qgetenv("DISPLAY");
        if (!display.isEmpty()) {
            int screenNo = 0;
            xcb_connection_t *c = xcb_connect(display.constData(), &screenNo);
            if (c && !xcb_connection_has_error(c)) {
                m_conn = c;
                xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
                for (int i = 0; i < screenNo && it.rem; ++i)
                    xcb_screen_next(&it);
                m_root = it.data ? it.data->root : XCB_NONE;
                netClientList = atom("_NET_CLIENT_LIST");
                wmState = atom("WM_STATE");
                netActiveWindow = atom("_NET_ACTIVE_WINDOW");
                netWmPid = atom("_NET_WM_PID");
                netSupportingWmCheck = atom("_NET_SUPPORTING_WM_CHECK");
                netSupported = atom("_NET_SUPPORTED");
                netWmStateHidden = atom("_NET_WM_STATE_HIDDEN");
                wmChangeState = atom("WM_CHANGE_STATE");
                netWmName = atom("_NET_WM_NAME");
                utf8String = atom("UTF8_STRING");
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &events);
                m_hasRes = hasExtension(&xcb_res_id);
                m_hasScreenSaver = hasExtension(&xcb_screensaver_id);
                return true;
            }
            if (c)
                xcb_disconnect(c);
        }
        IKmLogConfig::Printf("No X display: X calls do nothing (first: %s)", call);
    }
    return false;
}

bool KmXcbConnection::wmRunning()
{
    if (m_wm != Wm::Unknown)
        return m_wm == Wm::Running;
    m_wm = Wm::None;
    m_wmCheck = XCB_NONE;
    m_activeChanged = true;
    auto r = reply(xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 0, m_root, netSupportingWmCheck, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return false;
    const xcb_window_t check = *static_cast<xcb_window_t *>(xcb_get_property_value(r.get()));
    if (!check)
        return false;
    // Told when the announcing window goes (the window manager ended).
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, check, XCB_CW_EVENT_MASK, &events);
    auto attrs = reply(xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, check),
                                                       nullptr));
    if (!attrs)
        return false;
    m_wm = Wm::Running;
    m_wmCheck = check;
    return true;
}

bool KmXcbConnection::wmIconifies()
{
    if (!wmRunning())
        return false;
    auto r = reply(xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 0, m_root, netSupported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!r || r->format != 32)
        return false;
    const int n = xcb_get_property_value_length(r.get()) / 4;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r.get()));
    for (int i = 0; i < n; ++i)
        if (atoms[i] == netWmStateHidden)
            return true;
    return false;
}

} // namespace KmPlatform
