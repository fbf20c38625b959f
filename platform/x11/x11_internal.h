// Shared between the x11/ files only, in Xlib's terms: their part of the
// layer's record and the property reader. Nothing outside x11/ includes it:
// the rest of the layer asks the desktop through x11/desktop.h.
#ifndef PLATFORM_X11_X11_INTERNAL_H
#define PLATFORM_X11_X11_INTERNAL_H

#include "platform/x11/desktop.h"

#include <X11/Xlib.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

// --- the X connection, atoms and window manager (connection.cpp,
// wm_hints.cpp, frame_extents.cpp, event_time.cpp) ---
struct DesktopState {
    DesktopAtoms atoms;   // valid once `interned`
    int interned;         // for fl_display
    int answeringPings;   // the ping handler is in FLTK's event loop
    int watchingFrames;   // the frame-extents handler is in FLTK's event loop
    Time userTime;        // of the user's newest key or button event; 0 before the first
};

// Xlib's XGetGeometry, as a pointer (driver_geometry.cpp).
using GeometryQuery = Status (*)(Display *, Drawable, Window *, int *, int *, unsigned int *, unsigned int *,
                                 unsigned int *, unsigned int *);

// --- X errors and the lost connection (x_errors.cpp) ---
struct XErrorState {
    struct Span {
        unsigned long first, last; // request serials, last ~0 while the span is open
    };
    std::set<unsigned long> vanished;  // X ids of windows destroyed under us
    std::vector<Span> spans;           // request serials issued while a vanished window's leftovers went
    std::vector<XErrorEvent> pending;  // errors nothing explains yet, waiting for the events before them
    std::set<unsigned long> reported;  // kinds of unexplained error already reported once
    int render = -1;                   // the Render extension's request code
    int settling;                      // the check that settles pending errors is in FLTK's loop
    int driverSettingUp;               // inside the GL driver's loading and set-up
    int ending;                        // the lost-connection exit has begun
    int connection = -1;               // the display's socket, once the fault handlers are in
    struct sigaction faultBefore[2];   // the SIGSEGV and SIGBUS handlers we replaced
    GeometryQuery libX11Geometry;      // behind the program's own XGetGeometry, once found
};

// --- windows other clients destroy or unmap (destroy_watch.cpp) ---
struct WatchState {
    std::set<Window> watched;  // top-level windows whose children are watched too
    std::set<Window> remapped; // modal windows mapped again, to get the focus back once they show
    std::set<Window> opening;  // modal windows shown and not yet mapped, to take the focus once they are
};

// --- selection replies, for pastes (selection_reply.cpp) ---
struct PasteState {
    int watching;          // the reply handler is in FLTK's event loop
    Atom incr;             // INCR, once interned
    unsigned long serial;  // of the newest SelectionNotify with data
    Window requestor;      // its window
    Atom property;         // and property
    Atom type;             // the type its data came as
};

// --- key events as the server sends them (raw_input.cpp, held_keys.cpp) ---
struct KeyEventState {
    // The server's keycode range, asked once: keys outside it are dropped.
    int lowestKeycode = -1, highestKeycode = -1;
    std::vector<XEvent> held; // keys read while a menu whose popup vanished closes, in order
};

struct X11State {
    DesktopState desktop; // the connection's atoms, the window manager's handlers
    XErrorState xErrors;  // X errors expected, waiting or reported; the lost connection
    WatchState watch;     // our windows that other clients may destroy or unmap
    PasteState paste;     // the type of the newest selection reply
    KeyEventState keys;   // the keycode range, keys held back while a menu closes
};

// The X side of the layer's record (Layer().x11), made on first use.
X11State &X11();

// --- property reading (x_properties.cpp): one place for
// XGetWindowProperty's out-parameters and XFree ---

// The first `most` items of window `w`'s property of type `type`, as
// Xlib hands format-32 items: one long each. Empty when the window has no
// such property, it is of another type or format, or the read fails.
std::vector<long> WindowLongs(Display *d, Window w, Atom property, Atom type, long most);

// Window `w`'s property of type `type` in format 8 (text), at most `most`
// 32-bit units of it, in *text; 0 (and *text as it was) when the window has
// no such property, it is of another type or format, or the read fails.
int WindowText(Display *d, Window w, Atom property, Atom type, long most, std::string *text);

// Whether `atom` is among atoms read by WindowLongs.
int HasAtom(const std::vector<long> &atoms, Atom atom);

// --- the GL driver's size queries (driver_geometry.cpp) ---
// Whether libX11's XGetGeometry was found behind the program's own, which
// reports a refused query as an empty window; found once, as the X error
// handlers go in, and never again in a fault.
int DriverGeometryGuarded();

#endif
