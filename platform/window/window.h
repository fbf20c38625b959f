// Windows: classes, the record of every window (its data a sub-record
// each: GL surface, kept picture, frame watch), the windows CreateWindowEx
// makes (frame_window.cpp), the class brush (class_brush.cpp), and the
// layer's start-up.
#ifndef PLATFORM_WINDOW_WINDOW_H
#define PLATFORM_WINDOW_WINDOW_H

#include "platform/handles.h"
#include "platform/winapi.h"

#include <string>

class Fl_Window;
struct _XImage;

// The frame round a top-level window, in pixels on each side.
struct FrameExtents {
    int left, right, top, bottom;
};

// --- a window's data, a sub-record each, made and freed with its record ---

// What SetPixelFormat gave the window (gl/wgl.cpp).
struct GlSurface {
    int format;             // 1-based pixel format; 0 while none is set
    unsigned long colormap; // of the format's visual, for the client area
    unsigned long standIn;  // X window drawn into until the client area has its own
};

// The picture the client area showed when its menu opened, put back on
// exposes until the next frame (x11/frozen_picture.cpp).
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
    int disabled;        // modal windows open above this one (messages/modal.cpp)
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

// --- window.cpp ---

// Opens the X display if need be and sets up the faces. Call before making
// any FLTK window; safe to call again. Returns 0 when no display can be
// opened.
int PlatformInit();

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

// A new handle for a native window of ours, whose messages go to `proc`.
// Dialogs and message boxes register their FLTK windows this way.
HWND NewWindowRecord(Fl_Window *native, WNDPROC proc, HWND owner);
// Drops the handle; later calls with it fail as for a destroyed window.
void DeleteWindowRecord(HWND window);
Fl_Window *NativeWindow(HWND window); // the top-level FLTK window

// --- frame_window.cpp ---

// Sends WM_SIZE when the client size or the minimised/maximised state
// differs from what was last reported.
void NotifyClientSize(HWND window);
// Client-area size as the program sees it: 0 x 0 while minimised.
void ClientSize(const WindowRecord *record, int *width, int *height);
// Gives a window made by CreateWindowEx and not yet shown its X window,
// unmapped, where it will show: a box it owns is marked as its own.
void MakeUnshownWindow(HWND window);

// --- class_brush.cpp ---

// The client area's background: the class brush while no rendering context
// draws on it, else none (what was drawn stays until the next frame).
void PaintClassBackground(HWND window);

#endif
