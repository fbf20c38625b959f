// Device contexts, pixel formats and GL contexts (the wgl calls) on GLX:
// what the window and its client area ask of the binding (wgl.cpp), and
// the GL driver's threads within the address space (gl_driver_threads.cpp).
#ifndef PLATFORM_GL_GL_H
#define PLATFORM_GL_GL_H

#include "platform/winapi.h"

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
// The largest client area the GL driver draws, as learnt from the first
// context made current; 0 while none has been.
int LargestDrawable(int *width, int *height);

// --- gl_driver_threads.cpp ---

// Keeps the GL driver's threads within the address-space limit; call
// before the first GLX call loads the driver. 0 when the driver does not
// fit at all: it must not be loaded.
int FitGlDriverToAddressSpace();

#endif
