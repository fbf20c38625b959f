// How large the desktop wants things drawn: the Xft.dpi resource that
// desktops set in the root window's RESOURCE_MANAGER for their scale, else
// 96. Fonts follow the dpi as it is, sizes too from 96 up.
#include "platform/x11/x11_internal.h"

#include "platform/layer_state.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>

namespace {

const double standardDpi = 96;
// Outside these the value is a mistake, not a screen: text at a tenth of
// its size, or ten times it, helps nobody.
const double lowestDpi = 48;
const double highestDpi = 480;

int Plausible(double dpi) { return std::isfinite(dpi) && dpi >= lowestDpi && dpi <= highestDpi; }

} // namespace

double DpiOfResources(const char *resources)
{
    if (!resources)
        return standardDpi;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return standardDpi;
    double dpi = standardDpi;
    char *type = nullptr;
    XrmValue value = {0, nullptr};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char *end = nullptr;
        double read = std::strtod(value.addr, &end);
        while (end && (*end == ' ' || *end == '\t'))
            end++;
        // Only a plain number in range counts; anything else is the standard.
        if (end != value.addr && end && *end == '\0' && Plausible(read))
            dpi = read;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

DesktopScaleRecord DesktopScaleOfDpi(double dpi)
{
    if (!Plausible(dpi))
        dpi = standardDpi;
    DesktopScaleRecord s;
    s.dpi = dpi;
    s.fonts = dpi / standardDpi;
    // As Windows scales what it draws for a program: by the dpi itself, from
    // 100 % up (below the standard, windows keep their standard size).
    s.sizes = s.fonts < 1 ? 1 : s.fonts;
    return s;
}

namespace {

// Xft.dpi in the root window's RESOURCE_MANAGER as it is now; the
// connection's copy is what it held when the display was opened.
double DpiOfRootResources()
{
    std::string resources;
    if (!WindowText(fl_display, RootWindow(fl_display, fl_screen), XA_RESOURCE_MANAGER, XA_STRING, 1 << 16,
                    &resources))
        return standardDpi;
    return DpiOfResources(resources.c_str());
}

} // namespace

const DesktopScaleRecord &DesktopScale()
{
    // Read once, from the connection's copy of the resources: a program
    // keeps the scale it started with, as it keeps its window sizes.
    ScaleState &s = Layer().scale;
    if (s.read)
        return s.scale;
    if (!fl_display) {
        s.scale = DesktopScaleOfDpi(standardDpi);
    } else {
        double dpi = s.forgotten ? DpiOfRootResources() : DpiOfResources(XResourceManagerString(fl_display));
        s.scale = DesktopScaleOfDpi(dpi);
        s.read = 1;
        s.forgotten = 0;
    }
    return s.scale;
}

int ScaledSize(int pixels) { return (int)std::lround(pixels * DesktopScale().sizes); }

int ScaledFont(int pixels) { return (int)std::lround(pixels * DesktopScale().fonts); }
