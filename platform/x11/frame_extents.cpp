// The frame a window manager puts round a top-level window. The size given
// to CreateWindowEx is the outer size, frame, caption and menu bar
// included, as on the original platform; the FLTK window gets the rest.
#include "platform/x11/x11_internal.h"

#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <chrono>
#include <poll.h>

namespace {

// How long a manager that says it answers frame-extent requests is given.
const int answerMs = 300;

int ReadExtents(Display *d, Window xid, FrameExtents *e)
{
    std::vector<long> v = WindowLongs(d, xid, Atoms().netFrameExtents, XA_CARDINAL, 4);
    if (v.size() != 4)
        return 0;
    // Bad values from a manager are no frame at all.
    for (long side : v)
        if (side < 0 || side >= 1000)
            return 0;
    *e = FrameExtents{(int)v[0], (int)v[1], (int)v[2], (int)v[3]};
    return 1;
}

int Supported(Atom feature)
{
    Window root = RootWindow(fl_display, fl_screen);
    return HasAtom(WindowLongs(fl_display, root, Atoms().netSupported, XA_ATOM, 4096), feature);
}

int SameExtents(const FrameExtents &a, const FrameExtents &b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

struct Framed {
    Window xid;          // whose _NET_FRAME_EXTENTS changed
    WindowRecord *found; // the watched window it is, if any
};

// Finds the watched window of that X window; watches of windows going
// away end on the way.
int FindFramed(WindowRecord *r, void *data)
{
    Framed *framed = static_cast<Framed *>(data);
    if (!r->frameWatch.watching)
        return 1;
    if (!r->native || r->destroying) {
        r->frameWatch.watching = 0;
        return 1;
    }
    if (!r->native->shown() || fl_xid(r->native) != framed->xid)
        return 1;
    framed->found = r;
    return 0;
}

// Once the manager has framed the window, a frame other than the one
// assumed is made up for, if nobody has resized the window since.
int FrameExtentsChanged(void *event, void *)
{
    XEvent *e = static_cast<XEvent *>(event);
    if (e->type != PropertyNotify || e->xproperty.atom != Atoms().netFrameExtents)
        return 0;
    Framed framed = {e->xproperty.window, nullptr};
    ForEachWindow(FindFramed, &framed);
    WindowRecord *r = framed.found;
    if (!r)
        return 0;
    FrameExtents now;
    const FrameWatch w = r->frameWatch;
    r->frameWatch.watching = 0;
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
    if (!fl_display || !WindowManagerPresent() || !Supported(Atoms().netRequestFrameExtents))
        return none;
    // A connection of its own, so that FLTK's queue never sees the stand-in.
    Display *d = OpenSideConnection();
    if (!d)
        return none;
    Window root = RootWindow(d, fl_screen);
    XSetWindowAttributes attributes = {};
    attributes.event_mask = PropertyChangeMask;
    Window probe = XCreateWindow(d, root, 0, 0, 100, 100, 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWEventMask, &attributes);
    AskTheManager(d, probe, Atoms().netRequestFrameExtents);
    XFlush(d);

    FrameExtents found = none;
    Atom extents = Atoms().netFrameExtents;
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
    if (!X11().desktop.watchingFrames) {
        Fl::add_system_handler(FrameExtentsChanged, nullptr);
        X11().desktop.watchingFrames = 1;
    }
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native)
        return;
    r->frameWatch = FrameWatch{1,
                               outerW,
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

int KnownFrameExtents(const WindowRecord *r, FrameExtents *e)
{
    if (WindowFrameExtents(r->native, e))
        return 1;
    if (!r->frameWatch.watching)
        return 0;
    *e = r->frameWatch.assumed;
    return 1;
}

BOOL GetWindowRect(HWND window, RECT *rect)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native || !rect)
        return FALSE;
    Fl_Window *w = r->native;
    FrameExtents e;
    KnownFrameExtents(r, &e);
    rect->left = w->x() - e.left;
    rect->top = w->y() - e.top;
    rect->right = w->x() + w->w() + e.right;
    rect->bottom = w->y() + w->h() + e.bottom;
    return TRUE;
}
