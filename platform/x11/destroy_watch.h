// Windows of ours that other X clients destroy or unmap. A destroyed window
// ends as if it had been closed the ordinary way; a modal window that was
// unmapped while it holds the input is mapped again.
#ifndef PLATFORM_X11_DESTROY_WATCH_H
#define PLATFORM_X11_DESTROY_WATCH_H

#include "platform/winapi.h"

// Starts watching; PlatformInit calls it once the display is open.
void InstallDestroyWatch();

class Fl_Window;

// A modal window shown and not yet mapped (a manager maps it): it is given
// the focus once it is, for the user's event that opened it.
void FocusOnceMapped(Fl_Window *window);

// The window of a dialog or of a message box (a dialog too) is gone: its
// modal loop ends with the answer its close box gives, through its
// procedure's Cancel path. Returns 0 when `window` is no dialog's.
int EndVanishedDialog(HWND window);

#endif
