// km_frame_wm: a window manager that frames each client window and keeps no
// client list. On the display in DISPLAY it announces itself on the root
// window (_NET_SUPPORTING_WM_CHECK) but sets neither _NET_CLIENT_LIST nor,
// unless told, _NET_ACTIVE_WINDOW; a client that maps is reparented into a
// frame window of its own and gets WM_STATE. WM_CHANGE_STATE to Iconic unmaps the frame, the
// request _NET_ACTIVE_WINDOW maps and raises it and gives the client the
// focus. Standard input takes "iconify" (from now on it lists
// _NET_WM_STATE_HIDDEN in _NET_SUPPORTED, as managers that iconify do),
// "withdraw" (it lists nothing, as XWayland's manager) and "name-active"
// (from now on it names the client it activates in _NET_ACTIVE_WINDOW and goes
// on naming it when it iconifies it, as some managers do); each answered "ok".
// Prints "ready" once it manages the screen; exits after 120 s or when the
// display goes.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include <poll.h>
#include <unistd.h>

namespace {

xcb_connection_t *g_conn = nullptr;
xcb_window_t g_root = XCB_NONE;
xcb_atom_t g_wmState, g_wmChangeState, g_netActive, g_netCheck, g_netName, g_utf8, g_netSupported, g_netHidden;
// client -> frame
std::map<xcb_window_t, xcb_window_t> g_frames;
bool g_nameActive = false;

constexpr int kBorder = 4;
constexpr int kTitle = 20;

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(g_conn, xcb_intern_atom(g_conn, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

void setWmState(xcb_window_t client, uint32_t state)
{
    const uint32_t data[2] = {state, XCB_NONE};
    xcb_change_property(g_conn, XCB_PROP_MODE_REPLACE, client, g_wmState, g_wmState, 32, 2, data);
}

void manage(xcb_window_t client)
{
    if (g_frames.count(client)) {
        xcb_map_window(g_conn, g_frames[client]);
        xcb_map_window(g_conn, client);
        setWmState(client, 1);
        return;
    }
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(g_conn, xcb_get_geometry(g_conn, client), nullptr);
    const uint16_t w = g ? g->width : 100;
    const uint16_t h = g ? g->height : 100;
    std::free(g);
    const xcb_window_t frame = xcb_generate_id(g_conn);
    const uint32_t values[2] = {0x404040, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(g_conn, XCB_COPY_FROM_PARENT, frame, g_root, 40, 40, uint16_t(w + 2 * kBorder),
                      uint16_t(h + kBorder + kTitle), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_save_set(g_conn, XCB_SET_MODE_INSERT, client);
    xcb_reparent_window(g_conn, client, frame, kBorder, kTitle);
    xcb_map_window(g_conn, client);
    xcb_map_window(g_conn, frame);
    setWmState(client, 1);
    g_frames[client] = frame;
}

void forget(xcb_window_t client, bool destroyed)
{
    auto it = g_frames.find(client);
    if (it == g_frames.end())
        return;
    if (!destroyed) {
        xcb_delete_property(g_conn, client, g_wmState);
        xcb_reparent_window(g_conn, client, g_root, 40, 40);
    }
    xcb_destroy_window(g_conn, it->second);
    g_frames.erase(it);
}

void clientMessage(const xcb_client_message_event_t *ev)
{
    auto it = g_frames.find(ev->window);
    if (it == g_frames.end())
        return;
    if (ev->type == g_wmChangeState && ev->data.data32[0] == 3) {
        xcb_unmap_window(g_conn, it->second);
        setWmState(ev->window, 3);
    } else if (ev->type == g_netActive) {
        xcb_map_window(g_conn, it->second);
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(g_conn, it->second, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        setWmState(ev->window, 1);
        // The frame must be viewable before its client can take the focus.
        std::free(xcb_get_input_focus_reply(g_conn, xcb_get_input_focus(g_conn), nullptr));
        xcb_set_input_focus(g_conn, XCB_INPUT_FOCUS_POINTER_ROOT, ev->window, XCB_CURRENT_TIME);
        if (g_nameActive)
            xcb_change_property(g_conn, XCB_PROP_MODE_REPLACE, g_root, g_netActive, XCB_ATOM_WINDOW, 32, 1,
                                &ev->window);
    }
}

} // namespace

int main()
{
    int screenNo = 0;
    g_conn = xcb_connect(nullptr, &screenNo);
    if (xcb_connection_has_error(g_conn))
        return 2;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(g_conn));
    for (int i = 0; i < screenNo && it.rem; ++i)
        xcb_screen_next(&it);
    g_root = it.data->root;
    g_wmState = atom("WM_STATE");
    g_wmChangeState = atom("WM_CHANGE_STATE");
    g_netActive = atom("_NET_ACTIVE_WINDOW");
    g_netCheck = atom("_NET_SUPPORTING_WM_CHECK");
    g_netName = atom("_NET_WM_NAME");
    g_utf8 = atom("UTF8_STRING");
    g_netSupported = atom("_NET_SUPPORTED");
    g_netHidden = atom("_NET_WM_STATE_HIDDEN");

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *error =
        xcb_request_check(g_conn, xcb_change_window_attributes_checked(g_conn, g_root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        return 3; // another window manager runs
    }
    // What a manager before this one left on the root.
    xcb_delete_property(g_conn, g_root, atom("_NET_CLIENT_LIST"));
    xcb_delete_property(g_conn, g_root, g_netActive);
    xcb_delete_property(g_conn, g_root, g_netSupported);
    const xcb_window_t check = xcb_generate_id(g_conn);
    xcb_create_window(g_conn, XCB_COPY_FROM_PARENT, check, g_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(g_conn, XCB_PROP_MODE_REPLACE, g_root, g_netCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(g_conn, XCB_PROP_MODE_REPLACE, check, g_netCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_change_property(g_conn, XCB_PROP_MODE_REPLACE, check, g_netName, g_utf8, 8, 8, "frame wm");
    xcb_flush(g_conn);
    std::printf("ready\n");
    std::fflush(stdout);

    const std::time_t end = std::time(nullptr) + 120;
    pollfd pfd[2] = {{xcb_get_file_descriptor(g_conn), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    while (std::time(nullptr) < end) {
        xcb_generic_event_t *ev = xcb_poll_for_event(g_conn);
        if (!ev) {
            if (xcb_connection_has_error(g_conn))
                return 0;
            pfd[1].revents = 0;
            poll(pfd, 2, 500);
            if (pfd[1].revents & POLLIN) {
                char line[64];
                if (!std::fgets(line, sizeof line, stdin)) {
                    pfd[1].fd = -1;
                    continue;
                }
                if (std::strncmp(line, "iconify", 7) == 0) {
                    const xcb_atom_t supported[2] = {g_netHidden, g_netActive};
                    xcb_change_property(g_conn, XCB_PROP_MODE_REPLACE, g_root, g_netSupported, XCB_ATOM_ATOM, 32, 2,
                                        supported);
                } else if (std::strncmp(line, "withdraw", 8) == 0) {
                    xcb_delete_property(g_conn, g_root, g_netSupported);
                } else if (std::strncmp(line, "name-active", 11) == 0) {
                    g_nameActive = true;
                }
                std::free(xcb_get_input_focus_reply(g_conn, xcb_get_input_focus(g_conn), nullptr));
                std::printf("ok\n");
                std::fflush(stdout);
            }
            continue;
        }
        switch (ev->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            manage(reinterpret_cast<xcb_map_request_event_t *>(ev)->window);
            break;
        case XCB_CONFIGURE_REQUEST: {
            auto *c = reinterpret_cast<xcb_configure_request_event_t *>(ev);
            uint32_t values[2];
            int n = 0;
            uint16_t m = 0;
            if (c->value_mask & XCB_CONFIG_WINDOW_WIDTH) {
                values[n++] = c->width;
                m |= XCB_CONFIG_WINDOW_WIDTH;
            }
            if (c->value_mask & XCB_CONFIG_WINDOW_HEIGHT) {
                values[n++] = c->height;
                m |= XCB_CONFIG_WINDOW_HEIGHT;
            }
            if (m)
                xcb_configure_window(g_conn, c->window, m, values);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            auto *u = reinterpret_cast<xcb_unmap_notify_event_t *>(ev);
            // A client that unmaps itself is withdrawn.
            if (u->event != g_root && g_frames.count(u->window))
                forget(u->window, false);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            forget(reinterpret_cast<xcb_destroy_notify_event_t *>(ev)->window, true);
            break;
        case XCB_CLIENT_MESSAGE:
            clientMessage(reinterpret_cast<xcb_client_message_event_t *>(ev));
            break;
        default:
            break;
        }
        std::free(ev);
        xcb_flush(g_conn);
    }
    return 0;
}
