#include "tests/window_manager.h"

#include "tests/helper_process.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A manager takes the WM_S0 selection early in its start-up and answers
// requests only once it runs: it is up when it has told a window that asked
// what frame it would give it.
static bool Answers()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
    bool answered = false;
    if (XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != None) {
        Window root = DefaultRootWindow(d);
        XSetWindowAttributes a = {};
        a.event_mask = PropertyChangeMask;
        Window probe = XCreateWindow(d, root, 0, 0, 10, 10, 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWEventMask, &a);
        XEvent request = {};
        request.xclient.type = ClientMessage;
        request.xclient.window = probe;
        request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XSync(d, False);
        Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!answered && std::chrono::steady_clock::now() < end) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                answered |= e.type == PropertyNotify && e.xproperty.atom == extents;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        XDestroyWindow(d, probe);
    }
    XCloseDisplay(d);
    return answered;
}

// How each is started on a private server: no session manager, and for
// the GNOME two no session bus either (they run without one, and must not
// talk to the desktop's own).
static std::vector<std::string> CommandOf(const std::string &name)
{
    if (name == "openbox")
        return {"openbox", "--sm-disable"};
    if (name == "mutter")
        return {"env", "-u", "DBUS_SESSION_BUS_ADDRESS", "mutter", "--x11", "--replace", "--sm-disable"};
    if (name == "metacity")
        return {"env", "-u", "DBUS_SESSION_BUS_ADDRESS", "metacity", "--replace", "--sm-disable"};
    return {};
}

static bool StartOnce(WindowManager &manager, const std::vector<std::string> &command, const char *errors)
{
    pid_t pid = StartHelper(command, errors);
    if (pid < 0)
        return false;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Answers()) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false; // gave up
        if (std::chrono::steady_clock::now() > end) {
            StopHelper(pid);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    manager.pid = pid;
    return true;
}

void StopWindowManager(WindowManager &manager)
{
    StopHelper(manager.pid);
    manager.name.clear();
}

bool StartWindowManager(WindowManager &manager, const std::string &name)
{
    const std::vector<std::string> command = CommandOf(name);
    if (command.empty()) {
        std::fprintf(stderr, "no such window manager here: %s\n", name.c_str());
        return false;
    }
    // On a loaded machine openbox now and then gives up at once (exit
    // status 1) on a display that has just started; a later start takes, so
    // it is tried again with growing pauses, some ten seconds in all. What
    // it said the last time is shown when it never comes up.
    std::string pattern = "/tmp/kurenopi-" + name + "-XXXXXX";
    std::vector<char> errors(pattern.begin(), pattern.end());
    errors.push_back('\0');
    int file = mkstemp(errors.data());
    if (file >= 0)
        close(file);
    const char *log = file >= 0 ? errors.data() : nullptr;
    bool up = false;
    for (int attempt = 0; attempt < 10 && !up; ++attempt) {
        up = StartOnce(manager, command, log);
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(200 * (attempt + 1)));
    }
    if (log) {
        if (!up) {
            std::ifstream in(log);
            std::stringstream said;
            said << in.rdbuf();
            std::fprintf(stderr, "%s did not come up; it said:\n%s\n", name.c_str(), said.str().c_str());
        }
        std::remove(log);
    }
    if (up)
        manager.name = name;
    return up;
}
