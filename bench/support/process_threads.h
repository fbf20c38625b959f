// The threads of a process, as /proc lists them: the benchmarks read their
// CPU time and place them on cores.
#ifndef BENCH_SUPPORT_PROCESS_THREADS_H
#define BENCH_SUPPORT_PROCESS_THREADS_H

#include <dirent.h>
#include <sys/types.h>

#include <cstdlib>
#include <string>
#include <vector>

// The ids of `pid`'s threads (its main thread's id is `pid`); none if it is gone.
inline std::vector<pid_t> ThreadsOf(pid_t pid)
{
    std::vector<pid_t> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *d = opendir(tasks.c_str())) {
        while (const dirent *e = readdir(d))
            if (const pid_t tid = (pid_t)std::atoi(e->d_name))
                threads.push_back(tid);
        closedir(d);
    }
    return threads;
}

#endif
