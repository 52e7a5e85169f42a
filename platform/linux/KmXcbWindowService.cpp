#include "KmXcbWindowService.h"

#include "KmConventions.h"

#include "KmXcbConnection.h"

#include <QVector>

#include <cstring>

#include <xcb/res.h>
#include <xcb/xcb_icccm.h>

namespace KmPlatform {

namespace {

template <typename T>
KmXcbConnection::Reply<T> reply(T *r)
{
    return KmXcbConnection::reply(r);
}

// Below this many levels under the root no client is looked for.
constexpr int kClientSearchDepth = 6;

// The client windows as ICCCM finds them without a client list: a child of
// the root that carries WM_STATE is a client; else the windows nearest below
// it that carry it are (a window manager's frame holds its client); a child
// with none below it stands for itself (no window manager runs, or it manages
// no such window). Bottom to top, as the root's children are stacked. Each
// level's requests go out together.
QList<WindowId> clientWindows(KmXcbConnection &x)
{
    QList<WindowId> result;
    auto tree = reply(xcb_query_tree_reply(x.conn(), xcb_query_tree(x.conn(), x.root()), nullptr));
    if (!tree)
        return result;
    const int n = xcb_query_tree_children_length(tree.get());
    const xcb_window_t *tops = xcb_query_tree_children(tree.get());

    struct Candidate
    {
        int top; // index of the root's child it lies below
        xcb_window_t window;
    };
    QVector<QList<WindowId>> clients(n);
    QVector<Candidate> level;
    level.reserve(n);
    for (int i = 0; i < n; ++i)
        level.append({i, tops[i]});
    for (int depth = 0; depth < kClientSearchDepth && !level.isEmpty(); ++depth) {
        QVector<xcb_get_property_cookie_t> states;
        states.reserve(level.size());
        for (const Candidate &c : qAsConst(level))
            states.append(xcb_get_property(x.conn(), 0, c.window, x.wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
        QVector<bool> hasState(level.size());
        for (int i = 0; i < level.size(); ++i) {
            auto r = reply(xcb_get_property_reply(x.conn(), states[i], nullptr));
            hasState[i] = r && r->type != XCB_ATOM_NONE;
            if (hasState[i])
                clients[level[i].top].append(level[i].window);
        }
        // Only below the children that have no client yet.
        QVector<Candidate> searched;
        QVector<xcb_query_tree_cookie_t> trees;
        for (int i = 0; i < level.size(); ++i) {
            if (hasState[i] || !clients[level[i].top].isEmpty())
                continue;
            searched.append(level[i]);
            trees.append(xcb_query_tree(x.conn(), level[i].window));
        }
        QVector<Candidate> next;
        for (int i = 0; i < searched.size(); ++i) {
            auto t = reply(xcb_query_tree_reply(x.conn(), trees[i], nullptr));
            if (!t)
                continue;
            const int m = xcb_query_tree_children_length(t.get());
            const xcb_window_t *kids = xcb_query_tree_children(t.get());
            for (int k = 0; k < m; ++k)
                next.append({searched[i].top, kids[k]});
        }
        level = next;
    }
    for (int i = 0; i < n; ++i) {
        if (clients[i].isEmpty())
            result.append(tops[i]);
        else
            result.append(clients[i]);
    }
    return result;
}

} // namespace

QList<WindowId> KmXcbWindowService::topLevelWindows()
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    QList<WindowId> result;
    if (!x.connected("topLevelWindows"))
        return result;
    if (x.wmRunning()) {
        auto r = reply(xcb_get_property_reply(
            x.conn(), xcb_get_property(x.conn(), 0, x.root(), x.netClientList, XCB_ATOM_WINDOW, 0, 65536), nullptr));
        if (r && r->format == 32 && r->type == XCB_ATOM_WINDOW) {
            const int n = xcb_get_property_value_length(r.get()) / 4;
            auto *ids = static_cast<xcb_window_t *>(xcb_get_property_value(r.get()));
            for (int i = 0; i < n; ++i)
                result.append(ids[i]);
            return result;
        }
    }
    return clientWindows(x);
}

// Asks the X server first, which knows the process behind a local connection, and falls back to
// _NET_WM_PID, which the program sets on its own window. Returns 0 when neither gives a process.
qint32 KmXcbWindowService::windowPid(WindowId window)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!window || !x.connected("windowPid"))
        return 0;
    const auto w = xcb_window_t(window);
    if (x.hasRes()) {
        xcb_res_client_id_spec_t spec;
        spec.client = w;
        spec.mask = XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID;
        auto r = reply(xcb_res_query_client_ids_reply(x.conn(), xcb_res_query_client_ids(x.conn(), 1, &spec),
                                                      nullptr));
        if (r) {
            auto it = xcb_res_query_client_ids_ids_iterator(r.get());
            for (; it.rem; xcb_res_client_id_value_next(&it)) {
                if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                    && xcb_res_client_id_value_value_length(it.data) >= 1) {
                    // A pid of 0 is no answer; the loop goes on and may end at the property below.
                    const quint32 pid = *xcb_res_client_id_value_value(it.data);
                    if (pid)
                        return qint32(pid);
                }
            }
        }
    }
    auto r = reply(xcb_get_property_reply(
        x.conn(), xcb_get_property(x.conn(), 0, w, x.netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4)
        return qint32(*static_cast<quint32 *>(xcb_get_property_value(r.get())));
    return 0;
}

bool KmXcbWindowService::isVisible(WindowId window)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!window || !x.connected("isVisible"))
        return false;
    auto r = reply(xcb_get_window_attributes_reply(
        x.conn(), xcb_get_window_attributes(x.conn(), xcb_window_t(window)), nullptr));
    // Viewable means that the window and all its ancestors are mapped. A mapped window inside an
    // unmapped parent counts as not visible.
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

