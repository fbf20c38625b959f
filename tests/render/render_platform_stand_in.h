// The renderer's stand-in for the platform: the three window-system calls it
// makes (GetClientRect, wglGetCurrentDC, SwapBuffers), answered by the test
// and recorded: a client rectangle it chooses, one device context, and a swap
// that keeps a copy of the back buffer just before it is shown.
#ifndef TESTS_RENDER_PLATFORM_STAND_IN_H
#define TESTS_RENDER_PLATFORM_STAND_IN_H

#include "platform/winapi.h"
#include "tests/support/rgb.h"

#include <vector>

struct FrameCapture {
    RECT clientRect;           // what GetClientRect reports
    int swaps;                 // SwapBuffers calls with our device context
    int foreignSwaps;          // SwapBuffers calls with any other
    int width, height;         // size of the last frame read back
    std::vector<unsigned char> rgb; // last frame, bottom row first
};

extern FrameCapture capture;

// The window handle the tests pass and the device context wglGetCurrentDC gives.
HWND TestWindow();
HDC TestDeviceContext();

// Pixel of the last captured frame; x from the left, y from the bottom.
Rgb PixelAt(int x, int y);

#endif
