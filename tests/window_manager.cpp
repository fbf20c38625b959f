#include "tests/window_manager.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A manager owns the WM_S0 selection once it has taken the screen.
static bool Managed()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
    bool owned = XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != None;
    XCloseDisplay(d);
    return owned;
}

static bool StartOnce(WindowManager &manager)
{
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        // Silent, and gone with the test however it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execlp("openbox", "openbox", "--sm-disable", (char *)nullptr);
        _exit(127);
    }
    if (pid < 0)
        return false;
    manager.pid = pid;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Managed()) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid || std::chrono::steady_clock::now() > end) {
            manager.pid = -1;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void StopWindowManager(WindowManager &manager)
{
    if (manager.pid <= 0)
        return;
    kill(manager.pid, SIGTERM);
    for (int k = 0; k < 100; ++k) {
        if (waitpid(manager.pid, nullptr, WNOHANG) == manager.pid) {
            manager.pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(manager.pid, SIGKILL);
    waitpid(manager.pid, nullptr, 0);
    manager.pid = -1;
}

bool StartWindowManager(WindowManager &manager)
{
    // On a loaded machine openbox now and then gives up at once (exit
    // status 1, nothing said); a second start takes.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (StartOnce(manager))
            return true;
    return false;
}
