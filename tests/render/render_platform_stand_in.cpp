/*
 * Answers the renderer's window-system calls from one global record, which tests fill in before
 * drawing and read afterwards. The addresses of two static ints serve as handles, matched by
 * comparison; a swap on the known one copies the back buffer into the record, and PixelAt indexes
 * that copy.
 */
#include "tests/render/render_platform_stand_in.h"

#include "tests/render/render_glx_window.h"

#include <GL/gl.h>

FrameCapture capture;

static int windowToken, dcToken;

HWND TestWindow() { return (HWND)&windowToken; }
HDC TestDeviceContext() { return (HDC)&dcToken; }

BOOL GetClientRect(HWND window, RECT *rect)
{
    if (window != TestWindow())
        return FALSE;
    *rect = capture.clientRect;
    return TRUE;
}

HDC wglGetCurrentDC() { return TestDeviceContext(); }

BOOL SwapBuffers(HDC dc)
{
    if (dc != TestDeviceContext()) {
        ++capture.foreignSwaps;
        return FALSE;
    }
    ++capture.swaps;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    capture.width = viewport[2];
    capture.height = viewport[3];
    capture.rgb.assign((size_t)capture.width * (size_t)capture.height * 3, 0);
    glReadBuffer(GL_BACK);
    // With GL's default alignment of 4, a 301-pixel row of 903 bytes would be padded to 904 and
    // overrun the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, capture.width, capture.height, GL_RGB, GL_UNSIGNED_BYTE, capture.rgb.data());
    SwapGlxWindow();
    return TRUE;
}

Rgb PixelAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= capture.width || y >= capture.height)
        return {-1, -1, -1};
    const unsigned char *p = &capture.rgb[((size_t)y * (size_t)capture.width + (size_t)x) * 3];
    return {p[0], p[1], p[2]};
}
