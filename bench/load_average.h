// The machine's load average, printed beside figures taken on a shared machine.
#ifndef BENCH_LOAD_AVERAGE_H
#define BENCH_LOAD_AVERAGE_H

#include <cstdio>

inline void PrintLoadAverage(const char *when)
{
    double one = 0, five = 0, fifteen = 0;
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &one, &five, &fifteen) != 3)
            one = five = fifteen = 0;
        std::fclose(f);
    }
    std::printf("load average %s: %.2f %.2f %.2f\n", when, one, five, fifteen);
    std::fflush(stdout);
}

#endif
