// Shared between the x11/ files only, in Xlib's terms: the calls they make
// of each other, their part of the layer's record and the property reader.
// Nothing outside x11/ includes it: the rest of the layer asks the desktop
// through x11/desktop.h.
#ifndef PLATFORM_X11_X11_INTERNAL_H
#define PLATFORM_X11_X11_INTERNAL_H

#include "platform/x11/desktop.h"

#include <X11/Xlib.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

// --- what x11/'s files ask of each other beyond desktop.h ---

// (connection.cpp)
// A connection of its own to the open display, for requests whose events
// FLTK's queue must never see; the caller closes it. Null when none.
struct _XDisplay *OpenSideConnection();

// Every atom the layer names, interned once, in one request, from this list.
#define DESKTOP_ATOMS(X)                                                  \
    X(wmState, "WM_STATE")                                                \
    X(wmProtocols, "WM_PROTOCOLS")                                        \
    X(clipboard, "CLIPBOARD")                                             \
    X(utf8String, "UTF8_STRING")                                          \
    X(motifWmHints, "_MOTIF_WM_HINTS")                                    \
    X(netSupported, "_NET_SUPPORTED")                                     \
    X(netWmName, "_NET_WM_NAME")                                          \
    X(netWmIconName, "_NET_WM_ICON_NAME")                                 \
    X(netWmWindowType, "_NET_WM_WINDOW_TYPE")                             \
    X(netWmWindowTypeDialog, "_NET_WM_WINDOW_TYPE_DIALOG")                \
    X(netWmState, "_NET_WM_STATE")                                        \
    X(netWmStateModal, "_NET_WM_STATE_MODAL")                             \
    X(netWmStateHidden, "_NET_WM_STATE_HIDDEN")                           \
    X(netWmStateMaximizedVert, "_NET_WM_STATE_MAXIMIZED_VERT")            \
    X(netWmStateMaximizedHorz, "_NET_WM_STATE_MAXIMIZED_HORZ")            \
    X(netWmPing, "_NET_WM_PING")                                          \
    X(netFrameExtents, "_NET_FRAME_EXTENTS")                              \
    X(netRequestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS")

struct DesktopAtoms {
#define DESKTOP_ATOM_FIELD(field, name) unsigned long field;
    DESKTOP_ATOMS(DESKTOP_ATOM_FIELD)
#undef DESKTOP_ATOM_FIELD
    unsigned long wmSelection; // WM_S<screen>: owned by an ICCCM window manager
};
// The atoms of the open display (the same on every connection to it).
const DesktopAtoms &Atoms();

// (wm_state.cpp)
// Whether `state` is in the window's _NET_WM_STATE.
int HasNetWmState(unsigned long xid, unsigned long state);
// The one writer of _NET_WM_STATE: adds (`on`) or removes `first` and
// `second` (None for one alone). A manager is asked, as a mapped window
// must; with none, the property is the window's own to write.
void SetNetWmState(unsigned long xid, int on, unsigned long first, unsigned long second);
// A client message about window `w` to the window manager, through the
// root window of FLTK's screen, as the EWMH asks.
void AskTheManager(struct _XDisplay *d, unsigned long w, unsigned long request, long l0 = 0, long l1 = 0,
                   long l2 = 0, long l3 = 0);

// (event_time.cpp)
// The server's time now, for a change no user event caused.
unsigned long ServerTimeNow();

// (x_errors.cpp)
// `id` (a window another client destroyed, or a buffer that went with it)
// is gone: errors naming it are expected from now on.
void ExpectErrorsOn(unsigned long id);

// Requests from serial `first` on may fail on something that went with a
// vanished window without naming it (a picture, a graphics context): until
// EndTidyingUp, such failures are expected. EndTidyingUp waits for the
// server's answers first; a span left open is ended from the event loop.
void BeginTidyingUp(unsigned long first);
void EndTidyingUp();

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

// The type of window `w`'s property, None when it has none or the read fails.
Atom WindowPropertyType(Display *d, Window w, Atom property);

// Whether `atom` is among atoms read by WindowLongs.
int HasAtom(const std::vector<long> &atoms, Atom atom);

// --- the GL driver's size queries (driver_geometry.cpp) ---
// Finds libX11's XGetGeometry behind the program's own, which reports a
// refused query as an empty window: once, as the X error handlers go in,
// so that no later call has to look for it.
void FindLibX11Geometry();

#endif
