// The process entry: sets how the heap is kept, checks for a display, then
// runs the program's WinMain.
#include "platform/entry/process_heap.h"

#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    KeepHeapAcrossFrames();
    if (!OpenDesktop()) {
        std::fprintf(stderr, "kurenopi: cannot open X display\n");
        return 1;
    }
    PlatformInit();
    std::string commandLine;
    for (int i = 1; i < argc; i++) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandle(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
