// Windows whose close box must not work (a box with no cancel answer).
#ifndef PLATFORM_CLOSE_BOX_H
#define PLATFORM_CLOSE_BOX_H

class Fl_Window;

// Asks the window manager, through the Motif hints, to offer moving only: no
// close box, no Alt+F4 close. Call once the window is shown. The window's
// own handling must still ignore a close request, as some managers send one.
void RemoveCloseBox(Fl_Window *window);

#endif
