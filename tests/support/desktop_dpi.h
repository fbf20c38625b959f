// The desktop's scale as desktops set it: Xft.dpi in the root window's
// RESOURCE_MANAGER, which programs read as they connect.
#ifndef TESTS_DESKTOP_DPI_H
#define TESTS_DESKTOP_DPI_H

#include <string>

typedef struct _XDisplay Display;

// Xvfb drops the root's properties when its last client leaves, so the
// resources hold a connection of their own until they are destroyed or
// released: release them before the server stops.
class DesktopResources {
public:
    ~DesktopResources() { Release(); }
    // Replaces RESOURCE_MANAGER on DISPLAY's root; false without a display.
    bool Set(const std::string &resources);
    // RESOURCE_MANAGER holding "Xft.dpi: <dpi>" alone.
    bool SetDpi(int dpi) { return Set("Xft.dpi:\t" + std::to_string(dpi) + "\n"); }
    void Release();

private:
    Display *display_ = nullptr;
};

#endif
