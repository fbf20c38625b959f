#include "tests/support/helper_process.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t StartChild(const std::function<void()> &body, const ChildStreams &streams)
{
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have gone before the signal was asked for.
        if (getppid() != parent)
            _exit(1);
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
            int file = open(streams.errors, O_WRONLY | O_TRUNC);
            if (file >= 0)
                dup2(file, 2);
        }
        body();
        _exit(127);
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
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        if (r < 0)
            return -2;
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(20000);
    }
}

bool IsRunning(pid_t pid)
{
    int status;
    return waitpid(pid, &status, WNOHANG) == 0;
}

ProgramRun RunProgram(const std::vector<std::string> &argv, double seconds, bool withErrors)
{
    ProgramRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return run;
    ChildStreams streams;
    streams.outputTo = fds[1];
    streams.errorsToo = withErrors;
    pid_t pid = StartProgram(argv, streams);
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
    for (int k = 0; k < 100; ++k) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
