// Device contexts, pixel formats and GL contexts on GLX. A window's context
// is usable from SetPixelFormat on, before the window is shown: until the
// client area has its X window, the context draws into a hidden stand-in
// of the same visual, then moves to the client area.
#include "platform/testing.h"
#include "platform/window_record.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <GL/glx.h>

#include <map>
#include <set>
#include <vector>

struct GlContextRecord {
    GLXContext glx;
    VisualID visual;
};

namespace {

struct PixelFormat {
    XVisualInfo *info;
};

struct Surface {
    // Stays valid because the table only grows: entries are never removed or reordered.
    int format;          // 1-based index into formats
    Colormap colormap;
    Window standIn;
};

// The visuals live as long as the program; given back at exit.
struct FormatTable : std::vector<PixelFormat> {
    ~FormatTable()
    {
        for (PixelFormat &f : *this)
            XFree(f.info);
    }
};
FormatTable formats;
std::map<HWND, Surface> surfaces;
std::set<GlContextRecord *> contexts;
// Points into contexts without owning the record. It changes together with currentDc, while
// currentDrawable also changes alone when the same context moves between a window's two drawables.
GlContextRecord *current;
HDC currentDc;
GLXDrawable currentDrawable;

// Takes only a value whose low four bits are 8 and subtracts 8, so 0x5008 gives 0x5000. That
// window must still have a record, so a DC that outlives its window yields null.
HWND WindowOfDc(HDC dc)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(dc);
    if ((v & 15) != 8)
        return nullptr;
    HWND window = reinterpret_cast<HWND>(v - 8);
    return FindWindowRecord(window) ? window : nullptr;
}

Surface *SurfaceOf(HWND window)
{
    auto it = surfaces.find(window);
    return it == surfaces.end() ? nullptr : &it->second;
}

// Worked out anew on each call, since the answer changes as the client area is shown or hidden. 0
// means the window has no record or no pixel format yet.
GLXDrawable DrawableOf(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    Surface *s = SurfaceOf(window);
    if (!r || !s)
        return 0;
    if (r->client && r->client->shown())
        return fl_xid(r->client);
    return s->standIn;
}

// Leaves current and currentDc to the caller. On failure currentDrawable keeps its old value.
int Bind(GlContextRecord *context, GLXDrawable drawable)
{
    if (!glXMakeCurrent(fl_display, drawable, context->glx))
        return 0;
    currentDrawable = drawable;
    return 1;
}

void Unbind()
{
    if (fl_display)
        glXMakeCurrent(fl_display, None, nullptr);
    current = nullptr;
    currentDc = nullptr;
    currentDrawable = 0;
}

} // namespace

HDC GetDC(HWND window)
{
    if (!FindWindowRecord(window))
        return nullptr;
    return reinterpret_cast<HDC>(reinterpret_cast<uintptr_t>(window) + 8);
}

int ReleaseDC(HWND window, HDC dc) { return dc && WindowOfDc(dc) == window ? 1 : 0; }

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR *pfd)
{
    if (!WindowOfDc(dc) || !pfd || !PlatformInit())
        return 0;
    if (!(pfd->dwFlags & PFD_SUPPORT_OPENGL) || pfd->iPixelType != PFD_TYPE_RGBA)
        return 0;
    // Bits per channel: 24 or 32 colour bits ask for 8, 16 ask for 5, and fewer than 15 for 1, the
    // least that still counts as a request.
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
    XVisualInfo *info = glXChooseVisual(fl_display, fl_screen, attributes.data());
    if (!info)
        return 0;
    // Different descriptors can lead to the same visual. Reusing its entry gives them the same
    // number, which SetPixelFormat compares, and keeps the table from growing with each call.
    for (size_t i = 0; i < formats.size(); i++)
        if (formats[i].info->visualid == info->visualid) {
            XFree(info);
            return (int)i + 1;
        }
    formats.push_back(PixelFormat{info});
    return (int)formats.size();
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR *)
{
    HWND window = WindowOfDc(dc);
    if (!window || format < 1 || format > (int)formats.size())
        return FALSE;
    // A repeated call with the same number succeeds and creates nothing; another number is
    // refused.
    if (Surface *s = SurfaceOf(window))
        return s->format == format; // set once per window
    XVisualInfo *info = formats[format - 1].info;
    Window root = RootWindow(fl_display, fl_screen);
    Surface s;
    s.format = format;
    s.colormap = XCreateColormap(fl_display, root, info->visual, AllocNone);
    XSetWindowAttributes attributes = {};
    attributes.colormap = s.colormap;
    // Needed when the visual's depth differs from the root's: the default border is copied from
    // the parent, and X then refuses the window with BadMatch.
    attributes.border_pixel = 0;
    WindowRecord *r = FindWindowRecord(window);
    int w = 1, h = 1;
    ClientSize(r, &w, &h);
    s.standIn = XCreateWindow(fl_display, root, 0, 0, w > 0 ? w : 1, h > 0 ? h : 1, 0, info->depth, InputOutput,
                              info->visual, CWColormap | CWBorderPixel, &attributes);
    // Stored before the client area is shown again, because ClientVisual answers from this entry.
    surfaces[window] = s;
    // A client area shown already is made again with the new visual.
    if (r->client && r->client->shown()) {
        r->client->hide();
        r->client->show();
    }
    return TRUE;
}

