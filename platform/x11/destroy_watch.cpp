// Watches the X windows of ours for what other clients do to them. FLTK's
// own answer to a destroyed window is to make it again, while it still
// holds the old window's buffers; here the window is let go instead, its
// leftovers' errors are expected, and the program hears of the loss as of
// an ordinary close.
#include "platform/x11/x11_internal.h"

#include "platform/dialog/dialog.h"
#include "platform/fltk/fltk_internals.h"
#include "platform/menu/menu.h"
#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <set>

namespace {

// FLTK asks for the structure events of top-level windows only; those of
// the children (the GL client area) come through their parent.
void WatchChildren(Window top)
{
    if (X11().watch.watched.count(top))
        return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(fl_display, top, &attributes))
        return;
    XSelectInput(fl_display, top, attributes.your_event_mask | SubstructureNotifyMask);
    X11().watch.watched.insert(top);
}

int Inside(Fl_Window *w, Fl_Window *top)
{
    for (; w; w = w->window())
        if (w == top)
            return 1;
    return 0;
}

int ExpectErrorsInside(Fl_Window *w, unsigned long xid, unsigned long backBuffer, void *gone)
{
    if (Inside(w, static_cast<Fl_Window *>(gone))) {
        ExpectErrorsOn(xid);
        ExpectErrorsOn(backBuffer);
    }
    return 1;
}

// The window and everything FLTK made for it and inside it went together.
void ExpectErrorsOnWindow(Fl_Window *gone) { ForEachFltkXWindow(ExpectErrorsInside, gone); }

// FLTK lets go of what it holds for the window: back buffer, text drawing,
// region, its record of the X window.
void LetGo(Fl_Window *gone)
{
    FltkDropTextDrawing(gone);
    gone->hide();
}

void Vanished(Fl_Window *gone, unsigned long lastSerialBefore)
{
    ExpectErrorsOnWindow(gone);
    BeginTidyingUp(lastSerialBefore + 1);
    WindowRecord *r = FindRecordOfNative(gone);
    if (!r) {
        // A menu or tooltip of FLTK's own: FLTK's answer (making it again)
        // stands, but an open menu closes.
        if (gone->menu_window())
            CloseMenuOfVanishedWindow();
        return;
    }
    HWND handle = r->handle;
    if (r->client == gone) {
        // The drawing area: the program goes on drawing into the stand-in
        // its context keeps, so that nothing shows until it ends.
        LetGo(gone);
        EndTidyingUp();
        return;
    }
    if (r->ownsNative) {
        // A window of CreateWindowEx: WM_DESTROY and the rest, as DestroyWindow.
        DestroyWindow(handle);
        EndTidyingUp();
        return;
    }
    LetGo(gone);
    EndTidyingUp();
    // Message boxes it owns go with it, as with the system's own windows.
    struct Owned {
        static int End(WindowRecord *w, void *owner)
        {
            if (w->owner == (HWND)owner)
                EndVanishedDialog(w->handle);
            return 1;
        }
    };
    ForEachWindow(Owned::End, handle);
    EndVanishedDialog(handle);
}

// Unmapped by someone else while its modal loop runs: a modal window that
// can not be seen would keep the input, so it is shown again.
void Unmapped(Window w)
{
    Fl_Window *win = fl_find(w);
    if (!win || win->parent() || !win->modal() || !win->shown())
        return;
    WindowRecord *r = FindRecordOfNative(win);
    if (!r || r->destroying || ShownIconic(w))
        return;
    X11().watch.remapped.insert(w);
    XMapRaised(fl_display, w);
}

void Mapped(Window w)
{
    Fl_Window *win = fl_find(w);
    if (win && !win->parent())
        WatchChildren(w);
    // A first map follows the user's event that opened the window; a map
    // after another client unmapped it follows no user event.
    int opening = X11().watch.opening.erase(w) != 0, remapped = X11().watch.remapped.erase(w) != 0;
    if ((opening || remapped) && win && win->modal())
        GiveInputFocus(win, opening ? UserEventTime() : ServerTimeNow());
}

// Structure events of a window's children reach us only because we asked
// through the parent: FLTK never hears of them.
int OfChild(const XEvent &e)
{
    switch (e.type) {
    case CreateNotify:
        return 1;
    case DestroyNotify:
        return e.xdestroywindow.event != e.xdestroywindow.window;
    case UnmapNotify:
        return e.xunmap.event != e.xunmap.window;
    case MapNotify:
        return e.xmap.event != e.xmap.window;
    case ReparentNotify:
        return e.xreparent.event != e.xreparent.window;
    case ConfigureNotify:
        return e.xconfigure.event != e.xconfigure.window;
    case GravityNotify:
        return e.xgravity.event != e.xgravity.window;
    case CirculateNotify:
        return e.xcirculate.event != e.xcirculate.window;
    default:
        return 0;
    }
}

// FLTK owns the selections through a hidden window of its own; without it
// nothing could be copied for the rest of the run.
void WatchSelectionWindow()
{
    if (FltkSelectionWindow())
        XSelectInput(fl_display, FltkSelectionWindow(), StructureNotifyMask);
}

void RemakeSelectionWindow()
{
    ExpectErrorsOn(FltkSelectionWindow());
    SetFltkSelectionWindow(XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), 0, 0, 1, 1, 0, 0, 0));
    WatchSelectionWindow();
    // What the old window owned went with it: owned again, on the new one.
    Atom selections[2] = {XA_PRIMARY, Atoms().clipboard};
    for (int i = 0; i < 2; i++)
        if (FltkOwnsSelection(i))
            XSetSelectionOwner(fl_display, selections[i], FltkSelectionWindow(), CurrentTime);
}

int OnStructureEvent(void *event, void *)
{
    const XEvent &e = *static_cast<XEvent *>(event);
    switch (e.type) {
    case DestroyNotify: {
        Window w = e.xdestroywindow.window;
        if (w == FltkSelectionWindow() && w) {
            RemakeSelectionWindow();
            return 1;
        }
        X11().watch.watched.erase(w);
        X11().watch.remapped.erase(w);
        X11().watch.opening.erase(w);
        Fl_Window *gone = fl_find(w);
        if (!gone)
            return OfChild(e); // one of ours that we destroyed
        int mine = FindRecordOfNative(gone) != nullptr;
        Vanished(gone, e.xany.serial);
        return mine || OfChild(e);
    }
    case UnmapNotify:
        if (!OfChild(e))
            Unmapped(e.xunmap.window);
        break;
    case MapNotify:
        if (!OfChild(e))
            Mapped(e.xmap.window);
        break;
    }
    return OfChild(e);
}

} // namespace

void FocusOnceMapped(Fl_Window *window)
{
    if (!window || !window->shown() || window->parent())
        return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(fl_display, fl_xid(window), &attributes) && attributes.map_state != IsViewable)
        X11().watch.opening.insert(fl_xid(window));
}

void InstallDestroyWatch()
{
    Fl::add_system_handler(OnStructureEvent, nullptr);
    WatchSelectionWindow();
}
