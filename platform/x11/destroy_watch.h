// Windows of ours that other X clients destroy or unmap. A destroyed window
// ends as if it had been closed the ordinary way; a modal window that was
// unmapped while it holds the input is mapped again.
#ifndef PLATFORM_X11_DESTROY_WATCH_H
#define PLATFORM_X11_DESTROY_WATCH_H

#include "platform/winapi.h"

// Starts watching; PlatformInit calls it once the display is open.
void InstallDestroyWatch();

// The window of a dialog (dialog_box.cpp) or of a message box
// (message_box.cpp) is gone: its modal loop ends with the answer its close
// box gives, a dialog's through its procedure's Cancel path. Each returns 0
// when `window` is not one of theirs.
int EndVanishedDialog(HWND window);
int EndVanishedMessageBox(HWND window);

#endif
