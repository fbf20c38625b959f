/*
 * Runs a program beside a test as a forked child and later ends it. The child ties its life to the
 * parent and sets up its streams between fork and exec; the parent keeps just the pid, which the
 * caller hands to StopHelper.
 */
#include "tests/helper_process.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t StartHelper(const std::vector<std::string> &argv, const char *output)
{
    if (argv.empty())
        return -1;
    // Built before the fork: the child only execs.
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // The death signal covers a parent that ends after this call; the getppid check covers one
        // that ended between the fork and here.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        if (output) {
            int file = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file >= 0) {
                dup2(file, 1);
                dup2(file, 2);
            }
        }
        // Returns only on failure, which shows as exit status 127: the parent has its pid already.
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid < 0 ? -1 : pid;
}

void StopHelper(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // 100 polls, 20 ms apart, make up the two seconds.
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
