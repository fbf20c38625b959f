// Messages: the thread's queue (queue.cpp), key and mouse input turned into
// messages (input.cpp), timers (timer.cpp), accelerators (accelerator.cpp,
// winapi.h's calls only) and the modal loops of message boxes and dialogs,
// with the focus and activation they move (modal.cpp).
#ifndef PLATFORM_MESSAGES_MESSAGES_H
#define PLATFORM_MESSAGES_MESSAGES_H

#include "platform/winapi.h"

#include <vector>

class Fl_Window;
struct WindowRecord;

// --- queue.cpp ---

// Queues an input message; `character` is what TranslateMessage turns a key
// press into (0 for none), `modifiers` (FSHIFT | FCONTROL | FALT) those
// held once its event is through: the key state when it is taken.
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned character, UINT modifiers);
// Drops every queued message for a window that is going away.
void ForgetQueuedMessages(HWND window);
// The retrieval shared by GetMessage, PeekMessage and the modal loops.
// Returns 1 with a message, 0 when none (only when not blocking) and -1
// when *done became non-zero while waiting.
int NextMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax, int remove, int block, const int *done);
// FSHIFT | FCONTROL | FALT of the keys `keyState` (GetKeyState or a
// test's double) says are down.
UINT ModifiersOfKeyState(SHORT (*keyState)(int virtualKey));

// --- accelerator.cpp ---

// The calls an accelerator table is matched and its command sent with.
struct AcceleratorCalls {
    SHORT (*keyState)(int virtualKey); // GetKeyState
    LRESULT (*send)(HWND window, UINT message, WPARAM wParam, LPARAM lParam); // SendMessage
};
// TranslateAccelerator (winapi.h) with the calls given: it is this with
// the layer's own. Tests give theirs to match and record without windows
// or a keyboard.
int TranslateAcceleratorWith(HWND window, HACCEL table, MSG *msg, const AcceleratorCalls &calls);

// --- queued keys (queue.cpp; the translation itself is input.cpp's) ---

// Takes the window's queued key messages out, oldest first, and returns its
// key presses among them: a menu opened from the keyboard has the keys read
// together with the one that opened it as typed to it.
struct QueuedKeyPress {
    unsigned virtualKey;
    unsigned character; // what the press types, 0 for none
};
std::vector<QueuedKeyPress> TakeQueuedKeyPresses(HWND window);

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
// The FLTK key a virtual key comes from (the main keyboard's where the
// keypad has one too); 0 for none.
int FltkKeyOfVirtualKey(unsigned virtualKey);

// --- modal.cpp ---

// Runs the modal loop of `modal` (a message box or dialog): the owner chain
// takes no input, every queued message (the main window's timers included)
// keeps being dispatched, accelerators are not translated. Returns once
// *done is non-zero (or on WM_QUIT, which stays queued); by then the modal
// window is hidden, the owner has the focus back and a cursor message goes
// to the window under the pointer, as when a modal window closes.
void RunModalLoop(HWND modal, const int *done);

// Posts WM_SETCURSOR to our window under the pointer or, when none of ours
// is there, to our active window, so that a paused picture resumes.
void PostCursorMessageUnderPointer();
// Whether a modal window other than `window` (a message box above a
// dialog) has the input.
int BlockedByModal(const Fl_Window *window);
// Whether a modal window is open above the window: it takes no input.
int Disabled(const WindowRecord *record);
// Sends WM_ACTIVATE / WM_SETFOCUS / WM_KILLFOCUS when FLTK's focus moved
// into or out of one of our windows.
void UpdateActivation();

#endif
