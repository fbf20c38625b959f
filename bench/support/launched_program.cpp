/*
 * Starts a program with the wait counter preloaded and follows it through waitid, /proc and a
 * counts file. StartCounted puts the child on the list that KillDoomed walks at exit, and
 * HowItEnded tells that walk which pids still run. The path given to StartCounted is the one
 * ReadWaitCounts later reads.
 */
#include "bench/support/launched_program.h"
#include "bench/support/process_threads.h"
#include "tests/support/helper_process.h"
#include "tests/support/x11_probe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char **environ;

std::string HowItEnded(pid_t pid)
{
    // Zeroed because waitid with WNOHANG also returns 0 when nothing has ended; si_pid still being
    // 0 marks that case.
    siginfo_t info = {};
    if (waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return "is gone";
    if (info.si_pid == 0)
        return "";
    if (info.si_code == CLD_EXITED)
        return "exited with status " + std::to_string(info.si_status);
    return "was killed by signal " + std::to_string(info.si_status) + " (" + strsignal(info.si_status) + ")";
}

namespace {

std::vector<pid_t> &Doomed()
{
    static std::vector<pid_t> pids;
    return pids;
}

void KillDoomed()
{
    // Both an ended and an already reaped child give a non-empty answer, so neither is signalled.
    for (pid_t pid : Doomed())
        if (HowItEnded(pid).empty())
            kill(pid, SIGKILL);
}

} // namespace

void KillAtExit(pid_t pid)
{
    // Calling Doomed() before atexit builds the vector first; exit undoes things in reverse order,
    // so KillDoomed runs before the vector is destroyed. The list never shrinks, so the handlers
    // are registered once.
    if (Doomed().empty()) {
        std::atexit(KillDoomed);
        std::at_quick_exit(KillDoomed); // a refusal's
    }
    Doomed().push_back(pid);
}

double ProcessCpuSeconds(pid_t pid, bool mainThreadOnly)
{
    auto taskSeconds = [](const std::string &path) {
        unsigned long long ns = 0;
        if (FILE *f = std::fopen(path.c_str(), "r")) {
            // The first number is time on the CPU in nanoseconds: 2500000000 gives 2.5. A file
            // that cannot be read counts as 0.
            if (std::fscanf(f, "%llu", &ns) != 1)
                ns = 0;
            std::fclose(f);
        }
        return (double)ns / 1e9;
    };
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    if (mainThreadOnly)
        return taskSeconds(tasks + std::to_string(pid) + "/schedstat");
    double total = 0;
    for (pid_t tid : ThreadsOf(pid))
        total += taskSeconds(tasks + std::to_string(tid) + "/schedstat");
    return total;
}

pid_t StartCounted(const std::vector<std::string> &argv, const std::string &countsFile)
{
    if (argv.empty())
        return -1;
    // All built before the fork: the child only execs.
    std::vector<std::string> settings = {std::string("LD_PRELOAD=") + WAIT_COUNTER_LIBRARY,
                                         "BENCH_WAIT_COUNTS=" + countsFile};
    std::vector<char *> environment;
    // These pointers borrow from the strings in settings, which must stay unchanged until the
    // fork.
    for (std::string &s : settings)
        environment.push_back(&s[0]);
    // Inherited values of both variables are dropped, so the child finds only those set above; 11
    // and 18 are the prefix lengths, "=" included.
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) && std::strncmp(*e, "BENCH_WAIT_COUNTS=", 18))
            environment.push_back(*e);
    environment.push_back(nullptr);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    ChildStreams own;
    own.quiet = false;
    const pid_t pid = StartChild([&] { execvpe(args[0], args.data(), environment.data()); }, own);
    OwnWindowsOf(pid);
    if (pid > 0)
        KillAtExit(pid);
    return pid;
}

std::string NewCountsFile()
{
    // With the pid, this number keeps the names of successive launches apart; the file itself is
    // not created here.
    static int made;
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/bench-waits-" + std::to_string(getpid()) + "-" +
           std::to_string(++made);
}

WaitCounts ReadWaitCounts(const std::string &countsFile)
{
    WaitCounts counts = {};
    const int fd = open(countsFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // A short read is discarded whole, so the caller gets zeros and not a partly filled
        // struct.
        if (pread(fd, &counts, sizeof counts, 0) != (ssize_t)sizeof counts)
            counts = WaitCounts{};
        close(fd);
    }
    return counts;
}
