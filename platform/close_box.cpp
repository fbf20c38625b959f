// Taking the close function away from a window through _MOTIF_WM_HINTS, the
// hint window managers (openbox, xfwm, kwin, mutter) read for the functions
// they offer on a window's frame and its keyboard bindings.
#include "platform/close_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

namespace {

// The Motif window-manager hints record: flags, functions, decorations,
// input mode, status.
const long motifFunctionsFlag = 1;
const long motifDecorationsFlag = 2;
const long motifMove = 4;
const long motifBorder = 2, motifTitle = 8, motifMenu = 16;

} // namespace

void RemoveCloseBox(Fl_Window *window)
{
    if (!window || !window->shown())
        return;
    Atom hints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    // Decorations stay as they were: border, title and window menu, which
    // then offers no close entry.
    long value[5] = {motifFunctionsFlag | motifDecorationsFlag, motifMove, motifBorder | motifTitle | motifMenu, 0,
                     0};
    XChangeProperty(fl_display, fl_xid(window), hints, hints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(value), 5);
    XFlush(fl_display);
}
