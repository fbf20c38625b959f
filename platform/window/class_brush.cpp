// The class background brush: with no rendering context drawing on it, the
// client area shows the brush wherever nothing was drawn, as the default
// erase does on the original platform. The X server paints it, as the
// window's background, on every expose.
#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#undef CursorShape // X.h's constant hides the function of internal.h

// The pixel of an 8-bit-per-channel colour in a true-colour visual.
static unsigned long PixelOf(const Visual *visual, unsigned char r, unsigned char g, unsigned char b)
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

void PaintClassBackground(HWND window)
{
    WindowRecord *rec = FindWindowRecord(window);
    if (!rec || !rec->client || !rec->client->shown())
        return;
    const ClassRecord *c = FindClass(rec->className.c_str());
    Window xid = fl_xid(rec->client);
    XWindowAttributes a;
    if (!XGetWindowAttributes(fl_display, xid, &a) || !a.visual)
        return;
    if (!c || !c->wc.hbrBackground || ContextDrawsOn(window) || (a.visual->c_class != TrueColor &&
                                                                   a.visual->c_class != DirectColor)) {
        XSetWindowBackgroundPixmap(fl_display, xid, None); // what is drawn stays
        return;
    }
    unsigned char r, g, b;
    Fl::get_color((Fl_Color)BrushColour(c->wc.hbrBackground), r, g, b);
    XSetWindowBackground(fl_display, xid, PixelOf(a.visual, r, g, b));
    XClearWindow(fl_display, xid);
}
