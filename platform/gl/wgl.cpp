// The layer's GL binding: device contexts, pixel formats and GL contexts
// (the wgl calls) on GLX. A window's context is usable from SetPixelFormat
// on, before the window is shown: until the client area has its X window,
// the context draws into a hidden stand-in of the same visual, then moves
// to the client area.
#include "platform/gl/gl.h"

#include "platform/layer_state.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <FL/Fl_Window.H>

#include <GL/glx.h>

#include <map>
#include <vector>

// A pixel format: the GLX visual ChoosePixelFormat found.
struct PixelFormatRecord {
    XVisualInfo *visual;
};

struct GlContextRecord {
    HGLRC handle;
    GLXContext glx;
    VisualID visual; // of the pixel format it was made for
};

namespace {

// A window's device context carries the window's serial number.
WindowRecord *RecordOfDc(HDC dc)
{
    return FindWindowRecord(MakeHandle<HWND>(HANDLE_WINDOW, HandleSerial(dc, HANDLE_DEVICE_CONTEXT)));
}

HWND WindowOfDc(HDC dc)
{
    WindowRecord *r = RecordOfDc(dc);
    return r ? r->handle : nullptr;
}

GlContextRecord *FindContext(HGLRC context)
{
    auto it = Layer().gl.contexts.find(HandleSerial(context, HANDLE_GL_CONTEXT));
    return it == Layer().gl.contexts.end() ? nullptr : it->second;
}

// The window's surface, once it has a pixel format.
GlSurface *SurfaceOf(WindowRecord *r) { return r && r->surface.format ? &r->surface : nullptr; }
GlSurface *SurfaceOf(HWND window) { return SurfaceOf(FindWindowRecord(window)); }

GLXDrawable DrawableOf(WindowRecord *r)
{
    GlSurface *s = SurfaceOf(r);
    if (!s)
        return 0;
    if (r->client && r->client->shown())
        return XWindowOf(r->client);
    return s->standIn;
}

// A window larger than the viewport or the driver's buffers is drawn out
// of bounds: llvmpipe crashes on a 32767-pixel square.
void LearnLargestDrawable()
{
    if (Layer().gl.largestW)
        return;
    GLint viewport[2] = {0, 0}, texture = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    if (viewport[0] <= 0 || viewport[1] <= 0 || texture <= 0)
        return;
    Layer().gl.largestW = viewport[0] < texture ? viewport[0] : texture;
    Layer().gl.largestH = viewport[1] < texture ? viewport[1] : texture;
}

int Bind(GlContextRecord *context, GLXDrawable drawable)
{
    if (!glXMakeCurrent(DesktopDisplay(), drawable, context->glx))
        return 0;
    Layer().gl.currentDrawable = drawable;
    LearnLargestDrawable();
    return 1;
}

void Unbind()
{
    if (DesktopDisplay())
        glXMakeCurrent(DesktopDisplay(), None, nullptr);
    Layer().gl.current = nullptr;
    Layer().gl.currentDc = nullptr;
    Layer().gl.currentDrawable = 0;
}

} // namespace

HDC GetDC(HWND window)
{
    if (!FindWindowRecord(window))
        return nullptr;
    return MakeHandle<HDC>(HANDLE_DEVICE_CONTEXT, HandleSerial(window, HANDLE_WINDOW));
}

int ReleaseDC(HWND window, HDC dc) { return dc && WindowOfDc(dc) == window ? 1 : 0; }

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR *pfd)
{
    if (!WindowOfDc(dc) || !pfd || !PlatformInit())
        return 0;
    if (!(pfd->dwFlags & PFD_SUPPORT_OPENGL) || pfd->iPixelType != PFD_TYPE_RGBA)
        return 0;
    int channel = pfd->cColorBits >= 24 ? 8 : pfd->cColorBits >= 15 ? 5 : 1;
    std::vector<int> attributes = {GLX_RGBA, GLX_RED_SIZE, channel, GLX_GREEN_SIZE, channel, GLX_BLUE_SIZE, channel};
    if (pfd->dwFlags & PFD_DOUBLEBUFFER)
        attributes.push_back(GLX_DOUBLEBUFFER);
    if (pfd->cAlphaBits)
        attributes.insert(attributes.end(), {GLX_ALPHA_SIZE, 1});
    if (pfd->cDepthBits)
        attributes.insert(attributes.end(), {GLX_DEPTH_SIZE, pfd->cDepthBits});
    if (pfd->cStencilBits)
        attributes.insert(attributes.end(), {GLX_STENCIL_SIZE, pfd->cStencilBits});
    if (pfd->cAccumBits) {
        int a = pfd->cAccumBits >= 32 ? 8 : 1;
        attributes.insert(attributes.end(), {GLX_ACCUM_RED_SIZE, a, GLX_ACCUM_GREEN_SIZE, a, GLX_ACCUM_BLUE_SIZE, a});
    }
    attributes.push_back(None);
    if (!FitGlDriverToAddressSpace())
        return 0; // the driver, which loads now, would not fit
    GlDriverSettingUp(1);
    XVisualInfo *info = glXChooseVisual(DesktopDisplay(), DesktopScreen(), attributes.data());
    GlDriverSettingUp(0);
    if (!info)
        return 0;
    for (size_t i = 0; i < Layer().gl.formats.size(); i++)
        if (Layer().gl.formats[i]->visual->visualid == info->visualid) {
            XFree(info);
            return (int)i + 1;
        }
    Layer().gl.formats.push_back(new PixelFormatRecord{info});
    return (int)Layer().gl.formats.size();
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR *)
{
    HWND window = WindowOfDc(dc);
    if (!window || format < 1 || format > (int)Layer().gl.formats.size())
        return FALSE;
    if (GlSurface *s = SurfaceOf(window))
        return s->format == format; // set once per window
    GlSurface s;
    s.format = format;
    WindowRecord *r = FindWindowRecord(window);
    int w = 1, h = 1;
    ClientSize(r, &w, &h);
    s.standIn = MakeStandInWindow(Layer().gl.formats[format - 1]->visual, w, h, &s.colormap);
    r->surface = s;
    // A client area shown already is made again with the new visual.
    if (r->client && r->client->shown()) {
        r->client->hide();
        r->client->show();
    }
    return TRUE;
}

