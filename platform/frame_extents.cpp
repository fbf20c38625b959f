// The frame a window manager puts round a top-level window. The size given
// to CreateWindowEx is the outer size, frame, caption and menu bar
// included, as on the original platform; the FLTK window gets the rest.
#include "platform/window_record.h"
#include "platform/x_properties.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>
#undef CursorShape // X.h's constant hides the function of internal.h

#include <chrono>
#include <map>
#include <poll.h>

namespace {

// How long a manager that says it answers frame-extent requests is given.
const int answerMs = 300;

struct Watched {
    int outerW, outerH;      // what CreateWindowEx was asked for
    FrameExtents assumed;    // the frame the FLTK window was sized for
    int innerW, innerH;      // the size it was given
    int placed;              // a position was asked for,
    int frameX, frameY;      // this one, the frame's
};
std::map<HWND, Watched> watched;

Atom Intern(Display *d, const char *name) { return XInternAtom(d, name, False); }

int ReadExtents(Display *d, Window xid, FrameExtents *e)
{
    std::vector<long> v = WindowLongs(d, xid, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (v.size() != 4)
        return 0;
    // Bad values from a manager are no frame at all.
    for (long side : v)
        if (side < 0 || side >= 1000)
            return 0;
    *e = FrameExtents{(int)v[0], (int)v[1], (int)v[2], (int)v[3]};
    return 1;
}

int Supported(const char *name)
{
    Window root = RootWindow(fl_display, fl_screen);
    return HasAtom(WindowLongs(fl_display, root, "_NET_SUPPORTED", XA_ATOM, 4096), Intern(fl_display, name));
}

int SameExtents(const FrameExtents &a, const FrameExtents &b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// Once the manager has framed the window, a frame other than the one
// assumed is made up for, if nobody has resized the window since.
int FrameExtentsChanged(void *event, void *)
{
    XEvent *e = static_cast<XEvent *>(event);
    if (e->type != PropertyNotify || watched.empty() ||
        e->xproperty.atom != Intern(fl_display, "_NET_FRAME_EXTENTS"))
        return 0;
    for (auto it = watched.begin(); it != watched.end();) {
        WindowRecord *r = FindWindowRecord(it->first);
        if (!r || !r->native || r->destroying) {
            it = watched.erase(it);
            continue;
        }
        if (!r->native->shown() || fl_xid(r->native) != e->xproperty.window) {
            ++it;
            continue;
        }
        FrameExtents now;
        const Watched w = it->second;
        watched.erase(it);
        if (!ReadExtents(fl_display, e->xproperty.window, &now) || SameExtents(now, w.assumed) || r->maximized ||
            r->native->w() != w.innerW || r->native->h() != w.innerH)
            return 0;
        int iw, ih;
        InnerSizeOfOuter(now, w.outerW, w.outerH, &iw, &ih);
        // The frame stays where it was asked for, unless the window was moved.
        if (w.placed && r->native->x() == w.frameX + w.assumed.left && r->native->y() == w.frameY + w.assumed.top)
            r->native->resize(w.frameX + now.left, w.frameY + now.top, iw, ih);
        else
            r->native->size(iw, ih);
        return 0;
    }
    return 0;
}

} // namespace

void InnerSizeOfOuter(const FrameExtents &e, int outerW, int outerH, int *width, int *height)
{
    *width = outerW - e.left - e.right;
    *height = outerH - e.top - e.bottom;
    // A frame larger than the window asked for leaves a small window, not none.
    if (*width < 1)
        *width = 1;
    if (*height < 1)
        *height = 1;
}

FrameExtents ExpectedFrameExtents()
{
    FrameExtents none = {0, 0, 0, 0};
    if (!fl_display || !WindowManagerPresent() || !Supported("_NET_REQUEST_FRAME_EXTENTS"))
        return none;
    // A connection of its own, so that FLTK's queue never sees the stand-in.
    Display *d = XOpenDisplay(DisplayString(fl_display));
    if (!d)
        return none;
    Window root = RootWindow(d, fl_screen);
    XSetWindowAttributes attributes = {};
    attributes.event_mask = PropertyChangeMask;
    Window probe = XCreateWindow(d, root, 0, 0, 100, 100, 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWEventMask, &attributes);
    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = Intern(d, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(d);

    FrameExtents found = none;
    Atom extents = Intern(d, "_NET_FRAME_EXTENTS");
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerMs);
    for (;;) {
        int answered = 0;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == PropertyNotify && e.xproperty.window == probe && e.xproperty.atom == extents)
                answered = 1;
        }
        if (answered) {
            ReadExtents(d, probe, &found);
            break;
        }
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                       .count();
        if (left <= 0)
            break; // a manager that ignores the request: no frame assumed
        pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, left);
    }
    XDestroyWindow(d, probe);
    XCloseDisplay(d);
    return found;
}

void WatchFrameExtents(HWND window, int outerW, int outerH, const FrameExtents &assumed, int placed)
{
    static int installed;
    if (!installed) {
        Fl::add_system_handler(FrameExtentsChanged, nullptr);
        installed = 1;
    }
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native)
        return;
    watched[window] = Watched{outerW,
                              outerH,
                              assumed,
                              r->native->w(),
                              r->native->h(),
                              placed,
                              r->native->x() - assumed.left,
                              r->native->y() - assumed.top};
}

int WindowFrameExtents(Fl_Window *native, FrameExtents *e)
{
    *e = FrameExtents{0, 0, 0, 0};
    if (!native || !native->shown())
        return 0;
    return ReadExtents(fl_display, fl_xid(native), e);
}

BOOL GetWindowRect(HWND window, RECT *rect)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native || !rect)
        return FALSE;
    Fl_Window *w = r->native;
    FrameExtents e;
    if (!WindowFrameExtents(w, &e)) {
        auto it = watched.find(window);
        e = it != watched.end() ? it->second.assumed : FrameExtents{0, 0, 0, 0};
    }
    rect->left = w->x() - e.left;
    rect->top = w->y() - e.top;
    rect->right = w->x() + w->w() + e.right;
    rect->bottom = w->y() + w->h() + e.bottom;
    return TRUE;
}
