#include "tests/render/render_glx_window.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

static Display *display;
static Window window;
static Colormap colormap;
static GLXContext context;

int OpenGlxWindow(int width, int height)
{
    // The connection stays open until the process ends: closing it unloads
    // the GL driver, whose one-time allocations would then be reported as
    // leaks from a module that no longer has a name.
    if (!display) {
        display = XOpenDisplay(nullptr);
        if (!display)
            return 0;
    }
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                        GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
    XVisualInfo *visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (!visual)
        return 0;
    Window root = RootWindow(display, visual->screen);
    colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes set = {};
    set.colormap = colormap;
    set.border_pixel = 0;
    // Never mapped: the back buffer is private to the context, so what is
    // drawn there is read back whatever else is on the display.
    window = XCreateWindow(display, root, 0, 0, (unsigned)width, (unsigned)height, 0, visual->depth,
                           InputOutput, visual->visual, CWColormap | CWBorderPixel, &set);
    context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    if (!context || !glXMakeCurrent(display, window, context))
        return 0;
    return 1;
}

void SwapGlxWindow()
{
    glXSwapBuffers(display, window);
}

void CloseGlxWindow()
{
    if (!display)
        return;
    glXMakeCurrent(display, None, nullptr);
    if (context)
        glXDestroyContext(display, context);
    if (window)
        XDestroyWindow(display, window);
    if (colormap)
        XFreeColormap(display, colormap);
    XSync(display, False);
    context = nullptr;
    window = 0;
    colormap = 0;
}
