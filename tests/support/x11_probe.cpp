/*
 * Finds the windows of the programs under test, reads their place and pixels, and sends them
 * messages, keys and focus. Most queries share one lazily opened connection whose error handler
 * ignores X errors, so a window that vanishes just drops out of a result. Pings and damage counts
 * open connections of their own, because they select events and read the queue until it is empty.
 * A program has to be registered by pid before its windows can be found, which the launch
 * functions do themselves.
 */
#include "tests/support/x11_probe.h"

#include "tests/support/helper_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Null until Dpy first needs it and again after DisconnectProbe, so a later call connects to
// whatever server DISPLAY names by then.
static Display *display;

// Windows come and go while they are looked at (a message box closing
// between two queries): such errors mean "not there", never a test crash.
static int IgnoreXError(Display *, XErrorEvent *) { return 0; }

static Display *Dpy()
{
    // A failed open leaves the pointer null and is tried again on the next call. Xlib keeps one
    // error handler for the whole process, so it is replaced only once the probe really has a
    // connection.
    if (!display) {
        display = XOpenDisplay(nullptr);
        if (display)
            XSetErrorHandler(IgnoreXError);
    }
    return display;
}

void DisconnectProbe()
{
    if (display)
        XCloseDisplay(display);
    display = nullptr;
}

int Picture::Count(bool (*pred)(const Rgb &)) const
{
    int n = 0;
    for (const Rgb &p : pixels)
        n += pred(p);
    return n;
}

pid_t LaunchProgram(const std::string &path, const std::string &errors) { return LaunchCommand({path}, errors); }

pid_t LaunchCommand(const std::vector<std::string> &argv, const std::string &errors)
{
    ChildStreams streams;
    streams.quiet = false;
    streams.errors = errors.empty() ? nullptr : errors.c_str();
    pid_t pid = StartProgram(argv, streams);
    // A failed start gives a pid that is not positive, which OwnWindowsOf leaves out of the list.
    OwnWindowsOf(pid);
    return pid;
}

std::vector<long> LongProperty(Display *d, unsigned long window, const char *name)
{
    std::vector<long> items;
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Xlib hands back 32-bit items as an array of long, even where a long has 64 bits, hence the
    // cast. The length counts 32-bit units, so at most 1024 items are read.
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + count);
    if (data)
        XFree(data);
    return items;
}

std::string NetWmName(Display *d, unsigned long window)
{
    Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    // Asking for UTF8_STRING makes a property of another type come back with no items, which
    // leaves the title empty. The limit of 1024 units is 4096 bytes here.
    if (XGetWindowProperty(d, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data)
        title.assign((char *)data, count);
    if (data)
        XFree(data);
    return title;
}

static std::string Title(Window w)
{
    Display *d = Dpy();
    std::string title = NetWmName(d, w);
    // An empty _NET_WM_NAME counts as unset, and the older WM_NAME is used instead.
    if (!title.empty())
        return title;
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The test process, and every program it launched: only their windows are
// looked for, never another client's that happens to carry the same title
// (mutter 48's frames client names its frames after the window).
static std::vector<pid_t> &Launched()
{
    // Created on first use and kept for the life of the process; pids are added and not taken out
    // again.
    static std::vector<pid_t> launched;
    return launched;
}

void OwnWindowsOf(pid_t pid)
{
    if (pid > 0)
        Launched().push_back(pid);
}

// Reads the parent's pid from /proc, or gives 0 when the process is gone or the line can't be
// parsed, which ends the walk in OursByPid.
static pid_t ParentOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    char line[512];
    pid_t parent = 0;
    if (std::fgets(line, sizeof line, f)) {
        // The name in parentheses may hold spaces and parentheses itself.
        const char *close = std::strrchr(line, ')');
        // Searching from the last parenthesis skips the name: for "42 (a) b) S 7" the scan starts
        // after "b)", passes over the state S and reads 7.
        if (close)
            std::sscanf(close + 1, " %*c %d", &parent);
    }
    std::fclose(f);
    return parent;
}

// Ours when the window is the test process's own, or a launched program's
// or one that program started (a loader that forks, as Wine's does); the
// window managers the tests start are not launched, nor their helpers.
static bool OursByPid(Window w)
{
    std::vector<long> property = LongProperty(Dpy(), w, "_NET_WM_PID");
    if (property.size() != 1)
        return false;
    pid_t pid = (pid_t)property[0];
    if (pid == getpid())
        return true;
    // Climbs from the window's process through its parents until one is a launched pid. It ends at
    // pid 1 or 0, and after 32 steps at the latest.
    for (int depth = 0; pid > 1 && depth < 32; pid = ParentOf(pid), ++depth)
        for (pid_t launched : Launched())
            if (pid == launched)
                return true;
    return false;
}

static bool HasWmState(Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    Display *d = Dpy();
    // The property's content doesn't matter here: the server reports the type as None when the
    // window has no such property, and that alone decides the result.
    XGetWindowProperty(d, w, XInternAtom(d, "WM_STATE", False), 0, 2, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data)
        XFree(data);
    return type != None;
}

// The client window of a top-level window, as ICCCM defines it: the one
// under it (or itself) that carries WM_STATE, found breadth first; with
// no manager, or none yet, the top-level window itself.
static Window ClientOf(Window top)
{
    // Each round looks at one whole depth of the tree before going deeper, so the WM_STATE nearest
    // the top wins over one further down.
    std::vector<Window> level = {top};
    while (!level.empty()) {
        std::vector<Window> next;
        for (Window w : level) {
            if (HasWmState(w))
                return w;
            Window root, parent, *children = nullptr;
            unsigned int n = 0;
            if (XQueryTree(Dpy(), w, &root, &parent, &children, &n) && children) {
                next.insert(next.end(), children, children + n);
                XFree(children);
            }
        }
        level.swap(next);
    }
    return top;
}

std::vector<unsigned long> FindWindows(const std::string &title)
{
    std::vector<unsigned long> out;
    Display *d = Dpy();
    if (!d)
        return out;
    XSync(d, False);
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n))
        return out;
    for (unsigned int i = 0; i < n; ++i) {
        Window client = ClientOf(children[i]);
        XWindowAttributes attributes;
        // IsViewable asks that the ancestors be mapped too, so a client inside an unmapped frame
        // is left out. The cheap attribute query comes first and also drops windows that have just
        // been destroyed.
        if (XGetWindowAttributes(d, client, &attributes) && attributes.map_state == IsViewable &&
            Title(client) == title && OursByPid(client))
            out.push_back(client);
    }
    if (children)
        XFree(children);
    return out;
}

