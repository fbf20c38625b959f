// The X11 desktop as the rest of the layer asks it: the connection, the
// atoms, the window manager's state of our windows (WM_STATE,
// _NET_WM_STATE), what it reads from them (titles, dialog hints, icons,
// pings) and the frames it puts round them; X errors, windows other
// clients destroy, selection replies, the desktop's scale and the picture
// kept under an open menu. The calls x11/ offers the rest of the layer are
// all declared here, in no Xlib type: X ids (windows, atoms, times) are
// unsigned longs, as Xlib's own are, and the display is Xlib's struct
// _XDisplay. What the x11/ files share among themselves in Xlib's terms is
// x11_internal.h's; the tests' X requests are testing/testing.h's.
#ifndef PLATFORM_X11_DESKTOP_H
#define PLATFORM_X11_DESKTOP_H

#include "platform/winapi.h"

class Fl_Window;
struct DesktopScaleRecord; // layer_state.h: the scale part of the record
struct FrameExtents;       // window/window.h: a window record keeps its frame
struct WindowRecord;       // window/window.h
struct _XDisplay;

// --- the connection (connection.cpp) ---

// Opens the display unless FLTK has one, with our X error handlers in
// place before Xlib first speaks to the server, and interns the atoms.
// Null when there is no display.
struct _XDisplay *OpenDesktop();


// --- the window manager's state of a window (wm_state.cpp) ---

// Whether the manager shows the top-level X window `xid` minimised:
// WM_STATE Iconic or _NET_WM_STATE_HIDDEN, mapped or not.
int ShownIconic(unsigned long xid);
// Whether it shows it maximised both ways.
int ShownMaximized(unsigned long xid);
// Asks for the window maximised both ways, or no longer.
void AskMaximized(unsigned long xid, int on);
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
unsigned long UserEventTime();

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
// The frame round a window as far as it is known: the manager's, else the
// one it was sized for while that is watched; 0 (and none) if neither.
int KnownFrameExtents(const WindowRecord *r, FrameExtents *frame);

// --- X errors and the lost connection (x_errors.cpp) ---
// What the X server refuses, and losing the server altogether. Errors that a
// window of ours vanishing under the program explains are expected and
// dropped; any other error is reported on stderr, once per kind, and the
// program carries on. A lost connection ends the program with status 1.

// Installs the handlers: before the display is opened (null), again with
// the display as soon as it is open, before FLTK or the GL driver speak to
// the server, and once more after FLTK has set up.
void InstallXErrorHandlers(struct _XDisplay *display);

// The GL driver loads and sets itself up for the display between
// GlDriverSettingUp(1) and (0): a connection lost meanwhile ends at once.
void GlDriverSettingUp(int settingUp);


// --- windows other clients destroy or unmap (destroy_watch.cpp) ---
// A destroyed window ends as if it had been closed the ordinary way; a
// modal window that was unmapped while it holds the input is mapped again.

// Starts watching; PlatformInit calls it once the display is open.
void InstallDestroyWatch();
// A modal window shown and not yet mapped (a manager maps it): it is given
// the focus once it is, for the user's event that opened it.
void FocusOnceMapped(Fl_Window *window);

// --- selection replies (selection_reply.cpp) ---
// The type of the selection data another client sent us, as its reply
// said: FLTK hands a paste on without it, and STRING is Latin-1.

// Starts noting the type of every selection reply, before FLTK reads and
// deletes the data; once is enough, later calls do nothing.
void WatchSelectionReplies();
// Whether the paste FLTK delivers now is a reply of type STRING; 0 for a
// paste out of our own selection, which FLTK hands on without a reply.
int PasteIsLatin1();

// --- requests on our own windows (x_windows.cpp) ---

// The X window of a shown FLTK window; 0 while it is not shown.
unsigned long XWindowOf(Fl_Window *w);
// The open display (null before it is), and its screen.
struct _XDisplay *DesktopDisplay();
int DesktopScreen();
// A round trip to the server: what we asked is done, and what other
// clients sent us before it has arrived.
void SyncDesktop();
// Moves or resizes the shown window's X window itself, or unmaps it, ahead
// of what FLTK would ask.
void MoveXWindow(Fl_Window *w, int x, int y);
void ResizeXWindow(Fl_Window *w, int width, int height);
void UnmapXWindow(Fl_Window *w);
// Moves the X input focus to `w` when it is ours to move: from one of our
// own windows or from nobody, never from another program. `time` is that
// of the event that caused the move (UserEventTime).
void GiveInputFocus(Fl_Window *w, unsigned long time);
// The background the server paints the shown window with on every expose:
// `colour` (an Fl_Color) when `paint`, else none, what was drawn staying
// (also in a visual that is no true-colour one).
void SetXBackground(Fl_Window *w, int paint, unsigned colour);
// A hidden window in the visual `visualInfo` (an XVisualInfo), of the given
// size (at least 1 x 1), with a colormap of its own, set in *colormap: a GL
// context draws into it until the client area has its X window.
unsigned long MakeStandInWindow(void *visualInfo, int width, int height, unsigned long *colormap);
void DestroyStandInWindow(unsigned long window, unsigned long colormap);

// --- X events before FLTK's handling (raw_input.cpp) ---
// Raw X motion events (an Fl::add_system_handler handler).
int HandleRawMotion(void *xevent, void *data);
// Drops key events that no keyboard can send (an Fl::add_system_handler
// handler, ahead of FLTK and the input method).
int DropImpossibleKeys(void *xevent, void *data);
// The X keycode of the key event FLTK is handling now; 0 for none.
unsigned KeycodeOfCurrentEvent();
// Held keys repeat as presses only, as the program expects of a keyboard.
void RepeatKeysAsPresses();

// --- keys held while a menu closes (held_keys.cpp) ---
// Keys read while that menu closes: the X key event being handled now is
// kept (1), or is none (0); kept ones go back into the queue, in order,
// once the menu has closed.
int HoldKeyEvent();
void PutBackHeldKeys();

// --- the picture under an open menu (frozen_picture.cpp) ---
// The picture a client area showed when its menu opened, kept to be put
// back on exposes until the program draws its next frame: the program draws
// nothing while a menu is open, and X keeps no copy of what a popup covered.

// Copies what the client area of `window` shows now (the part on screen);
// replaces an earlier copy. 0 when there is nothing to copy.
int KeepFrozenPicture(HWND window);
// Puts the copy back on the client area, if there is one and the area still
// has its size (a resized area waits for its next frame instead).
void PutBackFrozenPicture(HWND window);
// Forgets the copy: a frame was drawn, or the client area goes away.
void DropFrozenPicture(HWND window);

// --- the desktop's scale (desktop_scale.cpp) ---
// How large the desktop wants things drawn: Xft.dpi in the display's
// resources (DesktopScaleRecord, layer_state.h).

// The scale the layer sizes everything by, read from the display's
// resources the first time it is asked once the display is open.
const DesktopScaleRecord &DesktopScale();
// A size or a text size at 96 dpi, on this desktop.
int ScaledSize(int pixels);
int ScaledFont(int pixels);
// The dpi that resources in X resource-file form (as RESOURCE_MANAGER
// holds them) give in Xft.dpi; 96 for none, a value that is no plain
// number, or one outside 48 <= dpi <= 480. Null is none.
double DpiOfResources(const char *resources);
// The scale of a dpi; an absurd one counts as 96.
DesktopScaleRecord DesktopScaleOfDpi(double dpi);

#endif
