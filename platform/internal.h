// Shared between the platform's own files only: how windows, menus, dialogs
// and the modal loops of message boxes and dialogs meet. Includes FLTK.
#ifndef PLATFORM_INTERNAL_H
#define PLATFORM_INTERNAL_H

#include "platform/winapi.h"

class Fl_Window;
class Fl_Group;

// --- windows and the message queue (window.cpp, queue.cpp) ---

// A new handle for a native window of ours, whose messages go to `proc`.
// Dialogs and message boxes register their FLTK windows this way.
HWND NewWindowRecord(Fl_Window *native, WNDPROC proc, HWND owner);
// Drops the handle; later calls with it fail as for a destroyed window.
void DeleteWindowRecord(HWND window);
Fl_Window *NativeWindow(HWND window); // the top-level FLTK window
HWND WindowFromNative(Fl_Window *native);

// Runs the modal loop of `modal` (a message box or dialog): the owner chain
// takes no input, every queued message (the main window's timers included)
// keeps being dispatched, accelerators are not translated. Returns once
// *done is non-zero (or on WM_QUIT, which stays queued); by then the modal
// window is hidden, the owner has the focus back and a cursor message goes
// to the window under the pointer, as when a modal window closes.
void RunModalLoop(HWND modal, const int *done);

// Posts WM_SETCURSOR to the window under the pointer, if it is one of ours.
void PostCursorMessageUnderPointer();

// --- menus (menu.cpp) ---

// Builds the menu bar of `window` from `menu` inside `parent` at its top;
// returns the bar's height in pixels (0 when menu is null).
int AttachMenuBar(HWND window, HMENU menu, Fl_Group *parent);
// Opens the popup whose mnemonic is `ch` (Alt+letter); 1 when one matched.
int OpenMenuByMnemonic(HWND window, unsigned ch);
// GetMenu (winapi.h) is defined in menu.cpp: the menu AttachMenuBar last
// gave `window`. DestroyWindow calls ReleaseWindowMenu, before or after
// deleting the FLTK window: the window's menu goes with it.
void ReleaseWindowMenu(HWND window);
// The menu items draw their own labels (text, underlined mnemonic, the
// shortcut column after the tab) with label type FL_FREE_LABELTYPE;
// other files pick a later one.

// --- key state (the input translation, window.cpp / queue.cpp) ---

// FSHIFT | FCONTROL | FALT (winapi.h accelerator bits): the modifiers that
// were held when the key message `msg` was made from input; for a message
// that did not come from input, the modifiers held now. TranslateAccelerator
// matches with it, so a key's modifiers are those of its own event even if
// they have changed by the time the message is read. Identical key messages
// can share a millisecond (a burst read in one go: Space then Ctrl+Space):
// `msg` is then the one taken from the queue most recently.
UINT KeyModifiersOf(const MSG *msg);

// --- resource handles (resource_lookup.cpp) ---

class Fl_RGB_Image;
// The picture of an icon from LoadIcon, for Fl_Window::icon(s); owned by the
// icon (never delete it). Null for a null handle.
Fl_RGB_Image *IconImage(HICON icon);
// X11/X.h defines CursorShape as a number; files that include X headers
// after this one must #undef it again before calling the function.
#ifdef CursorShape
#undef CursorShape
// --- what the window manager reads (wm_hints.cpp) ---

// Whether a window manager runs on the display.
int WindowManagerPresent();
// Writes the window's label as its title in WM_NAME, WM_ICON_NAME and their
// EWMH twins, all UTF-8. FLTK rewrites the legacy two as Latin-1 whenever
// it shows or relabels a window: call after each.
void WriteWindowTitle(Fl_Window *window);
// A shown dialog or message box: a modal dialog transient for `owner`,
// with move and close but no minimise, maximise or resize.
void MarkAsDialogOf(Fl_Window *window, HWND owner);

#endif
// The FLTK cursor shape (an Fl_Cursor value) of a cursor from LoadCursor.
int CursorShape(HCURSOR cursor);
// The FLTK colour (an Fl_Color value) of a brush from GetStockObject.
unsigned BrushColour(HBRUSH brush);
// Copies `text` into `buffer` as LoadString does: at most bufferMax - 1
// bytes, never part of a UTF-8 sequence, always terminated. Returns the
// bytes copied (0 for a null text or buffer, or bufferMax <= 0).
int CopyTruncatedText(const char *text, LPSTR buffer, int bufferMax);

// --- start-up (window.cpp) ---

// Opens the X display if need be and gives FLTK's fonts Japanese glyphs
// (IPA fonts through Xft). Call before making any FLTK window; safe to call
// again. Returns 0 when no display can be opened.
int PlatformInit();

// --- what the window manager reads (wm_hints.cpp) ---

// Whether a window manager runs on the display.
int WindowManagerPresent();
// Writes the window's label as its title in WM_NAME, WM_ICON_NAME and their
// EWMH twins, all UTF-8. FLTK rewrites the legacy two as Latin-1 whenever
// it shows or relabels a window: call after each.
void WriteWindowTitle(Fl_Window *window);
// A shown dialog or message box: a modal dialog transient for `owner`,
// with move and close but no minimise, maximise or resize.
void MarkAsDialogOf(Fl_Window *window, HWND owner);

#endif