bool WaitUntil(double seconds, const std::function<bool()> &condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so it runs at least once even with zero seconds,
    // and once more after the last sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

unsigned long WaitForWindow(const std::string &title, double seconds)
{
    unsigned long found = 0;
    WaitUntil(seconds, [&] {
        std::vector<unsigned long> w = FindWindows(title);
        if (w.empty())
            return false;
        // XQueryTree lists children from the bottom of the stack up, so among several matches this
        // is the lowest one.
        found = w.front();
        return true;
    });
    return found;
}

bool WaitForNoWindow(const std::string &title, double seconds)
{
    // A window that is merely unmapped counts as gone, since FindWindows lists viewable ones only.
    return WaitUntil(seconds, [&] { return FindWindows(title).empty(); });
}

ScreenRect WindowRect(unsigned long window)
{
    Display *d = Dpy();
    XWindowAttributes a;
    ScreenRect r = {0, 0, 0, 0};
    if (!XGetWindowAttributes(d, window, &a))
        return r;
    Window child;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which may be a manager's frame, so
    // the window's own origin is translated to root coordinates instead.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

unsigned long LargestChild(Display *d, unsigned long window)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    unsigned long best = 0;
    // Starting below zero lets the first readable child win whatever its size. On equal areas the
    // earlier, lower one stays.
    long bestArea = -1;
    if (XQueryTree(d, window, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && (long)a.width * a.height > bestArea) {
                bestArea = (long)a.width * a.height;
                best = children[i];
            }
        }
        if (children)
            XFree(children);
    }
    return best;
}

ScreenRect ClientRect(unsigned long window)
{
    unsigned long child = LargestChild(Dpy(), window);
    return WindowRect(child ? child : window);
}

std::vector<Popup> MenuPopups(int belowY) { return MenuPopups(Dpy(), belowY); }

std::vector<Popup> MenuPopups(Display *d, int belowY)
{
    std::vector<Popup> found;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    XSync(d, False);
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return found;
    for (unsigned i = 0; i < n; i++) {
        XWindowAttributes a;
        // Children of the root have root coordinates already. With `belowY` 60, a popup at y 30
        // and 200 high ends at 230 and is kept, while one 25 high ends at 55 and is not.
        if (XGetWindowAttributes(d, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
            a.y + a.height > belowY)
            found.push_back({children[i], {a.x, a.y, a.width, a.height}});
    }
    if (children)
        XFree(children);
    return found;
}

Picture Grab(const ScreenRect &rect)
{
    Picture p;
    Display *d = Dpy();
    // A rectangle that reaches off the screen is an X error and yields no image; the caller then
    // gets a picture of size 0 by 0.
    XImage *image = XGetImage(d, DefaultRootWindow(d), rect.x, rect.y, rect.width, rect.height, AllPlanes,
                              ZPixmap);
    if (!image)
        return p;
    p.width = rect.width;
    p.height = rect.height;
    p.pixels.resize((size_t)rect.width * rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x336699
            // becomes 51, 102, 153.
            unsigned long v = XGetPixel(image, x, y);
            p.pixels[(size_t)y * rect.width + x] = {(int)((v >> 16) & 255), (int)((v >> 8) & 255),
                                                    (int)(v & 255)};
        }
    XDestroyImage(image);
    return p;
}

// A WM_PROTOCOLS message to `window`, as a window manager sends one.
static void SendProtocol(Display *d, unsigned long window, const char *protocol, long data1, long data2)
{
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, protocol, False);
    e.xclient.data.l[1] = data1;
    e.xclient.data.l[2] = data2;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever that client has selected.
    XSendEvent(d, window, False, NoEventMask, &e);
}

