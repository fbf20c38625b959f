// The X connection: opened in one place, with our handlers installed before
// Xlib or FLTK first speak to the server, and the atoms interned with it.
#include "platform/x11/x11_internal.h"

#include <FL/x.H>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

void InternAtoms()
{
    const char *names[] = {
#define DESKTOP_ATOM_NAME(field, name) name,
        DESKTOP_ATOMS(DESKTOP_ATOM_NAME)
#undef DESKTOP_ATOM_NAME
    };
    Atom *fields[] = {
#define DESKTOP_ATOM_ADDRESS(field, name) &X11().desktop.atoms.field,
        DESKTOP_ATOMS(DESKTOP_ATOM_ADDRESS)
#undef DESKTOP_ATOM_ADDRESS
    };
    const int count = (int)(sizeof names / sizeof names[0]);
    Atom found[count];
    XInternAtoms(fl_display, const_cast<char **>(names), count, False, found);
    for (int i = 0; i < count; i++)
        *fields[i] = found[i];
    char selection[32];
    std::snprintf(selection, sizeof selection, "WM_S%d", fl_screen);
    X11().desktop.atoms.wmSelection = XInternAtom(fl_display, selection, False);
    X11().desktop.interned = 1;
}

// What every X program does first, and FLTK's own opening would: the
// characters and the input method (XMODIFIERS) from the environment, before
// fl_open_display opens the input method. Only LC_CTYPE: the fields read
// and write numbers with a point.
void TakeLocaleFromEnvironment()
{
    if (std::setlocale(LC_CTYPE, "") && !XSupportsLocale())
        std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("");
}

// An input method XMODIFIERS names but that is not running (the daemon not
// started, or gone) would leave FLTK with none and a warning on stderr; the
// keyboard then goes through Xlib's own, as in other X programs. A server
// is running when it owns the selection "@server=<name>"; opening and
// closing one to see upset the selection replies FLTK reads later.
void UseXlibsInputMethodIfNoneAnswers(Display *display)
{
    const char *modifiers = XSetLocaleModifiers(nullptr);
    const char *im = modifiers ? std::strstr(modifiers, "@im=") : nullptr;
    if (!im)
        return;
    im += 4;
    size_t length = std::strcspn(im, "@");
    char server[300];
    if (length == 0 || length > 255)
        return;
    std::snprintf(server, sizeof server, "@server=%.*s", (int)length, im);
    // Xlib's own: no server to look for.
    if (std::strcmp(server, "@server=none") == 0 || std::strcmp(server, "@server=local") == 0)
        return;
    if (XGetSelectionOwner(display, XInternAtom(display, server, False)) == None)
        XSetLocaleModifiers("@im=none");
}

} // namespace

Display *OpenDesktop()
{
    if (!fl_display) {
        // A server that goes away ends the program with our line, whatever
        // is asking it: Xlib opening the display, FLTK's start-up, the GL
        // driver. FLTK would exit with its own message when there is no
        // display.
        InstallXErrorHandlers(nullptr);
        TakeLocaleFromEnvironment();
        Display *display = XOpenDisplay(nullptr);
        if (!display)
            return nullptr;
        InstallXErrorHandlers(display);
        UseXlibsInputMethodIfNoneAnswers(display);
        fl_open_display(display);
    }
    if (!X11().desktop.interned)
        InternAtoms();
    return fl_display;
}

Display *OpenSideConnection() { return fl_display ? XOpenDisplay(DisplayString(fl_display)) : nullptr; }

const DesktopAtoms &Atoms()
{
    // A display FLTK opened by itself, before the layer was asked to start.
    if (!X11().desktop.interned && fl_display)
        InternAtoms();
    return X11().desktop.atoms;
}
