/*
 * Watches an X display over one xcb connection to tell when a program's tray icon docks and when
 * it is first drawn. The constructor finds the tray's owner and asks for events; poll() drains
 * them, and docked() and drawn() poll first, then look for the process id in the lists that poll()
 * and lookAt() fill. A docked window waits in m_watched until its pixels show a picture, then its
 * process id goes to m_drawnPids. haveDesktop() and desktopReady() check for a usable desktop
 * beforehand, the latter on a connection of its own.
 */
#include "KmBenchDesktop.h"

#include "KmBenchHome.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace KmBench {

namespace {
// Owns one xcb reply, which xcb allocates with malloc and leaves to the caller to free. A failed
// request gives null, so test the object before using ->.
template <typename T>
struct Freed
{
    T *p;
    explicit Freed(T *r)
        : p(r)
    {
    }
    ~Freed() { std::free(p); }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Waits for a round trip to the server. The 0 (only_if_exists) lets the server create a name that
// no client has used yet.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Freed<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}
} // namespace

XWatch::XWatch()
{
    const QByteArray display = qgetenv("KM_BENCH_DISPLAY");
    if (display.isEmpty())
        return;
    int screen = 0;
    m_conn = xcb_connect(display.constData(), &screen);
    // xcb_connect returns an object even on failure, and that too must be disconnected. The null
    // m_conn left behind is what ok(), poll() and the destructor test.
    if (xcb_connection_has_error(m_conn)) {
        xcb_disconnect(m_conn);
        m_conn = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_pidAtom = atom(m_conn, "_NET_WM_PID");
    const QByteArray sel = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    Freed<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_conn, xcb_get_selection_owner(m_conn, atom(m_conn, sel.constData())), nullptr));
    if (owner)
        m_tray = owner->owner;
    // Reports changes to the root's direct children, so a window leaving the root for the tray is
    // seen. Earlier dockings are not reported: the watch must exist before the program starts.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
    if (damage && damage->present) {
        // DAMAGE wants its version negotiated before any other request. Without an answer
        // m_damageEvent stays 0, and poll() then records dockings only.
        Freed<xcb_damage_query_version_reply_t> v(
            xcb_damage_query_version_reply(m_conn, xcb_damage_query_version(m_conn, 1, 1), nullptr));
        if (v)
            m_damageEvent = damage->first_event;
    }
    xcb_flush(m_conn);
}

XWatch::~XWatch()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

int XWatch::fd() const
{
    return m_conn ? xcb_get_file_descriptor(m_conn) : -1;
}

// Gives -1 when the window is gone or has no such property. The value length is in bytes, so one
// 32-bit id needs 4.
qint64 XWatch::pidOf(xcb_window_t w)
{
    Freed<xcb_get_property_reply_t> r(
        xcb_get_property_reply(m_conn, xcb_get_property(m_conn, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.p) < 4)
        return -1;
    return qint64(*static_cast<uint32_t *>(xcb_get_property_value(r.p)));
}

bool XWatch::inTray(xcb_window_t w)
{
    // The tray's windows are those of the client that owns the tray's
    // selection: their ids share its id base.
    const uint32_t mask = xcb_get_setup(m_conn)->resource_id_mask;
    // Climbs from w through its parents; the depth limit bounds the number of round trips.
    for (int depth = 0; w && w != m_root && depth < 32; ++depth) {
        // The mask covers the bits a client picks itself. With mask 0x1fffff, tray window 0x600003
        // and window 0x600010 both reduce to 0x600000, so they belong to one client.
        if ((w & ~mask) == (m_tray & ~mask))
            return true;
        Freed<xcb_query_tree_reply_t> t(xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, w), nullptr));
        if (!t)
            return false;
        w = t->parent;
    }
    return false;
}

// Whether the window shows a picture: three colours or more. Before the
// client draws, the server shows the tray's background there, one or two
// flat colours.
bool XWatch::showsPicture(xcb_window_t w)
{
    Freed<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, w), nullptr));
    if (!g || g->width == 0 || g->height == 0)
        return false;
    Freed<xcb_get_image_reply_t> image(xcb_get_image_reply(
        m_conn, xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, g->width, g->height, ~0u), nullptr));
    if (!image)
        return false; // not viewable yet
    const uint8_t *data = xcb_get_image_data(image.p);
    const int length = xcb_get_image_data_length(image.p);
    const int pixel = image->depth > 16 ? 4 : (image->depth > 8 ? 2 : 1);
    const uint8_t *second = nullptr;
    // The first pixel is the first colour and second points to the first pixel that differs from
    // it. For pixels A A B A C, B becomes second and C, unlike both, returns true; A B B A returns
    // false.
    for (int i = pixel; i + pixel <= length; i += pixel) {
        const uint8_t *p = data + i;
        if (std::memcmp(data, p, size_t(pixel)) == 0)
            continue;
        if (!second)
            second = p;
        else if (std::memcmp(second, p, size_t(pixel)) != 0)
            return true;
    }
    return false;
}

