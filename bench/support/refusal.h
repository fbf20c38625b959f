// A benchmark that did not measure what it set out to (its program gone,
// no frame counted) says why and fails; it prints no figure for it.
#ifndef BENCH_SUPPORT_REFUSAL_H
#define BENCH_SUPPORT_REFUSAL_H

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Refuse(const char *bench, const char *why, ...) __attribute__((format(printf, 2, 3)));

// Prints "<bench>: <why>; no figures" and exits with 1 at once, through
// quick_exit: the bench's threads may still run, and no static object is
// destroyed under them (what must happen at any exit is registered with
// at_quick_exit too).
inline void Refuse(const char *bench, const char *why, ...)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: ", bench);
    va_list args;
    va_start(args, why);
    std::vfprintf(stderr, why, args);
    va_end(args);
    std::fprintf(stderr, "; no figures\n");
    std::fflush(stderr);
    std::quick_exit(1);
}

#endif
