// What every benchmark reports its figures with: medians, and the machine's
// load average, printed beside figures taken on a shared machine.
#ifndef BENCH_SUPPORT_RUN_FIGURES_H
#define BENCH_SUPPORT_RUN_FIGURES_H

#include <algorithm>
#include <cstdio>
#include <vector>

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value a fraction `at` of the way up the sorted figures (0.25: the
// lower quartile), between neighbours where it falls between two.
inline double Quantile(std::vector<double> v, double at)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double place = at * (double)(v.size() - 1);
    const size_t below = (size_t)place;
    if (below + 1 >= v.size())
        return v.back();
    return v[below] + (place - (double)below) * (v[below + 1] - v[below]);
}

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
