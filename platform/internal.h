// Shared between the platform's own files only: how windows, menus, dialogs
// and the modal loops of message boxes and dialogs meet. Declares the FLTK
// classes it names; includes no FLTK header.
#ifndef PLATFORM_INTERNAL_H
#define PLATFORM_INTERNAL_H

#include "platform/winapi.h"

#include <vector>

class Fl_Window;
class Fl_Group;

// --- window records (window.cpp) ---

// A new handle for a native window of ours, whose messages go to `proc`.
// Dialogs and message boxes register their FLTK windows this way.
HWND NewWindowRecord(Fl_Window *native, WNDPROC proc, HWND owner);
// Drops the handle; later calls with it fail as for a destroyed window.
void DeleteWindowRecord(HWND window);
Fl_Window *NativeWindow(HWND window); // the top-level FLTK window
HWND WindowFromNative(Fl_Window *native);

// --- modality and focus (modal.cpp) ---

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

// --- menus (menu_*.cpp; menu_internal.h says which file holds what) ---

// Builds the menu bar of `window` from `menu` inside `parent` at its top;
// returns the bar's height in pixels, or 0 and no bar when `menu` is no
// top menu or is shown already.
int AttachMenuBar(HWND window, HMENU menu, Fl_Group *parent);
// Opens the popup whose mnemonic is `ch` (Alt+letter); 1 when one matched.
int OpenMenuByMnemonic(HWND window, unsigned ch);
// Selects the bar alone, its first title highlighted (F10, a lone Alt);
// returns once the menu has closed. 0 when the window has no usable bar.
int OpenMenuBarByKeyboard(HWND window);
// GetMenu (winapi.h) gives the menu AttachMenuBar last gave `window`.
// DestroyWindow calls ReleaseWindowMenu, before or after deleting the FLTK
// window: the window's menu goes with it.
void ReleaseWindowMenu(HWND window);
// One of FLTK's own menu windows was destroyed by another client: the open
// menu, if any, closes at once with nothing chosen.
void CloseMenuOfVanishedWindow();
// Keys read while that menu closes: the X key event being handled now is
// kept (1), or is none (0); kept ones go back into the queue, in order,
// once the menu has closed (platform/x11/held_keys.cpp).
int HoldKeyEvent();
void PutBackHeldKeys();
// The menu items draw their own labels (text, underlined mnemonic, the
// shortcut column after the tab) with label type FL_FREE_LABELTYPE;
// other files pick a later one.

// --- what the accelerators call (accelerator.cpp) ---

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
// The FLTK key a virtual key comes from (the main keyboard's where the
// keypad has one too); 0 for none. In input.cpp.
int FltkKeyOfVirtualKey(unsigned virtualKey);

// --- resource handles (resource_lookup.cpp) ---

class Fl_RGB_Image;
// The picture of an icon from LoadIcon, for Fl_Window::icon(s); owned by the
// icon (never delete it). Null for a null handle.
Fl_RGB_Image *IconImage(HICON icon);
// The icon's picture at `size` x `size` pixels: its own picture of that size
// (icon resources may hold several), else its first one scaled. Owned by the
// icon as above.
Fl_RGB_Image *IconImageOfSize(HICON icon, int size);
// Every picture the icon's resource holds (square ones), in the table's
// order, at most `most`; returns how many. Owned by the icon as above.
int IconPictures(HICON icon, Fl_RGB_Image **images, int most);
// X11/X.h defines CursorShape as a number; files that include X headers
// after this one must #undef it again before calling the function.
#ifdef CursorShape
#undef CursorShape
#endif
// The FLTK cursor shape (an Fl_Cursor value) of a cursor from LoadCursor.
int CursorShape(HCURSOR cursor);
// The FLTK colour (an Fl_Color value) of a brush from GetStockObject.
unsigned BrushColour(HBRUSH brush);
// Copies `text` into `buffer` as LoadString does: at most bufferMax - 1
// bytes, never part of a UTF-8 sequence, always terminated. Returns the
// bytes copied (0 for a null text or buffer, or bufferMax <= 0).
int CopyTruncatedText(const char *text, LPSTR buffer, int bufferMax);

// --- start-up (window.cpp) and faces (fonts.cpp) ---

// Opens the X display if need be and sets up the faces. Call before making
// any FLTK window; safe to call again. Returns 0 when no display can be
// opened.
int PlatformInit();
// Gives FLTK's sans and fixed fonts Japanese glyphs: the IPA Gothics where
// installed, else the faces fontconfig finds for Japanese. Says once on
// stderr when the system has none.
void SetUpFaces();
// The FLTK font that stands for a dialog template's font name: the
// proportional or the fixed-pitch Japanese face of SetUpFaces.
int DialogFont(const char *templateFontName);

// --- the desktop's scale (desktop_scale.cpp) ---

// What the desktop's dpi makes of the layer's sizes, all at 96 dpi.
struct DesktopScaleRecord {
    double dpi;   // the desktop's, or 96
    double fonts; // dpi / 96: text sizes
    double sizes; // the same, never below 1: the sizes of what the layer draws
};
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
