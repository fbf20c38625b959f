// Whether the window manager shows a window minimised. Most managers unmap
// a minimised window, which FL_HIDE reports; others (mutter) keep it mapped
// and say so only in its properties: WM_STATE Iconic, _NET_WM_STATE_HIDDEN.
#include "platform/window_record.h"
#include "platform/x_properties.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>
#undef CursorShape // X.h's constant hides the function of internal.h

namespace {

Atom Intern(const char *name) { return XInternAtom(fl_display, name, False); }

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
    if (e->type != PropertyNotify ||
        (e->xproperty.atom != Intern("WM_STATE") && e->xproperty.atom != Intern("_NET_WM_STATE")))
        return 0;
    Changed changed = {e->xproperty.window};
    ForEachWindow(Follow, &changed);
    return 0; // FLTK reads _NET_WM_STATE too
}

} // namespace

int ShownIconic(unsigned long xid)
{
    std::vector<long> state = WindowLongs(fl_display, xid, "WM_STATE", Intern("WM_STATE"), 2);
    if (!state.empty() && state[0] == IconicState)
        return 1;
    return HasAtom(WindowLongs(fl_display, xid, "_NET_WM_STATE", XA_ATOM, 64), Intern("_NET_WM_STATE_HIDDEN"));
}

void InstallIconicWatch() { Fl::add_system_handler(StateChanged, nullptr); }
