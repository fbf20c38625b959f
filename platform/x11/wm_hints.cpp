// What window managers, pagers and tools such as xdotool read of our
// top-level windows: the title in the legacy properties as well as the
// EWMH ones, every size of the icons, dialogs and message boxes marked as modal dialogs of their
// owner with a move and close box only, and the answer to a manager's ping.
#include "platform/x11/x11_internal.h"

#include "platform/fltk/fltk_internals.h"
#include "platform/resources/resources.h"
#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <cstring>
#include <vector>

int WindowManagerPresent()
{
    if (!fl_display)
        return 0;
    // ICCCM managers own WM_S<screen>; EWMH ones also name a check window.
    if (XGetSelectionOwner(fl_display, Atoms().wmSelection) != None)
        return 1;
    return FltkSeesEwmh();
}

void WriteWindowTitle(Fl_Window *window)
{
    if (!window || !window->shown() || window->parent())
        return;
    // FLTK writes WM_NAME as Latin-1 STRING, which garbles every non-ASCII
    // title for the tools that read it: all four say UTF-8.
    const char *title = window->label() ? window->label() : "";
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(title);
    int length = (int)std::strlen(title);
    Window xid = fl_xid(window);
    Atom utf8 = Atoms().utf8String;
    XChangeProperty(fl_display, xid, XA_WM_NAME, utf8, 8, PropModeReplace, bytes, length);
    XChangeProperty(fl_display, xid, XA_WM_ICON_NAME, utf8, 8, PropModeReplace, bytes, length);
    XChangeProperty(fl_display, xid, Atoms().netWmName, utf8, 8, PropModeReplace, bytes, length);
    XChangeProperty(fl_display, xid, Atoms().netWmIconName, utf8, 8, PropModeReplace, bytes, length);
    XFlush(fl_display);
}

void MarkAsDialogOf(Fl_Window *window, HWND owner, int closable)
{
    if (!window || !window->shown())
        return;
    Window xid = fl_xid(window);
    Atom dialogType = Atoms().netWmWindowTypeDialog;
    XChangeProperty(fl_display, xid, Atoms().netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    (unsigned char *)&dialogType, 1);
    // Motif hints, read by openbox, xfwm, kwin and mutter for the functions
    // they offer on the frame and its key bindings: move, and close unless
    // the box has no cancel answer; decorations border, title and the
    // window menu, neither minimise nor maximise.
    enum { HINT_FUNCTIONS = 1, HINT_DECORATIONS = 2, FUNCTION_MOVE = 4, FUNCTION_CLOSE = 32,
           DECORATION_BORDER = 2, DECORATION_TITLE = 8, DECORATION_MENU = 16 };
    long hints[5] = {HINT_FUNCTIONS | HINT_DECORATIONS, FUNCTION_MOVE | (closable ? FUNCTION_CLOSE : 0),
                     DECORATION_BORDER | DECORATION_TITLE | DECORATION_MENU, 0, 0};
    Atom motif = Atoms().motifWmHints;
    XChangeProperty(fl_display, xid, motif, motif, 32, PropModeReplace, (unsigned char *)hints, 5);
    // Last: a manager reads the window type again when this changes. FLTK
    // names the window it made before, which need not be the owner.
    Fl_Window *ownerNative = owner ? NativeWindow(owner) : nullptr;
    if (ownerNative && ownerNative->shown())
        XSetTransientForHint(fl_display, xid, fl_xid(ownerNative));
    if (!HasNetWmState(xid, Atoms().netWmStateModal))
        SetNetWmState(xid, 1, Atoms().netWmStateModal, None);
    AnswerPings(window);
    XFlush(fl_display);
}

// The manager's ping comes back to the root window, window and time as
// sent: the program's loop is turning.
static int Pinged(void *event, void *)
{
    XEvent *e = static_cast<XEvent *>(event);
    if (e->type != ClientMessage || e->xclient.message_type != Atoms().wmProtocols ||
        (Atom)e->xclient.data.l[0] != Atoms().netWmPing)
        return 0;
    Window root = RootWindow(fl_display, fl_screen);
    if (e->xclient.window == root)
        return 1; // our own answer, seen by nobody else's mask
    XEvent reply = *e;
    reply.xclient.window = root;
    XSendEvent(fl_display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    XFlush(fl_display);
    return 1;
}

void AnswerPings(Fl_Window *window)
{
    if (!X11().desktop.answeringPings) {
        Fl::add_system_handler(Pinged, nullptr);
        X11().desktop.answeringPings = 1;
    }
    if (!window || !window->shown() || window->parent())
        return;
    Window xid = fl_xid(window);
    Atom ping = Atoms().netWmPing;
    Atom *had = nullptr;
    int count = 0;
    if (XGetWMProtocols(fl_display, xid, &had, &count)) {
        for (int i = 0; i < count; i++)
            if (had[i] == ping) {
                XFree(had);
                return;
            }
    }
    // FLTK gives the window WM_DELETE_WINDOW alone.
    std::vector<Atom> protocols(had, had + count);
    if (had)
        XFree(had);
    protocols.push_back(ping);
    XSetWMProtocols(fl_display, xid, protocols.data(), (int)protocols.size());
}

// Task switchers and docks take the size they show, not a small picture
// blown up.
void GiveWindowIcons(Fl_Window *w, HICON smallIcon, HICON largeIcon)
{
    const int most = 16;
    const Fl_RGB_Image *images[2 * most];
    int n = 0;
    for (HICON icon : {smallIcon, largeIcon}) {
        Fl_RGB_Image *pictures[most];
        int found = IconPictures(icon, pictures, most);
        for (int i = 0; i < found; i++) {
            int known = 0;
            for (int j = 0; j < n; j++)
                known |= images[j]->w() == pictures[i]->w();
            if (!known)
                images[n++] = pictures[i];
        }
    }
    if (n)
        w->icons(images, n); // FLTK copies them
}
