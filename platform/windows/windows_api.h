// The program on Windows: the system's own calls, under the narrow-character
// (A) names the program uses, with UTF-8 text (the manifest sets the active
// code page to UTF-8). Where the system's call means otherwise than the
// layer's, a mend below makes the program's call mean the same on both.
#ifndef PLATFORM_WINDOWS_WINDOWS_API_H
#define PLATFORM_WINDOWS_WINDOWS_API_H

#ifdef UNICODE
#error "the program's text is UTF-8 through the narrow-character calls"
#endif

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// The program's own code says std::min and std::max where it means them.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// SetTimer(window, 0, ...) returns 1 while the timer's identifier stays 0;
// the layer's KillTimer takes either, and so does the program's here
// (windows/kill_timer.cpp).
BOOL KillWindowTimer(HWND window, UINT_PTR id);
#define KillTimer KillWindowTimer

#endif
