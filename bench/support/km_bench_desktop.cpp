// The desktop bench/run shares between its benchmarks: KmBench::ensureDisplay's
// Xvfb, window manager and tray (on KM_BENCH_DISPLAY_NUMBER, or the first free
// display from 140 on). Prints "display :N" once it is ready and keeps it until
// SIGTERM or SIGINT.
#include "KmBenchHome.h"

#include <csignal>
#include <cstdio>

namespace {
volatile sig_atomic_t g_end = 0;
void onEnd(int)
{
    g_end = 1;
}
} // namespace

int main()
{
    // The handler, not a blocked mask: the desktop's programs inherit a mask,
    // and would then not end on SIGTERM.
    struct sigaction action = {};
    action.sa_handler = onEnd;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    qunsetenv("KM_BENCH_DISPLAY");
    const QString display = KmBench::ensureDisplay();
    if (display.isEmpty()) {
        std::fprintf(stderr, "km_bench_desktop: no desktop\n");
        return 1;
    }
    sigset_t set, old;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, &old);
    std::printf("display %s\n", qPrintable(display));
    std::fflush(stdout);
    while (!g_end)
        sigsuspend(&old);
    return 0; // the desktop ends at exit
}
