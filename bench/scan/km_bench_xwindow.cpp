// A program that shows a window at once: connects to the display, maps a
// top-level window with its process id set, writes "M" to descriptor 3 (when
// it is open) once the window is mapped, then lives for a few seconds.
//   km_bench_xwindow [seconds]
//   km_bench_xwindow exec-after <ms> <program>   waits, writes the monotonic
//       time in nanoseconds to standard output, then becomes program (same id)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <unistd.h>
#include <xcb/xcb.h>

int main(int argc, char **argv)
{
    if (argc > 3 && std::strcmp(argv[1], "exec-after") == 0) {
        ::usleep(useconds_t(std::atoi(argv[2])) * 1000);
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(stdout);
        char *args[] = {argv[3], const_cast<char *>("3"), nullptr};
        ::execv(argv[3], args);
        return 127;
    }
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 200, 150, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *a =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof(name) - 1), name), nullptr);
        if (a) {
            const uint32_t pid = uint32_t(::getpid());
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a->atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
            std::free(a);
        }
        xcb_map_window(c, w);
        xcb_flush(c);
        while (xcb_generic_event_t *ev = xcb_wait_for_event(c)) {
            const bool mapped = (ev->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(ev);
            if (mapped) {
                if (::write(3, "M", 1) < 0) {
                }
                break;
            }
        }
    }
    ::sleep(unsigned(seconds > 0 ? seconds : 3));
    xcb_disconnect(c);
    return 0;
}
