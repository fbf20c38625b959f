#include "tests/support/window_manager.h"

#include "tests/support/helper_process.h"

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

bool AnswersFrameExtentsRequest(Display *d, double seconds)
{
    Window root = DefaultRootWindow(d);
    XSetWindowAttributes a = {};
    a.event_mask = PropertyChangeMask;
    Window probe =
        XCreateWindow(d, root, 0, 0, 10, 10, 0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &a);
    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(d, False);
    Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    bool answered = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!answered && std::chrono::steady_clock::now() < end) {
        XEvent e;
        while (!answered && XCheckTypedWindowEvent(d, probe, PropertyNotify, &e))
            answered = e.xproperty.atom == extents;
        if (!answered)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
    return answered;
}

// A manager takes the WM_S0 selection early in its start-up and answers
// requests only once it runs: it is up when it has told a window that asked
// what frame it would give it.
static bool Answers()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
    bool answered = XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != None &&
                    AnswersFrameExtentsRequest(d, 0.5);
    XCloseDisplay(d);
    return answered;
}

// i3 with no configuration file of its own would start its first-run
// wizard; this one has no bar either, and keeps i3's defaults otherwise.
static const char i3Config[] = "# i3 config file (v4)\n"
                               "font pango:monospace 8\n";

// A new file in /tmp holding `text`; "" when it could not be written.
static std::string WriteConfig(const std::string &name, const char *text)
{
    std::string pattern = "/tmp/kurenopi-" + name + "-config-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    int file = mkstemp(path.data());
    if (file < 0)
        return "";
    close(file);
    std::ofstream out(path.data());
    out << text;
    out.close();
    if (!out) {
        std::remove(path.data());
        return "";
    }
    return path.data();
}

// How each is started on a private server: no session manager, and for
// the GNOME two no session bus either (they run without one, and must not
// talk to the desktop's own). `config` is the file written for it.
static std::vector<std::string> CommandOf(const std::string &name, const std::string &config)
{
    if (name == "i3")
        return {"i3", "-c", config};
    if (name == "openbox")
        return {"openbox", "--sm-disable"};
    if (name == "mutter")
        return {"env", "-u", "DBUS_SESSION_BUS_ADDRESS", "mutter", "--x11", "--replace", "--sm-disable"};
    if (name == "metacity")
        return {"env", "-u", "DBUS_SESSION_BUS_ADDRESS", "metacity", "--replace", "--sm-disable"};
    return {};
}

// Up once it answers; false when it exits first (`pid` is then -1) or
// takes over 20 s.
static bool WaitUntilItAnswers(pid_t &pid)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Answers()) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return false;
        }
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void StopWindowManager(WindowManager &manager)
{
    StopHelper(manager.pid);
    manager.name.clear();
    if (!manager.config.empty())
        std::remove(manager.config.c_str());
    manager.config.clear();
}

bool StartWindowManager(WindowManager &manager, const std::string &name)
{
    std::string config;
    if (name == "i3") {
        config = WriteConfig(name, i3Config);
        if (config.empty()) {
            std::fprintf(stderr, "no configuration file could be written for i3\n");
            return false;
        }
    }
    const std::vector<std::string> command = CommandOf(name, config);
    if (command.empty()) {
        std::fprintf(stderr, "no such window manager here: %s\n", name.c_str());
        return false;
    }
    // Started once: what it said is shown when it does not come up.
    std::string pattern = "/tmp/kurenopi-" + name + "-XXXXXX";
    std::vector<char> output(pattern.begin(), pattern.end());
    output.push_back('\0');
    int file = mkstemp(output.data());
    if (file >= 0)
        close(file);
    const char *log = file >= 0 ? output.data() : nullptr;
    pid_t pid = StartHelper(command, log);
    bool up = pid > 0 && WaitUntilItAnswers(pid);
    if (up) {
        manager.pid = pid;
        manager.name = name;
        manager.config = config;
    } else {
        StopHelper(pid);
        if (!config.empty())
            std::remove(config.c_str());
        std::string said = "(nothing)";
        if (log) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            said = text.str();
        }
        std::fprintf(stderr, "%s did not come up; it said:\n%s\n", name.c_str(), said.c_str());
    }
    if (log)
        std::remove(log);
    return up;
}
