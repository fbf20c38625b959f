/*
 * Core numbers pass here between three forms: the kernel's affinity mask, a vector of ints and a
 * text list of numbers and ranges.
 */
#include "bench/support/cores.h"

#include <sched.h>

#include <cstdlib>

const std::vector<int> &GivenCores()
{
    static const std::vector<int> given = [] {
        std::vector<int> cores;
        cpu_set_t set;
        // Pid 0 means the calling thread, so its mask at that moment is what stays cached; if the
        // call fails, the list stays empty.
        if (!sched_getaffinity(0, sizeof set, &set))
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &set))
                    cores.push_back(c);
        return cores;
    }();
    return given;
}

std::vector<int> ParseCores(const std::string &list)
{
    std::vector<int> cores;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos)
            end = list.size();
        const std::string part = list.substr(at, end - at);
        const size_t dash = part.find('-');
        char *rest = nullptr;
        const long first = std::strtol(part.c_str(), &rest, 10);
        const long last = dash == std::string::npos ? first : std::strtol(part.c_str() + dash + 1, &rest, 10);
        // One bad part discards the whole list. "5-7" gives first 5 and last 7, "7-5" is refused,
        // and the upper bound keeps each number within a cpu_set_t.
        if (part.empty() || *rest || first < 0 || last < first || last >= CPU_SETSIZE)
            return {};
        for (long c = first; c <= last; ++c)
            cores.push_back((int)c);
        at = end + 1;
    }
    return cores;
}

void HoldThread(pid_t tid, const std::vector<int> &cores)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cores)
        CPU_SET(c, &set);
    sched_setaffinity(tid, sizeof set, &set);
}
