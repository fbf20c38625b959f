// Frozen pictures: an XImage of the client area, read when a menu opens and
// written back on each expose until the next frame is drawn.
#include "platform/x11/desktop.h"

#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>

namespace {

// The window's kept picture, if it has one.
FrozenPicture *KeptPicture(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    return r && r->frozen.image ? &r->frozen : nullptr;
}

// The client area's X window, if it is on screen now.
Window ViewableClient(HWND window, XWindowAttributes *attributes)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->client || !r->client->shown() || r->minimized)
        return 0;
    Window xid = fl_xid(r->client);
    if (!XGetWindowAttributes(fl_display, xid, attributes) || attributes->map_state != IsViewable)
        return 0;
    return xid;
}

} // namespace

int KeepFrozenPicture(HWND window)
{
    DropFrozenPicture(window);
    XWindowAttributes a;
    Window xid = ViewableClient(window, &a);
    if (!xid)
        return 0;
    // X reads only the part of a window that lies on the screen.
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(fl_display, xid, a.root, 0, 0, &rootX, &rootY, &child);
    int x0 = std::max(0, -rootX), y0 = std::max(0, -rootY);
    int x1 = std::min(a.width, a.screen->width - rootX), y1 = std::min(a.height, a.screen->height - rootY);
    if (x1 <= x0 || y1 <= y0)
        return 0;
    XSync(fl_display, False); // the last frame is on the window
    XImage *image = XGetImage(fl_display, xid, x0, y0, (unsigned)(x1 - x0), (unsigned)(y1 - y0), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    FindWindowRecord(window)->frozen = FrozenPicture{image, x0, y0, a.width, a.height};
    return 1;
}

void PutBackFrozenPicture(HWND window)
{
    const FrozenPicture *kept = KeptPicture(window);
    if (!kept)
        return;
    XWindowAttributes a;
    Window xid = ViewableClient(window, &a);
    if (!xid)
        return;
    const FrozenPicture &p = *kept;
    if (a.width != p.width || a.height != p.height) {
        DropFrozenPicture(window);
        return;
    }
    GC gc = XCreateGC(fl_display, xid, 0, nullptr);
    XPutImage(fl_display, xid, gc, p.image, 0, 0, p.x, p.y, (unsigned)p.image->width, (unsigned)p.image->height);
    XFreeGC(fl_display, gc);
    XFlush(fl_display);
}

void DropFrozenPicture(HWND window)
{
    FrozenPicture *kept = KeptPicture(window);
    if (!kept)
        return;
    XDestroyImage(kept->image);
    *kept = FrozenPicture{};
}
