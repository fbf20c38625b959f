// Drives a real program under X the way a user would: finds its windows by
// process and title, reads their pixels back, types and drags with xdotool.
#ifndef TESTS_X11_PROBE_H
#define TESTS_X11_PROBE_H

#include "tests/support/helper_process.h"
#include "tests/support/rgb.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // rows top to bottom
    const Rgb &At(int x, int y) const { return pixels[(size_t)y * width + x]; }
    int Count(bool (*pred)(const Rgb &)) const;
};

struct ScreenRect {
    int x, y, width, height;
};

typedef struct _XDisplay Display;

// Closes the probe's connection (before its server goes away).
void DisconnectProbe();

// Starts `path` with the current DISPLAY, its stderr into the file `errors`
// when one is named, through the tests' one starter (so it ends with the
// test); returns its pid (or -1).
pid_t LaunchProgram(const std::string &path, const std::string &errors = "");
// As LaunchProgram, with arguments: argv[0] is the program ("wine" and the
// .exe it runs, say).
pid_t LaunchCommand(const std::vector<std::string> &argv, const std::string &errors = "");

// The windows of this process (the test's own) and of those LaunchProgram
// started are looked for; a program started otherwise is named here.
void OwnWindowsOf(pid_t pid);
// Our client windows (by _NET_WM_PID; under a manager the one that carries
// WM_STATE, not its frame) that are mapped and whose title (_NET_WM_NAME
// or WM_NAME) equals `title`.
std::vector<unsigned long> FindWindows(const std::string &title);
// Polls until one window with that title is mapped; 0 on time-out.
unsigned long WaitForWindow(const std::string &title, double seconds);
bool WaitForNoWindow(const std::string &title, double seconds);

ScreenRect WindowRect(unsigned long window); // in root coordinates
// The largest child window (the drawing area under the menu bar), or the
// window itself when it has no children.
ScreenRect ClientRect(unsigned long window);
// The window's largest child (the drawing area under a frame's menu bar); 0 if none.
unsigned long LargestChild(Display *d, unsigned long window);
Picture Grab(const ScreenRect &rect);        // from the root window
// Pictures the program put in `window` (GL swaps, drawing) over `seconds`
// from a tenth of a second on, counted with XDamage on a connection of its
// own; it stops once `enough` are seen (0: never). -1 without XDamage.
int PicturesDrawn(unsigned long window, double seconds, int enough = 0);

// Mapped override-redirect windows of the root that reach below `belowY`:
// FLTK's menu popups, not the small window that draws an open title over
// the bar.
struct Popup {
    unsigned long window;
    ScreenRect rect;
};
std::vector<Popup> MenuPopups(int belowY);
std::vector<Popup> MenuPopups(Display *display, int belowY); // on a connection of the caller's own

// Sends the client of the top-level window `top` the manager's ping and
// waits for its answer: the client has then read every event the server
// sent it before the ping (an unmap, a key, an iconify). False on time-out.
bool PingAnswered(unsigned long top, double seconds = 10);
// Sends `top` a _NET_WM_PING with `stamp`, as a window manager does; the
// answer comes to the root window.
void SendPing(Display *d, unsigned long top, long stamp);
// Pictures put in `window` between the answers to two pings of `top`, the
// second sent `seconds` after the first came back: the first answer says
// the program has read what came before (an iconify, say), the second that
// it has turned its loop since. -1 if a ping went unanswered or there is
// no XDamage.
int PicturesBetweenPings(unsigned long top, unsigned long window, double seconds);

// Sends the window manager's close request (what a close box does).
void RequestClose(unsigned long window);

// A window's _NET_WM_NAME, and the close request, on a connection of the
// caller's own: the probe's connection ignores X errors, which a test of the
// window layer in-process must not impose on that layer.
std::string NetWmName(Display *display, unsigned long window); // "" when unset
// The 32-bit items of a window's property; none when it is unset.
std::vector<long> LongProperty(Display *display, unsigned long window, const char *name);
void SendCloseRequest(Display *display, unsigned long window);

// xdotool wrappers; return true when xdotool succeeded. `args` are words
// split at spaces (no quoting: none of xdotool's words here has a space).
bool Xdo(const std::string &args);
bool Focus(unsigned long window);
bool Key(const std::string &keys);

// Polls `condition` every 20 ms for up to `seconds`.
bool WaitUntil(double seconds, const std::function<bool()> &condition);

#endif