void KmXcbWindowService::hideWindow(WindowId window)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!window || !x.connected("hideWindow"))
        return;
    const auto w = xcb_window_t(window);
    // A manager that does not iconify (XWayland's) would leave the window
    // shown: it is withdrawn instead, which every manager follows.
    if (x.wmIconifies()) {
        // ICCCM: WM_CHANGE_STATE with IconicState to the root window.
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = x.wmChangeState;
        ev.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
        xcb_send_event(x.conn(), 0, x.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ev));
    } else {
        xcb_unmap_window(x.conn(), w);
    }
    xcb_flush(x.conn());
}

// The inner block ends the lock before topLevelWindows() and windowPid() run. Both take the same
// mutex, so holding it here would deadlock.
bool KmXcbWindowService::canHideWindowsOf(const QList<qint32> &pids)
{
    {
        KmXcbConnection &x = KmXcbConnection::instance();
        std::lock_guard<std::mutex> lock(x.mutex());
        if (!x.connected("canHideWindowsOf"))
            return false;
    }
    // On a plain X11 session the answer is true whatever the pids are, even for an empty list. On
    // Wayland at least one listed process must own a window that X can see.
    if (!isWaylandSession())
        return true;
    for (WindowId w : topLevelWindows())
        if (pids.contains(windowPid(w)))
            return true;
    return false;
}

void KmXcbWindowService::restoreWindow(WindowId window)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!window || !x.connected("restoreWindow"))
        return;
    const auto w = xcb_window_t(window);
    // Mapping comes first, which also brings back an iconified window; then the window is raised,
    // and last it is made active.
    xcb_map_window(x.conn(), w);
    const quint32 above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x.conn(), w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (x.wmRunning()) {
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = x.netActiveWindow;
        ev.data.data32[0] = 2; // source: pager, so the request is honoured
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x.conn(), 0, x.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ev));
    } else {
        // The window must be viewable before it can take the focus.
        x.sync();
        // If the window later goes away, the focus falls back to the pointer root, so it follows
        // the pointer.
        xcb_set_input_focus(x.conn(), XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    }
    xcb_flush(x.conn());
}

