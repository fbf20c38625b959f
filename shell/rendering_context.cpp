// The main window's rendering context: made on WM_CREATE, kept for the
// window's whole life.
#include "shell/shell.h"

static HDC deviceContext;
static HGLRC renderingContext;

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "descriptor layout");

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
    deviceContext = GetDC(window);
    int format = ChoosePixelFormat(deviceContext, &pixelFormat);
    SetPixelFormat(deviceContext, format, &pixelFormat);
    renderingContext = wglCreateContext(deviceContext);
    if (!renderingContext)
        MessageBox(window, "OpenGL の描画コンテキストを作成できませんでした", "Error", MB_OK | MB_ICONWARNING);
    wglMakeCurrent(deviceContext, renderingContext);
}

void DestroyGlContext(HWND)
{
    wglMakeCurrent(deviceContext, nullptr);
    wglDeleteContext(renderingContext);
    renderingContext = nullptr;
}

void ReleaseMainDeviceContext(HWND window)
{
    ReleaseDC(window, deviceContext);
    deviceContext = nullptr;
}

int HaveRenderingContext() { return renderingContext != nullptr; }
