/*
 * Starts a program as a child process and finds its window and the drawing area inside it by
 * asking the X server. Start polls until both are there, and gives up early on a process that has
 * ended. The Launched it fills carries the pid, the window ids and the counts file on to
 * CheckRunning and Stop. Each Start needs a Stop, which ends the process and removes that file.
 */
#include "bench/shell/launched_windows.h"
#include "bench/support/launched_program.h"
#include "bench/support/refusal.h"
#include "tests/support/helper_process.h"
#include "tests/support/x11_probe.h"

#include <csignal>
#include <cstdio>
#include <vector>

#include <X11/Xlib.h>

const char *const mainTitle = "くれのぴ ver.1.0", *const gridTitle = "grid GL window",
                  *const minimalTitle = "minimal GL window";

pid_t LaunchSized(const char *path, int width, int height, int x, int y, const std::string &countsFile)
{
    const std::vector<std::string> argv = {path, std::to_string(width), std::to_string(height), std::to_string(x),
                                           std::to_string(y)};
    if (!countsFile.empty())
        return StartCounted(argv, countsFile);
    return LaunchCommand(argv);
}

namespace {

// The largest child of a frame: the drawing area under the menu bar.
unsigned long DrawingWindowOf(unsigned long frame, int *width, int *height)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    unsigned long best = LargestChild(d, frame);
    XWindowAttributes a;
    // The size is written only when the server gives the attributes; otherwise the caller's values
    // stay as they were.
    if (best && XGetWindowAttributes(d, best, &a)) {
        *width = a.width;
        *height = a.height;
    }
    XCloseDisplay(d);
    return best;
}

// The windows with that title that `pid` made (by _NET_WM_PID): the bench's
// own window has the program's title too.
std::vector<unsigned long> WindowsOf(pid_t pid, const char *title)
{
    std::vector<unsigned long> found;
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return found;
    for (unsigned long w : FindWindows(title)) {
        // A window without the property gives an empty list and is passed over, since nothing ties
        // it to the process.
        const std::vector<long> owner = LongProperty(d, w, "_NET_WM_PID");
        if (!owner.empty() && owner[0] == (long)pid)
            found.push_back(w);
    }
    XCloseDisplay(d);
    return found;
}

} // namespace

Launched Start(const char *path, const char *title, int width, int height, int x, int y)
{
    Launched l;
    l.path = path;
    l.title = title;
    l.counts = NewCountsFile();
    l.pid = LaunchSized(path, width, height, x, y, l.counts);
    if (l.pid < 0)
        Refuse("shell_bench", "%s could not be started", path);
    std::vector<unsigned long> windows;
    // The process's end is tested first, so a crash at start-up ends the wait at once instead of
    // using up the 20 s. CheckRunning then reports the crash, and an empty list after it means the
    // time ran out.
    WaitUntil(20, [&] { return !HowItEnded(l.pid).empty() || !(windows = WindowsOf(l.pid, title)).empty(); });
    CheckRunning(l, "before its window appeared");
    if (windows.empty())
        Refuse("shell_bench", "%s showed no window titled \"%s\" in 20 s", path, title);
    l.frame = windows[0];
    // FLTK makes a window's GL child once the window is up.
    WaitUntil(5, [&] { return (l.drawing = DrawingWindowOf(l.frame, &l.width, &l.height)) != 0; });
    if (!l.drawing)
        Refuse("shell_bench", "%s showed no drawing area", path);
    return l;
}

void CheckRunning(const Launched &l, const char *during)
{
    const std::string how = HowItEnded(l.pid);
    if (!how.empty())
        Refuse("shell_bench", "%s (pid %d) %s %s", l.path, (int)l.pid, how.c_str(), during);
}

void Stop(Launched &l)
{
    // Keeps kill() from a pid of 0 or -1, which would signal a whole group of processes or all
    // that it may reach.
    if (l.pid > 0) {
        // Lets a stopped process run again; one that is running takes no harm from it.
        kill(l.pid, SIGCONT);
        WaitForExit(l.pid, 0); // kills it
        WaitForNoWindow(l.title, 5);
        std::remove(l.counts.c_str());
    }
    // Makes a second Stop on the same Launched do nothing.
    l.pid = -1;
}
