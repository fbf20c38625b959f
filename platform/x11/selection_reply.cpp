#include "platform/x11/x11_internal.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <X11/Xatom.h>

// Runs before FLTK's own handling of the event, which reads the property
// with delete set.
static int NoteReply(void *event, void *)
{
    const XEvent *e = static_cast<const XEvent *>(event);
    if (e->type != SelectionNotify || e->xselection.property == None)
        return 0;
    PasteState &p = X11().paste;
    Atom type = WindowPropertyType(fl_display, e->xselection.requestor, e->xselection.property);
    if (!p.incr)
        p.incr = XInternAtom(fl_display, "INCR", False);
    // Sent in pieces: the pieces carry the type asked for.
    if (type == p.incr)
        type = e->xselection.target;
    p.serial = e->xselection.serial;
    p.requestor = e->xselection.requestor;
    p.property = e->xselection.property;
    p.type = type;
    return 0;
}

void WatchSelectionReplies()
{
    PasteState &p = X11().paste;
    if (p.watching)
        return;
    Fl::add_system_handler(NoteReply, nullptr);
    p.watching = 1;
}

int PasteIsLatin1()
{
    const XEvent *e = fl_xevent;
    if (!e || e->type != SelectionNotify)
        return 0;
    const PasteState &p = X11().paste;
    return p.serial == e->xselection.serial && p.requestor == e->xselection.requestor &&
           p.property == e->xselection.property && p.type == XA_STRING;
}
