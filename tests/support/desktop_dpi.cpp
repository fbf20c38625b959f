/*
 * Publishes X resources over one connection, opened by the first Set and kept until Release.
 */
#include "tests/support/desktop_dpi.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool DesktopResources::Set(const std::string &resources)
{
    if (!display_)
        display_ = XOpenDisplay(nullptr);
    if (!display_)
        return false;
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(resources.data()), (int)resources.size());
    // Waits for the server, so a client that connects next reads the new value.
    XSync(display_, False);
    return true;
}

void DesktopResources::Release()
{
    if (display_)
        XCloseDisplay(display_);
    display_ = nullptr;
}
