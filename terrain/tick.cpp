/*
 * Reduces the monotonic clock to milliseconds in 32 bits; ResetScene seeds from it.
 */
#include "terrain/tick.h"

#include <cstdint>
#include <time.h>

unsigned SystemTickCount()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
    return (unsigned)(uint32_t)ms;
}
