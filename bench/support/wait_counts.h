/* What bench/support/wait_counter.c counts in a launched program, on its
 * main thread, in the file BENCH_WAIT_COUNTS names. */
#ifndef BENCH_SUPPORT_WAIT_COUNTS_H
#define BENCH_SUPPORT_WAIT_COUNTS_H

struct WaitCounts {
    unsigned long selects; /* select() calls that may sleep: the event loop's waits */
    unsigned long woken;   /* of those, the ones a descriptor ended (input), not the time-out */
    unsigned long looks;   /* select() calls with a zero time-out: a look without waiting */
    unsigned long polls;   /* poll() calls: Xlib waiting for the server (round trips, writes) */
    unsigned long swaps;   /* glXSwapBuffers calls: frames shown */
};

#endif
