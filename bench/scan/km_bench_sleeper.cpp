// A process for the scan benchmark: sleeps, then exits (default 120 s).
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
