// FLTK 1.3's internals, each for a need its public interface does not meet.
#include "platform/fltk/fltk_internals.h"

#include "platform/layer_state.h"

// Fl_X (FLTK's record of a shown window's X window) and fl_message_window
// are declared only with FL_INTERNALS.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <dlfcn.h>

// Exported by FLTK but declared in none of its headers: the text drawing
// FLTK binds to a window, and which selections it owns.
void fl_destroy_xft_draw(Window id);
extern char fl_i_own_selection[2];

// FLTK's own test, which also decides how it reads _NET_WM_STATE: the
// layer maximises through the manager exactly when FLTK expects one.
int FltkSeesEwmh() { return Fl_X::ewmh_supported(); }

// The GL client area needs a visual other than FLTK's default, and 1.3
// has no public way to give a window one.
void FltkMakeWindowIn(Fl_Window *window, void *visualInfo, unsigned long colormap)
{
    Fl_X::make_xid(window, static_cast<XVisualInfo *>(visualInfo), (Colormap)colormap);
}

// Windows other clients destroy: FLTK's list is the only record of the X
// windows it goes on drawing into (menus, tooltips, back buffers).
int ForEachFltkXWindow(int (*visit)(Fl_Window *window, unsigned long xid, unsigned long backBuffer, void *data),
                       void *data)
{
    for (Fl_X *x = Fl_X::first; x; x = x->next)
        if (!visit(x->w, x->xid, x->other_xid, data))
            return 0;
    return 1;
}

// Hiding a window whose X window is gone would leave FLTK's text drawing
// bound to its back buffer, and every later text drawn there fails.
void FltkDropTextDrawing(Fl_Window *window)
{
    Fl_X *x = Fl_X::i(window);
    if (x && x->other_xid)
        fl_destroy_xft_draw(x->other_xid);
}

// FLTK owns the selections through a hidden window that it never makes
// again: destroyed by another client, nothing could be copied after.
unsigned long FltkSelectionWindow() { return fl_message_window; }

void SetFltkSelectionWindow(unsigned long xid) { fl_message_window = xid; }

int FltkOwnsSelection(int which) { return which >= 0 && which < 2 && fl_i_own_selection[which]; }

// FLTK 1.3 maps every top-level window as it makes its X window, and has
// no way to make one without. A window of ours may be made before it is
// shown (the owner of a box shown during its creation); while it is, its
// map request is held back here, ahead of Xlib's.
extern "C" int XMapWindow(Display *display, Window xid)
{
    Fl_Window *held = Layer().fltk.mapHeldBack;
    Fl_X *x = held ? Fl_X::i(held) : nullptr;
    if (x && x->xid == xid)
        return 1;
    typedef int (*MapWindow)(Display *, Window);
    MapWindow map = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "XMapWindow"));
    return map ? map(display, xid) : 0;
}

void FltkMakeWindowUnmapped(Fl_Window *window)
{
    if (window->shown() || window->parent())
        return;
    Layer().fltk.mapHeldBack = window;
    window->show();
    Layer().fltk.mapHeldBack = nullptr;
    window->clear_visible(); // until the server maps it
}
