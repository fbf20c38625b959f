#include "tests/private_display.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

bool StartPrivateDisplay(PrivateDisplay &display)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // Silent, and bound to end with this process however it ends, so that
    // nothing is left holding ctest's pipes.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        close(fds[0]);
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               (char *)nullptr);
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (pid < 0 || number.empty()) {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return false;
    }
    display.server = pid;
    display.name = ":" + number;
    setenv("DISPLAY", display.name.c_str(), 1);
    return true;
}

void StopPrivateDisplay(PrivateDisplay &display)
{
    if (display.server <= 0)
        return;
    // A server that does not go within two seconds of being asked is killed.
    kill(display.server, SIGTERM);
    for (int k = 0; k < 100; ++k) {
        if (waitpid(display.server, nullptr, WNOHANG) == display.server) {
            display.server = -1;
            return;
        }
        usleep(20000);
    }
    kill(display.server, SIGKILL);
    waitpid(display.server, nullptr, 0);
    display.server = -1;
}