void SendCloseRequest(Display *d, unsigned long window)
{
    SendProtocol(d, window, "WM_DELETE_WINDOW", CurrentTime, 0);
    XSync(d, False);
}

void RequestClose(unsigned long window) { SendCloseRequest(Dpy(), window); }

// A connection of its own with the damage extension, its first event in
// *event; null without either.
static Display *OpenWithDamage(int *event)
{
    Display *d = XOpenDisplay(nullptr);
    int error = 0;
    // On success this fills in the extension's first event number, which callers add to
    // XDamageNotify to recognise its events.
    if (d && !XDamageQueryExtension(d, event, &error)) {
        XCloseDisplay(d);
        return nullptr;
    }
    return d;
}

void SendPing(Display *d, unsigned long top, long stamp)
{
    // The window goes along as the last item because the client sends the message back to the
    // root, where only that item still tells whose answer it is.
    SendProtocol(d, top, "_NET_WM_PING", stamp, (long)top);
    XFlush(d);
}

// Pings `top` on `d`, which selects the root's substructure events (where
// the answer goes), and reads events until the answer, counting the
// pictures among them that `damageEvent` (0: none) reports.
static bool PingAndRead(Display *d, unsigned long top, double seconds, int damageEvent, int *pictures)
{
    static long pings = 0;
    // A fresh stamp for each ping keeps a late answer to an earlier one from being taken for this
    // one.
    const long stamp = 0x7e570000 + ++pings; // not a time a manager would send
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
    SendPing(d, top, stamp);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        while (XPending(d)) {
            XEvent r;
            XNextEvent(d, &r);
            // One update may arrive as several rectangles, with `more` set on those that have
            // another to follow. Three events with 1, 1, 0 count as one picture.
            if (damageEvent && r.type == damageEvent + XDamageNotify && !((XDamageNotifyEvent *)&r)->more)
                ++*pictures;
            if (r.type == ClientMessage && r.xclient.message_type == protocols && (Atom)r.xclient.data.l[0] == ping &&
                r.xclient.data.l[1] == stamp && (unsigned long)r.xclient.data.l[2] == top)
                return true;
        }
        // The clock is looked at only once the queue is empty, so an answer that has already
        // arrived is still found after the deadline.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool PingAnswered(unsigned long top, double seconds)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    // Must come before the ping: the answer is sent to the root window and reaches only clients
    // that have selected for it by then.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    int none = 0;
    bool answered = PingAndRead(d, top, seconds, 0, &none);
    XCloseDisplay(d);
    return answered;
}

int PicturesBetweenPings(unsigned long top, unsigned long window, double seconds)
{
    int event = 0;
    Display *d = OpenWithDamage(&event);
    if (!d)
        return -1;
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // Created before the first ping, so that drawing is reported from there on. What arrives up to
    // the second answer goes into `before` and is thrown away.
    Damage damage = XDamageCreate(d, window, XDamageReportRawRectangles);
    int before = 0, pictures = 0;
    // Twice before: a tick that fell due before what the first answer
    // follows is drawn as soon as that answer is sent, before the second
    // ping comes.
    bool answered = PingAndRead(d, top, 10, event, &before) && PingAndRead(d, top, 10, event, &before);
    if (answered) {
        // Nothing is read during the sleep. The damage events wait in the connection, and the last
        // ping counts them on the way to its answer.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        answered = PingAndRead(d, top, 10, event, &pictures);
    }
    XDamageDestroy(d, damage);
    XCloseDisplay(d);
    return answered ? pictures : -1;
}

bool Xdo(const std::string &args)
{
    std::vector<std::string> argv = {"xdotool"};
    std::istringstream words(args);
    for (std::string word; words >> word;)
        argv.push_back(word);
    // The words go to xdotool as separate arguments, and an exit status of 0 is success.
    return RunProgram(argv).status == 0;
}

bool Focus(unsigned long window)
{
    Display *d = Dpy();
    XRaiseWindow(d, window);
    // xdotool works on another connection, so the raise has to be processed by the server before
    // it starts.
    XSync(d, False);
    return Xdo("windowfocus --sync " + std::to_string(window));
}

bool Key(const std::string &keys) { return Xdo("key --delay 30 " + keys); }

int PicturesDrawn(unsigned long window, double seconds, int enough)
{
    int event = 0;
    Display *d = OpenWithDamage(&event);
    if (!d)
        return -1;
    Damage damage = XDamageCreate(d, window, XDamageReportRawRectangles);
    // A composited window reports all of itself once at the start.
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Empties the queue of that first report and of drawing during the tenth of a second, so that
    // counting starts from nothing.
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
    }
    int pictures = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // `enough` is checked between passes, and a pass reads all that is queued, so the result can
    // exceed it: with `enough` 2 and three pictures waiting, it is 3.
    while (std::chrono::steady_clock::now() < end && (!enough || pictures < enough)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == event + XDamageNotify && !((XDamageNotifyEvent *)&e)->more)
                pictures++;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDamageDestroy(d, damage);
    XCloseDisplay(d);
    return pictures;
}
