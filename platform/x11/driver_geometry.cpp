// The GL driver asks the server for its window's size before it draws a
// frame (Mesa's software path calls XGetGeometry). When another client has
// destroyed the drawing area and we have not yet read of it, the request is
// refused; Mesa 22 then takes sizes it never set from its stack, and its
// rasterizer threads write past their buffers. The program exports this
// definition, so the driver's calls reach it before libX11's: a refused
// request reports an empty window, which the driver draws nothing into.
#include "platform/x11/x11_internal.h"

#include <dlfcn.h>

namespace {

GeometryQuery LibX11Geometry()
{
    GeometryQuery &query = X11().xErrors.libX11Geometry;
    if (!query)
        query = reinterpret_cast<GeometryQuery>(dlsym(RTLD_NEXT, "XGetGeometry"));
    return query;
}

} // namespace

extern "C" Status XGetGeometry(Display *display, Drawable drawable, Window *root, int *x, int *y,
                               unsigned int *width, unsigned int *height, unsigned int *border,
                               unsigned int *depth)
{
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    GeometryQuery query = LibX11Geometry();
    return query ? query(display, drawable, root, x, y, width, height, border, depth) : 0;
}

void FindLibX11Geometry() { LibX11Geometry(); }
