// The time focus changes carry. ICCCM asks for the time of the event that
// caused the change, never CurrentTime: the server then orders our change
// and the window manager's by the events behind them, and a change of the
// manager's for a later event is not undone by ours arriving after it.
#include "platform/x11/x11_internal.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <X11/Xatom.h>

namespace {

// Keys and buttons are what a user opens and closes windows with.
int NoteUserTime(void *event, void *)
{
    const XEvent *e = static_cast<const XEvent *>(event);
    switch (e->type) {
    case KeyPress:
    case KeyRelease:
        if (!e->xkey.send_event)
            X11().desktop.userTime = e->xkey.time;
        break;
    case ButtonPress:
    case ButtonRelease:
        if (!e->xbutton.send_event)
            X11().desktop.userTime = e->xbutton.time;
        break;
    }
    return 0;
}

int IsPropertyNotifyOf(Display *, XEvent *e, XPointer window)
{
    return e->type == PropertyNotify && e->xproperty.window == (Window)window;
}

} // namespace

// The server's time now: a property change on a window of our own is
// stamped with it (nothing is written, as zero bytes are appended).
Time ServerTimeNow()
{
    XSetWindowAttributes attributes = {};
    attributes.event_mask = PropertyChangeMask;
    Window w = XCreateWindow(fl_display, RootWindow(fl_display, fl_screen), -1, -1, 1, 1, 0, 0, InputOnly,
                             CopyFromParent, CWEventMask, &attributes);
    XChangeProperty(fl_display, w, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e;
    XIfEvent(fl_display, &e, IsPropertyNotifyOf, (XPointer)w);
    XDestroyWindow(fl_display, w);
    return e.xproperty.time;
}

void InstallUserTimeWatch() { Fl::add_system_handler(NoteUserTime, nullptr); }

Time UserEventTime() { return X11().desktop.userTime ? X11().desktop.userTime : ServerTimeNow(); }
