// Reading the 32-bit properties (atoms, cardinals, WM_STATE) that window
// managers keep on windows.
#ifndef PLATFORM_X11_X_PROPERTIES_H
#define PLATFORM_X11_X_PROPERTIES_H

#include <X11/Xlib.h>

#include <vector>

// The first `most` items of window `w`'s property of type `type`, as
// Xlib hands format-32 items: one long each. Empty when the window has no
// such property, it is of another type or format, or the read fails.
std::vector<long> WindowLongs(Display *d, Window w, Atom property, Atom type, long most);

// Whether `atom` is among atoms read by WindowLongs.
int HasAtom(const std::vector<long> &atoms, Atom atom);

#endif
