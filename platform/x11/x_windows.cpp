// The X requests the layer makes of its own windows: where a shown window
// lies and how large it is, the input focus, the background the server
// paints, the hidden stand-in a GL context draws into before its client
// area exists, and a round trip.
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

unsigned long XWindowOf(Fl_Window *w) { return w && w->shown() ? fl_xid(w) : 0; }

struct _XDisplay *DesktopDisplay() { return fl_display; }

int DesktopScreen() { return fl_screen; }

void SyncDesktop()
{
    if (fl_display)
        XSync(fl_display, False);
}

void MoveXWindow(Fl_Window *w, int x, int y)
{
    if (w->shown())
        XMoveWindow(fl_display, fl_xid(w), x, y);
}

void ResizeXWindow(Fl_Window *w, int width, int height)
{
    if (w->shown())
        XResizeWindow(fl_display, fl_xid(w), width, height);
}

void UnmapXWindow(Fl_Window *w)
{
    if (w->shown())
        XUnmapWindow(fl_display, fl_xid(w));
}

void GiveInputFocus(Fl_Window *w, unsigned long time)
{
    if (!w->shown())
        return;
    XSync(fl_display, False);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(fl_display, &focus, &revert);
    if (!(focus == None || focus == PointerRoot || focus == RootWindow(fl_display, fl_screen) || fl_find(focus)))
        return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(fl_display, fl_xid(w), &attributes) || attributes.map_state != IsViewable)
        return; // not mapped yet: the window manager gives it the focus
    XSetInputFocus(fl_display, fl_xid(w), RevertToParent, time);
}

namespace {

// The pixel of an 8-bit-per-channel colour in a true-colour visual.
unsigned long PixelOf(const Visual *visual, unsigned char r, unsigned char g, unsigned char b)
{
    auto channel = [](unsigned long mask, unsigned char value) -> unsigned long {
        if (!mask)
            return 0;
        int shift = 0, bits = 0;
        while (!((mask >> shift) & 1))
            shift++;
        while ((mask >> (shift + bits)) & 1)
            bits++;
        unsigned long v = bits >= 8 ? (unsigned long)value << (bits - 8) : (unsigned long)value >> (8 - bits);
        return (v << shift) & mask;
    };
    return channel(visual->red_mask, r) | channel(visual->green_mask, g) | channel(visual->blue_mask, b);
}

} // namespace

void SetXBackground(Fl_Window *w, int paint, unsigned colour)
{
    Window xid = fl_xid(w);
    XWindowAttributes a;
    if (!XGetWindowAttributes(fl_display, xid, &a) || !a.visual)
        return;
    if (!paint || (a.visual->c_class != TrueColor && a.visual->c_class != DirectColor)) {
        XSetWindowBackgroundPixmap(fl_display, xid, None);
        return;
    }
    unsigned char r, g, b;
    Fl::get_color((Fl_Color)colour, r, g, b);
    XSetWindowBackground(fl_display, xid, PixelOf(a.visual, r, g, b));
    XClearWindow(fl_display, xid);
}

unsigned long MakeStandInWindow(void *visualInfo, int width, int height, unsigned long *colormap)
{
    XVisualInfo *info = static_cast<XVisualInfo *>(visualInfo);
    Window root = RootWindow(fl_display, fl_screen);
    *colormap = XCreateColormap(fl_display, root, info->visual, AllocNone);
    XSetWindowAttributes attributes = {};
    attributes.colormap = *colormap;
    attributes.border_pixel = 0;
    return XCreateWindow(fl_display, root, 0, 0, width > 0 ? width : 1, height > 0 ? height : 1, 0, info->depth,
                         InputOutput, info->visual, CWColormap | CWBorderPixel, &attributes);
}

void DestroyStandInWindow(unsigned long window, unsigned long colormap)
{
    XDestroyWindow(fl_display, window);
    XFreeColormap(fl_display, colormap);
}
