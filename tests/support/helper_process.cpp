/*
 * Starts child processes, waits for them and tells how they ended. StartChild does the forking for
 * StartProgram, which RunProgram and StartHelper use in turn. A child can be reaped only once, so
 * WaitForExit notes each ending it reaps in a map under a lock; ProcessState looks there first and
 * otherwise peeks at the child, as IsRunning does, without reaping it.
 */
#include "tests/support/helper_process.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How the processes WaitForExit reaped ended, by pid: once reaped, the
// kernel no longer tells. A new child given the same pid starts afresh.
std::mutex endingsLock;
std::map<pid_t, std::string> endings;

void NoteEnding(pid_t pid, const std::string &how)
{
    std::lock_guard<std::mutex> hold(endingsLock);
    endings[pid] = how;
}

std::string Signalled(int signal)
{
    return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

} // namespace

pid_t StartChild(const std::function<void()> &body, const ChildStreams &streams)
{
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have gone before the signal was asked for.
        if (getppid() != parent)
            _exit(1);
        // From here the general redirection comes first and the particular ones after it, since a
        // later dup2 replaces an earlier one: with quiet and outputTo both set, stdin stays on
        // /dev/null while stdout goes to the descriptor.
        if (streams.quiet) {
            int quiet = open("/dev/null", O_RDWR);
            if (quiet >= 0) {
                dup2(quiet, 0);
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
        }
        if (streams.input >= 0)
            dup2(streams.input, 0);
        if (streams.outputTo >= 0) {
            dup2(streams.outputTo, 1);
            if (streams.errorsToo)
                dup2(streams.outputTo, 2);
        }
        if (streams.output) {
            int file = open(streams.output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file >= 0) {
                dup2(file, 1);
                dup2(file, 2);
            }
        }
        if (streams.errors) {
            // Without O_CREAT a missing file is not made, and stderr stays where the steps above
            // put it.
            int file = open(streams.errors, O_WRONLY | O_TRUNC);
            if (file >= 0)
                dup2(file, 2);
        }
        body();
        // Reached when body returns, as after a failed execvp. _exit skips the exit handlers and
        // stdio buffers copied from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    if (pid > 0) {
        std::lock_guard<std::mutex> hold(endingsLock);
        endings.erase(pid);
    }
    return pid < 0 ? -1 : pid;
}

pid_t StartProgram(const std::vector<std::string> &argv, const ChildStreams &streams)
{
    if (argv.empty())
        return -1;
    // Built before the fork: the child only execs.
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    return StartChild([&] { execvp(args[0], args.data()); }, streams);
}

int WaitForExit(pid_t pid, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status)) {
                NoteEnding(pid, "exit status " + std::to_string(WEXITSTATUS(status)));
                return WEXITSTATUS(status);
            }
            NoteEnding(pid, Signalled(WTERMSIG(status)));
            return -2;
        }
        if (r < 0)
            return -2;
        // Tested after waitpid, so even with seconds at 0 a child that has already ended gives its
        // own status, not a time-out.
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            NoteEnding(pid, "still running after " + std::to_string((int)seconds) + " s of waiting, so killed");
            return -1;
        }
        usleep(20000);
    }
}

bool IsRunning(pid_t pid)
{
    siginfo_t info = {};
    // WNOWAIT leaves an ended child to be reaped later. While the child runs, waitid succeeds with
    // si_pid at 0.
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

std::string ProcessState(pid_t pid)
{
    {
        std::lock_guard<std::mutex> hold(endingsLock);
        auto known = endings.find(pid);
        if (known != endings.end())
            return known->second;
    }
    siginfo_t info = {};
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return "not a child of this process";
    if (info.si_pid == 0)
        return "running";
    // si_status is an exit status or a signal number, depending on si_code.
    if (info.si_code == CLD_EXITED)
        return "exit status " + std::to_string(info.si_status);
    return Signalled(info.si_status);
}

ProgramRun RunProgram(const std::vector<std::string> &argv, double seconds, bool withErrors)
{
    ProgramRun run;
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the program; the copy dup2 makes as
    // its stdout does not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return run;
    ChildStreams streams;
    streams.outputTo = fds[1];
    streams.errorsToo = withErrors;
    pid_t pid = StartProgram(argv, streams);
    // While this process held the write end, read would never report the end of the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return run;
    }
    // Read while it runs: one that fills the pipe would otherwise never end.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                       .count();
        if (left <= 0)
            break;
        pollfd p = {fds[0], POLLIN, 0};
        if (poll(&p, 1, left) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break; // it closed its end: it has ended, or is about to
        run.output.append(buffer, (size_t)n);
    }
    close(fds[0]);
    double rest = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    // Reading and waiting share one limit: of 30 seconds, output that closes after 10 leaves 20
    // for the exit.
    run.status = WaitForExit(pid, rest > 0 ? rest : 0);
    return run;
}

pid_t StartHelper(const std::vector<std::string> &argv, const char *output)
{
    ChildStreams streams;
    streams.output = output;
    return StartProgram(argv, streams);
}

void StopHelper(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // 100 tries 20 ms apart make up the two seconds.
    for (int k = 0; k < 100; ++k) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(20000);
    }
    // SIGKILL cannot be caught or ignored, so the wait after it can block.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
