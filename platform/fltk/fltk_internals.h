// The FLTK 1.3 internals the layer relies on, behind functions of ours:
// fltk_internals.cpp is the one file that defines FL_INTERNALS or names
// FLTK's undeclared symbols, and it says why each is needed. The other
// use of FLTK's insides is menu.cpp's, which sets Fl::e_* (public, though
// FLTK calls them private) to play keys and clicks into FLTK's own menu
// loop; it is left there, with the menu's keys.
#ifndef PLATFORM_FLTK_FLTK_INTERNALS_H
#define PLATFORM_FLTK_FLTK_INTERNALS_H

class Fl_Window;

// Whether FLTK saw an EWMH window manager when it opened the display.
int FltkSeesEwmh();

// Makes the X window of `window` (not shown yet, its parent shown) in the
// given visual (an XVisualInfo) and colormap, as show() would in FLTK's.
void FltkMakeWindowIn(Fl_Window *window, void *visualInfo, unsigned long colormap);

// Makes the X window of the top-level `window` (not shown yet) as show()
// does, and leaves it unmapped: a later show() maps it.
void FltkMakeWindowUnmapped(Fl_Window *window);

// Calls `visit` for every X window FLTK holds: the FLTK window, its X
// window and its back buffer (0 for none). Stops when `visit` returns 0;
// returns 0 then, else 1.
int ForEachFltkXWindow(int (*visit)(Fl_Window *window, unsigned long xid, unsigned long backBuffer, void *data),
                       void *data);

// FLTK drops its text drawing of the window's back buffer, bound to an X
// window that is gone.
void FltkDropTextDrawing(Fl_Window *window);

// The hidden window through which FLTK owns the selections; 0 for none.
unsigned long FltkSelectionWindow();
// Gives FLTK a new one (the old one was destroyed).
void SetFltkSelectionWindow(unsigned long xid);
// Whether FLTK owns the primary selection (0) or the clipboard (1).
int FltkOwnsSelection(int which);

#endif
