// The render tests' GL window on Windows: the same calls as the GLX one
// (tests/render/render_glx_window.h), a hidden window with a double-buffered RGB
// pixel format, a depth buffer and a current WGL context.
#include "tests/render/render_glx_window.h"

#include "platform/winapi.h"

static HWND window;
static HDC dc;
static HGLRC context;

int OpenGlxWindow(int width, int height)
{
    const char *className = "kurenopi render test";
    WNDCLASSA windowClass = {};
    // Its own device context, which keeps the pixel format it is given.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return 0;
    // Never shown: the back buffer is private to the context, so what is
    // drawn there is read back whatever else is on the display.
    window = CreateWindowExA(0, className, "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
    if (!window)
        return 0;
    dc = GetDC(window);
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 16;
    wanted.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(dc, &wanted);
    if (!format || !SetPixelFormat(dc, format, &wanted))
        return 0;
    context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context))
        return 0;
    return 1;
}

// Not SwapBuffers: in the test program that name is the renderer's
// recording stand-in, which calls this.
void SwapGlxWindow()
{
    wglSwapLayerBuffers(dc, WGL_SWAP_MAIN_PLANE);
}

void CloseGlxWindow()
{
    wglMakeCurrent(nullptr, nullptr);
    if (context)
        wglDeleteContext(context);
    if (dc)
        ReleaseDC(window, dc);
    if (window)
        DestroyWindow(window);
    context = nullptr;
    dc = nullptr;
    window = nullptr;
}