int ClientVisual(HWND window, void **visualInfo, unsigned long *colormap)
{
    GlSurface *s = SurfaceOf(window);
    if (!s)
        return 0;
    *visualInfo = Layer().gl.formats[s->format - 1]->visual;
    *colormap = s->colormap;
    return 1;
}

void ClientWindowMade(HWND window)
{
    if (ContextDrawsOn(window)) {
        GLXDrawable d = DrawableOf(FindWindowRecord(window));
        if (d && d != Layer().gl.currentDrawable)
            Bind(Layer().gl.current, d);
    }
}

void ClientWindowGoing(HWND window)
{
    GlSurface *s = SurfaceOf(window);
    if (s && ContextDrawsOn(window))
        Bind(Layer().gl.current, s->standIn);
}

void ReleaseWindowGl(HWND window)
{
    GlSurface *s = SurfaceOf(window);
    if (ContextDrawsOn(window))
        Unbind();
    if (!s)
        return;
    DestroyStandInWindow(s->standIn, s->colormap);
    *s = GlSurface{};
}

int LargestDrawable(int *width, int *height)
{
    *width = Layer().gl.largestW;
    *height = Layer().gl.largestH;
    return Layer().gl.largestW > 0;
}

// The current context and device context are set and dropped together.
int ContextDrawsOn(HWND window) { return Layer().gl.current && WindowOfDc(Layer().gl.currentDc) == window; }

HGLRC wglCreateContext(HDC dc)
{
    GlSurface *s = SurfaceOf(RecordOfDc(dc));
    if (!s || Layer().faults.glContext)
        return nullptr;
    XVisualInfo *info = Layer().gl.formats[s->format - 1]->visual;
    GLXContext glx = glXCreateContext(DesktopDisplay(), info, nullptr, True);
    if (!glx)
        return nullptr;
    uintptr_t serial = Layer().gl.nextSerial++;
    GlContextRecord *c = new GlContextRecord{MakeHandle<HGLRC>(HANDLE_GL_CONTEXT, serial), glx, info->visualid};
    Layer().gl.contexts[serial] = c;
    return c->handle;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle)
{
    if (!handle) {
        if (Layer().gl.current)
            Unbind();
        return TRUE;
    }
    GlContextRecord *context = FindContext(handle);
    if (!context)
        return FALSE;
    WindowRecord *r = RecordOfDc(dc);
    GlSurface *s = SurfaceOf(r);
    if (!s || Layer().gl.formats[s->format - 1]->visual->visualid != context->visual)
        return FALSE;
    if (!Bind(context, DrawableOf(r)))
        return FALSE;
    Layer().gl.current = context;
    Layer().gl.currentDc = dc;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC handle)
{
    GlContextRecord *context = FindContext(handle);
    if (!context)
        return FALSE;
    if (context == Layer().gl.current)
        Unbind();
    glXDestroyContext(DesktopDisplay(), context->glx);
    Layer().gl.contexts.erase(HandleSerial(handle, HANDLE_GL_CONTEXT));
    delete context;
    return TRUE;
}

HDC wglGetCurrentDC()
{
    return Layer().gl.current && WindowOfDc(Layer().gl.currentDc) ? Layer().gl.currentDc : nullptr;
}

BOOL SwapBuffers(HDC dc)
{
    WindowRecord *r = RecordOfDc(dc);
    GLXDrawable d = DrawableOf(r);
    if (!d)
        return FALSE;
    glXSwapBuffers(DesktopDisplay(), d);
    DropFrozenPicture(r->handle); // a new picture is up
    Layer().gl.framesShown++;
    return TRUE;
}
