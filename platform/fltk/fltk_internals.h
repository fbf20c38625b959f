// The FLTK 1.3 internals the layer relies on, behind functions of ours, all
// in this folder: fltk_internals.cpp is the one file that defines
// FL_INTERNALS or names FLTK's undeclared symbols, and it says why each is
// needed; menu_fltk.cpp holds what the menus copy of FLTK's layout and the
// writes of Fl::e_* (public, though FLTK calls them private) that play keys
// and pointer motion into FLTK's own menu loop.
#ifndef PLATFORM_FLTK_FLTK_INTERNALS_H
#define PLATFORM_FLTK_FLTK_INTERNALS_H

#include <string>

class Fl_Menu_Bar;
class Fl_Window;

// --- fltk_internals.cpp ---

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

// --- FLTK's menu layout and event state (menu_fltk.cpp) ---

// Width of the check column FLTK gives toggle items, for a row `h` high.
int CheckColumn(int h);
// What a popup row grows by on this desktop, as FLTK does not scale the
// room round its text.
int PopupRowGrowth();
// Where the `index`th title of `bar` lies, as FLTK places the title it opens.
void TitleSpan(const Fl_Menu_Bar *bar, int index, int *left, int *width);
// The title of `bar` under x, measured as FLTK lays the bar out; -1 for none.
int TitleAt(const Fl_Menu_Bar *bar, int x);
// Where the rows of the open popup's `count` lie on the screen.
struct PopupRowSpan {
    Fl_Window *popup;   // FLTK's window of the popup
    int top, rowHeight; // the first row's top, and each row's height
};
int FindPopupRows(int count, PopupRowSpan *span);
// Moves FLTK's pointer to a point of the screen, as the pointer's motion
// would, for the grab (the menu); 0 when there is none.
int PointFltkAt(int xRoot, int yRoot);
// Hands FLTK a key as if typed now (to the grab: the menu, or the frame).
void TypeKey(int key, const std::string &text);
// The key being handled reaches FLTK as Escape: its popup closes with
// nothing picked.
void HandFltkEscape();

#endif
