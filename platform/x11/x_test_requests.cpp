// The tests' hooks that make X requests (testing/testing.h): in the tests'
// library, platform_testing, never in the program.
#include "platform/testing/testing.h"

#include "platform/window/window.h"
#include "platform/x11/x11_internal.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <dlfcn.h>

int ClientScreenOrigin(HWND window, int *x, int *y)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->client || !r->client->shown())
        return 0;
    Window child;
    return XTranslateCoordinates(fl_display, fl_xid(r->client), RootWindow(fl_display, fl_screen), 0, 0, x, y,
                                 &child) != 0;
}

void SendRefusedRequest(int kind)
{
    if (!fl_display)
        return;
    if (kind == 0) {
        XCreatePixmap(fl_display, RootWindow(fl_display, fl_screen), 1, 1, 0);
    } else if (kind == 1) {
        XFreePixmap(fl_display, 1);
    } else {
        // The input focus given to a window that is not mapped. CurrentTime,
        // as no focus change of ours carries: a stamped request older than
        // the last change is dropped without the error this is to cause.
        Window w = XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), 0, 0, 1, 1, 0, 0, 0);
        XSetInputFocus(fl_display, w, RevertToParent, CurrentTime);
        XDestroyWindow(fl_display, w);
    }
    XFlush(fl_display);
}

int GeometryOfAGoneWindow(unsigned int before, unsigned int *width, unsigned int *height)
{
    *width = *height = before;
    if (!fl_display)
        return -1;
    GeometryQuery query = reinterpret_cast<GeometryQuery>(dlsym(RTLD_DEFAULT, "XGetGeometry"));
    if (!query)
        return -1;
    Window w = XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), 0, 0, 64, 48, 0, 0, 0);
    XDestroyWindow(fl_display, w);
    ExpectErrorsOn(w);
    Window root = before;
    int x = before, y = before;
    unsigned int border = before, depth = before;
    return query(fl_display, w, &root, &x, &y, width, height, &border, &depth);
}
