// Keys read while a menu closes after its window vanished. FLTK's popup
// loop, still running until it sees the Escape it was handed, would take
// them as its own; they were typed once the popup had gone, so they wait
// here and go back to the front of the queue when the menu has closed,
// to reach the window with the focus as if just typed.
#include "platform/x11/x11_internal.h"

#include <FL/Fl.H>
#include <FL/x.H>

int HoldKeyEvent()
{
    if (!fl_xevent || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease))
        return 0;
    X11().keys.held.push_back(*fl_xevent);
    return 1;
}

void PutBackHeldKeys()
{
    // Each goes to the front: the last first, so that they are read in order.
    std::vector<XEvent> &held = X11().keys.held;
    for (auto e = held.rbegin(); e != held.rend(); ++e)
        XPutBackEvent(fl_display, &*e);
    held.clear();
}