int ClientVisual(HWND window, void **visualInfo, unsigned long *colormap)
{
    Surface *s = SurfaceOf(window);
    if (!s)
        return 0;
    *visualInfo = formats[s->format - 1].info;
    *colormap = s->colormap;
    return 1;
}

// Does nothing unless the current context belongs to this window and is bound to another drawable.
void ClientWindowMade(HWND window)
{
    if (current && currentDc && WindowOfDc(currentDc) == window) {
        GLXDrawable d = DrawableOf(window);
        if (d && d != currentDrawable)
            Bind(current, d);
    }
}

void ClientWindowGoing(HWND window)
{
    Surface *s = SurfaceOf(window);
    if (s && current && currentDc && WindowOfDc(currentDc) == window)
        Bind(current, s->standIn);
}

// The context is unbound first so that it isn't left current on a destroyed window. The context
// itself survives and can be made current on another window of the same visual.
void ReleaseWindowGl(HWND window)
{
    Surface *s = SurfaceOf(window);
    if (current && currentDc && WindowOfDc(currentDc) == window)
        Unbind();
    if (!s)
        return;
    XDestroyWindow(fl_display, s->standIn);
    XFreeColormap(fl_display, s->colormap);
    surfaces.erase(window);
}

int ContextDrawsOn(HWND window) { return current && currentDc && WindowOfDc(currentDc) == window; }

HGLRC wglCreateContext(HDC dc)
{
    HWND window = WindowOfDc(dc);
    Surface *s = window ? SurfaceOf(window) : nullptr;
    if (!s || GlContextCreationFails())
        return nullptr;
    XVisualInfo *info = formats[s->format - 1].info;
    GLXContext glx = glXCreateContext(fl_display, info, nullptr, True);
    if (!glx)
        return nullptr;
    GlContextRecord *c = new GlContextRecord{glx, info->visualid};
    contexts.insert(c);
    return c;
}

// A refused call leaves the earlier binding recorded, because current and currentDc change only
// after Bind succeeds. A null context releases whatever is current and succeeds even if nothing
// was.
BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    if (!context) {
        if (current)
            Unbind();
        return TRUE;
    }
    // Looks the pointer up before reading through it, so a deleted context's handle is refused
    // without touching freed memory.
    if (!contexts.count(context))
        return FALSE;
    HWND window = WindowOfDc(dc);
    Surface *s = window ? SurfaceOf(window) : nullptr;
    // GLX binds a context only to a drawable of the visual it was created with.
    if (!s || formats[s->format - 1].info->visualid != context->visual)
        return FALSE;
    if (!Bind(context, DrawableOf(window)))
        return FALSE;
    current = context;
    currentDc = dc;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context)
{
    if (!context || !contexts.count(context))
        return FALSE;
    // Unbinding first keeps current from pointing at the record deleted below.
    if (context == current)
        Unbind();
    glXDestroyContext(fl_display, context->glx);
    contexts.erase(context);
    delete context;
    return TRUE;
}

HDC wglGetCurrentDC()
{
    return current && currentDc && WindowOfDc(currentDc) ? currentDc : nullptr;
}

// Swaps the drawable the window uses at this moment, whether or not a context is current on it.
BOOL SwapBuffers(HDC dc)
{
    HWND window = WindowOfDc(dc);
    GLXDrawable d = window ? DrawableOf(window) : 0;
    if (!d)
        return FALSE;
    glXSwapBuffers(fl_display, d);
    return TRUE;
}