// Returns direct children only, in stacking order from bottom to top; a caller that wants deeper
// windows has to call again for each child.
QList<WindowId> KmXcbWindowService::childWindows(WindowId window)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    QList<WindowId> result;
    if (!window || !x.connected("childWindows"))
        return result;
    auto tree = reply(xcb_query_tree_reply(x.conn(), xcb_query_tree(x.conn(), xcb_window_t(window)), nullptr));
    if (!tree)
        return result;
    const int n = xcb_query_tree_children_length(tree.get());
    xcb_window_t *kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < n; ++i)
        result.append(kids[i]);
    return result;
}

// Maps or unmaps the window itself without any message to a window manager, unlike hideWindow()
// and restoreWindow().
void KmXcbWindowService::setMapped(WindowId window, bool mapped)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!window || !x.connected("setMapped"))
        return;
    if (mapped)
        xcb_map_window(x.conn(), xcb_window_t(window));
    else
        xcb_unmap_window(x.conn(), xcb_window_t(window));
    xcb_flush(x.conn());
}

QString KmXcbWindowService::windowTitle(WindowId window)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!window || !x.connected("windowTitle"))
        return QString();
    const auto w = xcb_window_t(window);
    // 1024 units of 4 bytes: a title is read up to 4096 bytes and cut there.
    auto r = reply(xcb_get_property_reply(x.conn(), xcb_get_property(x.conn(), 0, w, x.netWmName, x.utf8String, 0, 1024),
                                          nullptr));
    if (r && r->format == 8 && xcb_get_property_value_length(r.get()) > 0)
        return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r.get())),
                                 xcb_get_property_value_length(r.get()));
    // Older programs set only WM_NAME. Its STRING type is Latin-1, hence the other decoding.
    r = reply(xcb_get_property_reply(x.conn(), xcb_get_property(x.conn(), 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
                                     nullptr));
    if (r && r->format == 8 && xcb_get_property_value_length(r.get()) > 0)
        return QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(r.get())),
                                   xcb_get_property_value_length(r.get()));
    return QString();
}

WindowId KmXcbWindowService::foregroundWindow()
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    if (!x.connected("foregroundWindow"))
        return 0;
    const bool wm = x.wmRunning();
    if (!wm) {
        m_foregroundKnown = false;
        return readForeground(false);
    }
    // Read again only after the root told of a change.
    if (m_foregroundKnown && !x.activeWindowChanged())
        return m_foreground;
    x.takeActiveWindowChange();
    m_foreground = readForeground(true);
    m_foregroundKnown = true;
    return m_foreground;
}

WindowId KmXcbWindowService::readForeground(bool wm)
{
    KmXcbConnection &x = KmXcbConnection::instance();
    if (wm) {
        auto r = reply(xcb_get_property_reply(
            x.conn(), xcb_get_property(x.conn(), 0, x.root(), x.netActiveWindow, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4) {
            const xcb_window_t w = *static_cast<xcb_window_t *>(xcb_get_property_value(r.get()));
            if (w)
                return w;
        }
    }
    auto focus = reply(xcb_get_input_focus_reply(x.conn(), xcb_get_input_focus(x.conn()), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || focus->focus == x.root())
        return 0;
    // Walk up to the client window that holds the focus (it carries
    // WM_STATE), else to the child of the root window.
    xcb_window_t w = focus->focus;
    for (int depth = 0; depth < 64; ++depth) {
        const auto stateCookie = xcb_get_property(x.conn(), 0, w, x.wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
        const auto treeCookie = xcb_query_tree(x.conn(), w);
        auto state = reply(xcb_get_property_reply(x.conn(), stateCookie, nullptr));
        auto tree = reply(xcb_query_tree_reply(x.conn(), treeCookie, nullptr));
        if (!tree)
            return 0;
        if ((state && state->type != XCB_ATOM_NONE) || tree->parent == x.root() || tree->parent == XCB_NONE)
            return w;
        w = tree->parent;
    }
    return 0;
}

bool KmXcbWindowService::foregroundMayHaveChanged()
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    // No display: never a window. Without a window manager's active window
    // the focus is asked each time.
    if (!x.connected("foregroundMayHaveChanged"))
        return false;
    return !x.wmRunning() || !m_foregroundKnown || x.activeWindowChanged();
}

} // namespace KmPlatform
