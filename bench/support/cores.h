// The cores a bench was given (taskset, a cgroup), named as the kernel
// names them, and holding threads on some of them.
#ifndef BENCH_SUPPORT_CORES_H
#define BENCH_SUPPORT_CORES_H

#include <sys/types.h>

#include <string>
#include <vector>

// The cores the process was started on, lowest first: read on the first
// call, which the bench makes before it holds any thread anywhere.
const std::vector<int> &GivenCores();
// "3,5-7" as taskset takes it; empty for a list that names none.
std::vector<int> ParseCores(const std::string &list);
// Holds thread `tid` (a process's id: its main thread) on `cores`; threads
// it starts later, and processes it forks, inherit them.
void HoldThread(pid_t tid, const std::vector<int> &cores);

#endif
