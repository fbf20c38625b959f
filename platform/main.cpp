// The process entry: sets how the heap is kept, checks for a display, then
// runs the program's WinMain.
#include "platform/internal.h"
#include "platform/process_heap.h"
#include "platform/x_errors.h"

#include <FL/x.H>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    KeepHeapAcrossFrames();
    // A server that goes away ends the program with our line, whatever is
    // asking it: Xlib opening the display, FLTK's start-up, the GL driver.
    InstallXErrorHandlers(nullptr);
    // FLTK would exit with its own message when there is no display.
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "kurenopi: cannot open X display\n");
        return 1;
    }
    InstallXErrorHandlers(display);
    fl_open_display(display);
    PlatformInit();
    std::string commandLine;
    for (int i = 1; i < argc; i++) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandle(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
