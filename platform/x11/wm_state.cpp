// The window manager's state of our windows: WM_STATE and _NET_WM_STATE,
// read and written here alone. Most managers unmap a minimised window,
// which FL_HIDE reports; others (mutter) keep it mapped and say so only in
// its properties: WM_STATE Iconic, _NET_WM_STATE_HIDDEN.
#include "platform/x11/x11_internal.h"

#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

namespace {

std::vector<long> NetWmState(Window xid) { return WindowLongs(fl_display, xid, Atoms().netWmState, XA_ATOM, 64); }

struct Changed {
    Window xid;
};

int Viewable(Window xid)
{
    XWindowAttributes a;
    return XGetWindowAttributes(fl_display, xid, &a) && a.map_state == IsViewable;
}

// A top-level window of CreateWindowEx whose manager state changed: its
// client size is 0 x 0 while minimised, and the size messages say so.
int Follow(WindowRecord *r, void *data)
{
    const Window xid = static_cast<Changed *>(data)->xid;
    if (!r->ownsNative || r->destroying || !r->native || !r->native->shown() || fl_xid(r->native) != xid)
        return 1;
    if (ShownIconic(xid)) {
        if (!r->minimized) {
            r->minimized = 1;
            NotifyClientSize(r->handle);
        }
    } else if (r->minimized && Viewable(xid)) {
        r->minimized = 0;
        NotifyClientSize(r->handle);
    }
    return 0;
}

int StateChanged(void *event, void *)
{
    const XEvent *e = static_cast<XEvent *>(event);
    if (e->type != PropertyNotify || (e->xproperty.atom != Atoms().wmState && e->xproperty.atom != Atoms().netWmState))
        return 0;
    Changed changed = {e->xproperty.window};
    ForEachWindow(Follow, &changed);
    return 0; // FLTK reads _NET_WM_STATE too
}

} // namespace

int ShownIconic(Window xid)
{
    std::vector<long> state = WindowLongs(fl_display, xid, Atoms().wmState, Atoms().wmState, 2);
    if (!state.empty() && state[0] == IconicState)
        return 1;
    return HasNetWmState(xid, Atoms().netWmStateHidden);
}

int ShownMaximized(Window xid)
{
    std::vector<long> state = NetWmState(xid);
    return HasAtom(state, Atoms().netWmStateMaximizedVert) && HasAtom(state, Atoms().netWmStateMaximizedHorz);
}

int HasNetWmState(Window xid, Atom state) { return HasAtom(NetWmState(xid), state); }

void SetNetWmState(Window xid, int on, Atom first, Atom second)
{
    if (!WindowManagerPresent()) {
        std::vector<long> state = NetWmState(xid);
        std::vector<long> kept;
        for (long atom : state)
            if (on || (atom != (long)first && atom != (long)second))
                kept.push_back(atom);
        for (Atom atom : {first, second})
            if (on && atom != None && !HasAtom(kept, atom))
                kept.push_back((long)atom);
        if (kept != state)
            XChangeProperty(fl_display, xid, Atoms().netWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(kept.data()), (int)kept.size());
        return;
    }
    // Added or removed, from an application.
    AskTheManager(fl_display, xid, Atoms().netWmState, on ? 1 : 0, (long)first, (long)second, 1);
}

void AskTheManager(Display *d, Window w, Atom request, long l0, long l1, long l2, long l3)
{
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    XSendEvent(d, RootWindow(d, fl_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void AskMaximized(Window xid, int on)
{
    SetNetWmState(xid, on, Atoms().netWmStateMaximizedVert, Atoms().netWmStateMaximizedHorz);
}

void InstallIconicWatch() { Fl::add_system_handler(StateChanged, nullptr); }
