// Hooks for the platform's tests: faults on demand, counters, and the X
// windows behind handles (for xdotool). They are a library of their own,
// platform_testing, that only the tests link: the program carries none of
// them. The faults they arm are the record's faults part (layer_state.h),
// which the calls that fail read. testing.cpp holds them, but for the X
// requests, which are x11/x_test_requests.cpp's.
#ifndef PLATFORM_TESTING_TESTING_H
#define PLATFORM_TESTING_TESTING_H

#include "platform/winapi.h"

// While set, SetTimer fails (returns 0).
void SetTimerFailure(int fail);
// While set, wglCreateContext fails (returns null).
void SetGlContextFailure(int fail);
// While set, MessageBox opens no window and returns what the hook returns.
typedef int (*MessageBoxHook)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void SetMessageBoxHook(MessageBoxHook hook);

// The X window ids of a window's frame and of its client area (0 if none).
unsigned long FrameWindowId(HWND window);
unsigned long ClientWindowId(HWND window);
// The open message box, or null.
HWND ActiveMessageBox();
// Handles X and FLTK events for up to `seconds` without taking messages.
void PumpEvents(double seconds);
// A round trip to the X server: whatever other clients sent us before it
// has arrived when it returns.
void SyncDisplay();
// How many times timers have fired since the start (due or not).
unsigned long TimerTicks();
// How many times the queue has let FLTK wait or look for events.
unsigned long EventWaits();
// How many frames SwapBuffers has put on screen since the start.
unsigned long FramesShown();
// Forgets the desktop's scale: the next window, dialog or size reads Xft.dpi
// again, from the root window's RESOURCE_MANAGER as it is then.
void ForgetDesktopScale();

// --- x11/x_test_requests.cpp ---

// Screen position of the client area's top-left corner; 0 if not shown.
int ClientScreenOrigin(HWND window, int *x, int *y);
// Sends the X server a request it refuses: 0 a pixmap of depth 0
// (BadValue), 1 freeing a pixmap that never existed (BadPixmap), 2 the
// input focus to an unmapped window (BadMatch).
void SendRefusedRequest(int kind);
// Asks the size of a window that is gone, as the GL driver asks it: by the
// name XGetGeometry, looked up at run time, with the sizes holding what was
// there before (`before`). Gives the query's status and the sizes it left.
int GeometryOfAGoneWindow(unsigned int before, unsigned int *width, unsigned int *height);

#endif
