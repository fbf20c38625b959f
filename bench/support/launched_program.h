// Programs a bench starts and watches from outside: whether each still
// runs, the CPU its threads use and, started with the wait counter, how
// often its main thread waited and drew.
#ifndef BENCH_SUPPORT_LAUNCHED_PROGRAM_H
#define BENCH_SUPPORT_LAUNCHED_PROGRAM_H

#include "bench/support/wait_counts.h"

#include <sys/types.h>

#include <string>
#include <vector>

// "" while `pid` (a child of this process) runs; once it has ended, how:
// "exited with status 1", "was killed by signal 1 (Hangup)". It is left
// to be reaped.
std::string HowItEnded(pid_t pid);

// Kills `pid` outright when this process exits, however it exits (a bench
// that refuses exits at once, by quick_exit): a child the bench holds
// stopped would not act on the SIGTERM its parent's end sends it until it
// ran on again.
void KillAtExit(pid_t pid);

// CPU seconds of a process (all its threads), or of its main thread, from
// the scheduler's nanosecond counts: a tick count's 10 ms are too coarse
// for a few per cent over a second.
double ProcessCpuSeconds(pid_t pid, bool mainThreadOnly);

// Starts `argv` as the window tests start the program (its streams this
// process's own, its windows known as its own) with the wait counter
// loaded, counting into `countsFile`; the pid or -1.
pid_t StartCounted(const std::vector<std::string> &argv, const std::string &countsFile);
// A file of this process's own for one launch's counts.
std::string NewCountsFile();
// The counts so far; all 0 until the program has opened the file.
WaitCounts ReadWaitCounts(const std::string &countsFile);

#endif
