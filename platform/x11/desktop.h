// The X11 desktop as the rest of the layer asks it: the connection, the
// atoms, the window manager's state of our windows (WM_STATE,
// _NET_WM_STATE), what it reads from them (titles, dialog hints, icons,
// pings) and the frames it puts round them.
#ifndef PLATFORM_X11_DESKTOP_H
#define PLATFORM_X11_DESKTOP_H

#include "platform/winapi.h"

#include <X11/Xlib.h>

class Fl_Window;
struct FrameExtents; // window_record.h: a window record keeps its frame

// --- the connection (connection.cpp) ---

// Opens the display unless FLTK has one, with our X error handlers in
// place before Xlib first speaks to the server, and interns the atoms.
// Null when there is no display.
Display *OpenDesktop();
// A connection of its own to the open display, for requests whose events
// FLTK's queue must never see; the caller closes it. Null when none.
Display *OpenSideConnection();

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
#define DESKTOP_ATOM_FIELD(field, name) Atom field;
    DESKTOP_ATOMS(DESKTOP_ATOM_FIELD)
#undef DESKTOP_ATOM_FIELD
    Atom wmSelection; // WM_S<screen>: owned by an ICCCM window manager
};
// The atoms of the open display (the same on every connection to it).
const DesktopAtoms &Atoms();

// --- the window manager's state of a window (wm_state.cpp) ---

// Whether the manager shows the top-level X window `xid` minimised:
// WM_STATE Iconic or _NET_WM_STATE_HIDDEN, mapped or not.
int ShownIconic(Window xid);
// Whether it shows it maximised both ways.
int ShownMaximized(Window xid);
// Whether `state` is in the window's _NET_WM_STATE.
int HasNetWmState(Window xid, Atom state);
// The one writer of _NET_WM_STATE: adds (`on`) or removes `first` and
// `second` (None for one alone). A manager is asked, as a mapped window
// must; with none, the property is the window's own to write.
void SetNetWmState(Window xid, int on, Atom first, Atom second);
// Asks for the window maximised both ways, or no longer.
void AskMaximized(Window xid, int on);
// Follows WM_STATE and _NET_WM_STATE of our windows, for managers that
// keep a minimised window mapped; PlatformInit calls it once.
void InstallIconicWatch();

// --- what the window manager reads (wm_hints.cpp) ---

// Whether a window manager runs on the display.
int WindowManagerPresent();
// Writes the window's label as its title in WM_NAME, WM_ICON_NAME and their
// EWMH twins, all UTF-8. FLTK rewrites the legacy two as Latin-1 whenever
// it shows or relabels a window: call after each.
void WriteWindowTitle(Fl_Window *window);
// A shown dialog or message box: a modal dialog transient for `owner`,
// with move (and close, when `closable`) but no minimise, maximise or
// resize. A box with no cancel answer is not closable; its own handling
// must still ignore a close request, as some managers send one anyway.
void MarkAsDialogOf(Fl_Window *window, HWND owner, int closable);
// Adds _NET_WM_PING to the shown top-level window's WM_PROTOCOLS; the
// manager's pings of any of our windows are answered from the event loop.
void AnswerPings(Fl_Window *window);
// Gives the window every size of both icons, for _NET_WM_ICON; the small
// icon's pictures come first and stand for their sizes.
void GiveWindowIcons(Fl_Window *window, HICON smallIcon, HICON largeIcon);

// --- event times (event_time.cpp) ---

// Follows the times of the user's keys and buttons; PlatformInit calls it once.
void InstallUserTimeWatch();
// What a focus change the user caused carries: the time of the user's
// newest key or button event; before the first, the server's time now.
Time UserEventTime();
// The server's time now, for a change no user event caused.
Time ServerTimeNow();

// --- frames (frame_extents.cpp) ---
// The frame the window manager would give a normal window, asked for before
// one is mapped; none without a manager, or when it does not answer soon.
FrameExtents ExpectedFrameExtents();
// The one place that turns an outer size into the FLTK window's size.
void InnerSizeOfOuter(const FrameExtents &frame, int outerW, int outerH, int *width, int *height);
// The window was sized for `assumed`: when the manager frames it otherwise,
// it is resized once so that the outer size stays outerW x outerH and, when
// `placed` (a position was asked for), moved so that the frame stays there.
void WatchFrameExtents(HWND window, int outerW, int outerH, const FrameExtents &assumed, int placed);
// The frame the manager put round a shown window; 0 (and none) if unknown.
int WindowFrameExtents(Fl_Window *native, FrameExtents *frame);

#endif
