// Sleeps, then exits: a process for tests to find, lock and end.
// Argument: seconds to live (default 120), so nothing outlives a failed test.
// "km_sleeper exec-after <ms> <program> [args...]" waits, then replaces its
// own image with program under the same process id.
#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc > 3 && std::strcmp(argv[1], "exec-after") == 0) {
        ::usleep(useconds_t(std::atoi(argv[2])) * 1000);
        ::execv(argv[3], argv + 3);
        return 127;
    }
    int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
    if (seconds <= 0)
        seconds = 120;
    while (seconds-- > 0)
        ::sleep(1);
    return 0;
}
