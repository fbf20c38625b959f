// The main window's rendering context: made on WM_CREATE, kept for the
// window's whole life.
#include "shell/shell.h"

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "descriptor layout");

// Asks for 24 colour bits, a 16-bit depth buffer for the depth test and double buffering for
// SwapBuffers.
static const PIXELFORMATDESCRIPTOR pixelFormat = {
    sizeof(PIXELFORMATDESCRIPTOR),
    1,
    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
    PFD_TYPE_RGBA,
    24,
    0, 0, 0, 0, 0, 0,
    0, 0,
    0, 0, 0, 0, 0,
    16,
    0,
    0,
    PFD_MAIN_PLANE,
    0,
    0, 0, 0,
};

void CreateGlContext(HWND window)
{
    shell.deviceContext = GetDC(window);
    int format = ChoosePixelFormat(shell.deviceContext, &pixelFormat);
    // The pixel format must be set before wglCreateContext, which takes it from the device
    // context.
    SetPixelFormat(shell.deviceContext, format, &pixelFormat);
    shell.renderingContext = wglCreateContext(shell.deviceContext);
    if (!shell.renderingContext)
        MessageBox(window, "OpenGL の描画コンテキストを作成できませんでした", "Error", MB_OK | MB_ICONWARNING);
    wglMakeCurrent(shell.deviceContext, shell.renderingContext);
}

void DestroyGlContext(HWND)
{
    // The context is released from this thread before it is deleted; the null left behind makes
    // HaveRenderingContext return 0, so no later tick draws.
    wglMakeCurrent(shell.deviceContext, nullptr);
    wglDeleteContext(shell.renderingContext);
    shell.renderingContext = nullptr;
}

void ReleaseMainDeviceContext(HWND window)
{
    ReleaseDC(window, shell.deviceContext);
    shell.deviceContext = nullptr;
}

int HaveRenderingContext() { return shell.renderingContext != nullptr; }
