// Sleeps, then exits: a process for tests to find, lock and end.
// Argument: seconds to live (default 120), so nothing outlives a failed test.
#include <cstdlib>

#include <unistd.h>

int main(int argc, char **argv)
{
    int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
    if (seconds <= 0)
        seconds = 120;
    while (seconds-- > 0)
        ::sleep(1);
    return 0;
}