// A docked window is drawn when it first shows a picture: looked at when it
// docks and after each drawing into it.
void XWatch::lookAt(xcb_window_t w)
{
    // A window that is no longer in m_watched is passed over, so late damage events do not add its
    // process id again.
    for (int i = 0; i < m_watched.size(); ++i) {
        if (m_watched.at(i).second != w || !showsPicture(w))
            continue;
        m_drawnPids.append(pidOf(w));
        xcb_damage_destroy(m_conn, m_watched.at(i).first);
        m_watched.removeAt(i);
        return;
    }
}

void XWatch::poll()
{
    if (!m_conn)
        return;
    while (xcb_generic_event_t *ev = xcb_poll_for_event(m_conn)) {
        // The top bit only marks events sent by another client. Errors arrive with type 0 and
        // match neither branch.
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_REPARENT_NOTIFY) {
            auto *e = reinterpret_cast<xcb_reparent_notify_event_t *>(ev);
            // A window leaves the root for the tray.
            if (e->event == m_root && e->parent != m_root && inTray(e->parent)) {
                // A window manager's frame is also a new parent other than the root; inTray()
                // keeps those windows out.
                m_dockedPids.append(pidOf(e->window));
                if (m_damageEvent) {
                    const uint32_t damage = xcb_generate_id(m_conn);
                    // The raw level reports each drawing. The other levels hold back reports until
                    // the damage is subtracted, which is not done here.
                    xcb_damage_create(m_conn, damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    m_watched.append({damage, e->window});
                    // The icon may have been drawn before the damage object existed, and then no
                    // event need follow. Creating the object first and looking second leaves no
                    // gap between the two.
                    lookAt(e->window);
                }
            }
        } else if (m_damageEvent && type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            lookAt(reinterpret_cast<xcb_damage_notify_event_t *>(ev)->drawable);
        }
        std::free(ev);
    }
}

bool XWatch::drawn(qint64 pid)
{
    poll();
    return m_drawnPids.contains(pid);
}

bool XWatch::docked(qint64 pid)
{
    poll();
    return m_dockedPids.contains(pid);
}

void XWatch::forget()
{
    // Takes in events that have already come, so they are dropped here and do not turn up in the
    // next docked() or drawn().
    poll();
    m_dockedPids.clear();
    m_drawnPids.clear();
    for (const auto &watched : qAsConst(m_watched))
        xcb_damage_destroy(m_conn, watched.first);
    m_watched.clear();
    xcb_flush(m_conn);
}

bool haveDesktop()
{
    // Has to come before the XWatch, which reads the KM_BENCH_DISPLAY that ensureDisplay() sets.
    if (KmBench::ensureDisplay().isEmpty()) {
        std::fprintf(stderr, "no desktop: KM_BENCH_DISPLAY names none and none could be started\n");
        return false;
    }
    XWatch watch;
    if (!watch.ok()) {
        std::fprintf(stderr, "no tray on the display %s\n", qgetenv("KM_BENCH_DISPLAY").constData());
        return false;
    }
    return true;
}

// Takes the display as an argument because startDesktop() calls it before KM_BENCH_DISPLAY is set.
// Each call opens and closes its own connection, so it can be repeated until the desktop is up.
bool desktopReady(const QString &display, bool tray)
{
    int screen = 0;
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), &screen);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    Freed<xcb_get_property_reply_t> wm(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A window manager that follows EWMH puts a window id, 4 bytes, in this root property.
    bool ready = wm && xcb_get_property_value_length(wm.p) >= 4;
    if (ready && tray) {
        const QByteArray sel = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
        Freed<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, sel.constData())), nullptr));
        ready = owner && owner->owner != XCB_NONE;
    }
    xcb_disconnect(c);
    return ready;
}

} // namespace KmBench
