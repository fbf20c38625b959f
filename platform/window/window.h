// What the window, queue, timer, input, modal, message-box and GL files of
// the platform know about each other. Not for menus or dialogs: they use
// internal.h.
#ifndef PLATFORM_WINDOW_WINDOW_H
#define PLATFORM_WINDOW_WINDOW_H

#include "platform/handles.h"
#include "platform/internal.h"

#include <string>

class Fl_Window;
struct _XImage;

// The frame round a top-level window, in pixels on each side.
struct FrameExtents {
    int left, right, top, bottom;
};

// --- a window's data, a sub-record each, made and freed with its record ---

// What SetPixelFormat gave the window (wgl.cpp).
struct GlSurface {
    int format;             // 1-based pixel format; 0 while none is set
    unsigned long colormap; // of the format's visual, for the client area
    unsigned long standIn;  // X window drawn into until the client area has its own
};

// The picture the client area showed when its menu opened, put back on
// exposes until the next frame (frozen_picture.cpp).
struct FrozenPicture {
    struct _XImage *image; // null while none is kept
    int x, y;              // where the copied part sits in the client area
    int width, height;     // the client area's size when copied
};

// A window sized for a frame the manager has yet to put round it
// (x11/frame_extents.cpp).
struct FrameWatch {
    int watching;         // the manager's frame is not known yet
    int outerW, outerH;   // what CreateWindowEx was asked for
    FrameExtents assumed; // the frame the FLTK window was sized for
    int innerW, innerH;   // the size it was given
    int placed;           // a position was asked for,
    int frameX, frameY;   // this one, the frame's
};

struct WindowRecord {
    HWND handle;
    WNDPROC proc;
    HWND owner;
    Fl_Window *native;   // the top-level FLTK window
    Fl_Window *client;   // the client area (windows made by CreateWindowEx), else null
    int ownsNative;      // made by CreateWindowEx: deleted with the record
    std::string className;
    DWORD style;
    int menuHeight;      // the menu bar's (the menu itself: GetMenu)
    int disabled;        // modal windows open above this one (modal.cpp)
    int destroying;
    int shownOnce;
    // The last WM_SIZE sent, so that only changes are reported.
    int sizeSent, sizeKind, sizeW, sizeH;
    int minimized, maximized;
    int normalX, normalY, normalW, normalH; // geometry to restore after maximising
    int paintDue;
    int active;          // WM_ACTIVATE(WA_ACTIVE) sent, not yet taken back
    GlSurface surface;
    FrozenPicture frozen;
    FrameWatch frameWatch;
};

// A registered window class.
struct ClassRecord {
    std::string name;
    WNDCLASSEX wc;
    std::string menuName; // when lpszMenuName is a string
};
const ClassRecord *FindClass(LPCSTR name);
LPCSTR ClassMenuName(const ClassRecord &c);

// A new record with a fresh handle.
WindowRecord *AddRecord(Fl_Window *native, WNDPROC proc, HWND owner);
// Null for handles that are not (or no longer) windows.
WindowRecord *FindWindowRecord(HWND window);
// The record whose top-level or client area is `native`.
WindowRecord *FindRecordOfNative(const Fl_Window *native);
// Calls `visit` for every live window, in creation order; stops when it returns 0.
void ForEachWindow(int (*visit)(WindowRecord *record, void *data), void *data);

// Sends WM_SIZE when the client size or the minimised/maximised state
// differs from what was last reported.
void NotifyClientSize(HWND window);
// Client-area size as the program sees it: 0 x 0 while minimised.
void ClientSize(const WindowRecord *record, int *width, int *height);
// Gives a window made by CreateWindowEx and not yet shown its X window,
// unmapped, where it will show: a box it owns is marked as its own.
void MakeUnshownWindow(HWND window);

// --- queue.cpp ---
// Queues an input message; `character` is what TranslateMessage turns a key
// press into (0 for none).
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned character);
// Drops every queued message for a window that is going away.
void ForgetQueuedMessages(HWND window);
// The retrieval shared by GetMessage, PeekMessage and the modal loops.
// Returns 1 with a message, 0 when none (only when not blocking) and -1
// when *done became non-zero while waiting.
int NextMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax, int remove, int block, const int *done);

// --- timer.cpp ---
// The oldest due timer matching the filter, as a WM_TIMER in *msg; 0 when
// none is due. With `remove` it is no longer due afterwards.
int TakeDueTimer(HWND filter, UINT filterMin, UINT filterMax, MSG *msg, int remove);
void KillWindowTimers(HWND window);
// Seconds until the next tick of a timer not yet due (0 if one has fallen,
// 1e20 if none will): how long the queue may wait for input.
double SecondsToNextTick();

// --- input.cpp ---
// FLTK keyboard events of a window of ours; returns 1 when used.
int HandleKeyEvent(HWND window, int event);
// FLTK mouse events over a client area.
int HandleClientMouseEvent(HWND window, Fl_Window *client, int event);
// Raw X motion events (an Fl::add_system_handler handler).
int HandleRawMotion(void *xevent, void *data);
// Drops key events that no keyboard can send (an Fl::add_system_handler
// handler, ahead of FLTK and the input method).
int DropImpossibleKeys(void *xevent, void *data);

// --- modal.cpp ---
// Moves the X input focus to `w` when it is ours to move: from one of our
// own windows or from nobody, never from another program. `time` is that
// of the event that caused the move (x11/desktop.h).
void GiveInputFocus(Fl_Window *w, unsigned long time);
// Whether a modal window is open above the window: it takes no input.
int Disabled(const WindowRecord *record);
// Sends WM_ACTIVATE / WM_SETFOCUS / WM_KILLFOCUS when FLTK's focus moved
// into or out of one of our windows.
void UpdateActivation();

// --- wgl.cpp ---
// The X visual and colormap the client area must be made with (from
// SetPixelFormat); 0 when the window has no pixel format.
int ClientVisual(HWND window, void **visualInfo, unsigned long *colormap);
// The client area's X window was just made or is about to go: a context
// bound to its device context moves to it or off it.
void ClientWindowMade(HWND window);
void ClientWindowGoing(HWND window);
// The window is destroyed: contexts let go of its device context.
void ReleaseWindowGl(HWND window);
// Whether a rendering context is current on the window's device context.
int ContextDrawsOn(HWND window);

// --- gl_driver_threads.cpp ---
// Keeps the GL driver's threads within the address-space limit; call
// before the first GLX call loads the driver. 0 when the driver does not
// fit at all: it must not be loaded.
int FitGlDriverToAddressSpace();
// The driver threads that fit in `addressSpace` bytes (0 or less: no
// limit) on a machine of `processors`: -1 where the driver's own count
// fits, -2 where the driver does not fit at all.
int DriverThreadsFor(double addressSpace, long processors);

// --- wgl.cpp ---
// The largest client area the GL driver draws, as learnt from the first
// context made current; 0 while none has been.
int LargestDrawable(int *width, int *height);

// --- class_brush.cpp ---
// The client area's background: the class brush while no rendering context
// draws on it, else none (what was drawn stays until the next frame).
void PaintClassBackground(HWND window);

#endif
