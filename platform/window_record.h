// What the window, queue, timer, input and GL files of the platform know
// about each other. Not for menus or dialogs: they use internal.h.
#ifndef PLATFORM_WINDOW_RECORD_H
#define PLATFORM_WINDOW_RECORD_H

#include "platform/internal.h"

#include <string>

class Fl_Window;

struct WindowRecord {
    HWND handle;
    WNDPROC proc;
    HWND owner;
    Fl_Window *native;   // the top-level FLTK window
    Fl_Window *client;   // the client area (windows made by CreateWindowEx), else null
    int ownsNative;      // made by CreateWindowEx: deleted with the record
    std::string className;
    DWORD style;
    HMENU menu;
    int menuHeight;
    int disabled;        // modal windows open above this one
    int destroying;
    int shownOnce;
    // The last WM_SIZE sent, so that only changes are reported.
    int sizeSent, sizeKind, sizeW, sizeH;
    int minimized, maximized;
    int normalX, normalY, normalW, normalH; // geometry to restore after maximising
    int paintDue;
    int active;          // WM_ACTIVATE(WA_ACTIVE) sent, not yet taken back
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

// --- queue.cpp ---
// Queues an input message; `character` is what TranslateMessage turns a key
// press into (0 for none).
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned character);
// Drops every queued message for a window that is going away.
void ForgetQueuedMessages(HWND window);
// Milliseconds since an arbitrary start, as in MSG::time.
DWORD MessageTime();
// Moves the X input focus to `w` when it is ours to move: from one of our
// own windows or from nobody, never from another program.
void GiveInputFocus(Fl_Window *w);

// --- timer.cpp ---
// The oldest due timer matching the filter, as a WM_TIMER in *msg; 0 when
// none is due. With `remove` it is no longer due afterwards.
int TakeDueTimer(HWND filter, UINT filterMin, UINT filterMax, MSG *msg, int remove);
void KillWindowTimers(HWND window);

// --- input.cpp ---
// FLTK keyboard events of a window of ours; returns 1 when used.
int HandleKeyEvent(HWND window, int event);
// FLTK mouse events over a client area.
int HandleClientMouseEvent(HWND window, Fl_Window *client, int event);
// Raw X motion events (an Fl::add_system_handler handler).
int HandleRawMotion(void *xevent, void *data);
// Sends WM_ACTIVATE / WM_SETFOCUS / WM_KILLFOCUS when FLTK's focus moved
// into or out of one of our windows.
void UpdateActivation();

// --- gl_context.cpp ---
// The X visual and colormap the client area must be made with (from
// SetPixelFormat); 0 when the window has no pixel format.
int ClientVisual(HWND window, void **visualInfo, unsigned long *colormap);
// The client area's X window was just made or is about to go: a context
// bound to its device context moves to it or off it.
void ClientWindowMade(HWND window);
void ClientWindowGoing(HWND window);
// The window is destroyed: contexts let go of its device context.
void ReleaseWindowGl(HWND window);

#endif
