// The shell through its own window and loop on a real X server, and the
// program binary as a user starts it:
//
//   frame/<mode>      one timer tick of a 129 x 129 grid in each display mode
//   key/<key>         press to handling and to the picture on screen (XDamage),
//                     in the slowest mode (and a floor at 3 x 3)
//   loop/<variant>    the loop in this process at rest: CPU, messages, waits
//   idle/rounds       the binary at rest beside two floor windows: CPU, frames
//                     and waits per frame; and at 129 x 129 shown and minimised
//   start_up          fork to the first frame on screen, beside a minimal window
//
//   shell_bench [--presses=N] [--idle-rounds=N] [--idle-seconds=S] [--starts=N]
//               [--program=PATH] [Google Benchmark's options]
//   N presses a key (300), rounds of idle slices (15) of S seconds (1.0), starts
//   (20); PATH the binary the idle rows and the start-ups launch (the one built)
#include "bench/shell/key_presses.h"
#include "bench/shell/program_loop.h"
#include "bench/shell/rows.h"
#include "bench/support/picture_watch.h"
#include "bench/support/run_figures.h"
#include "platform/entry/process_heap.h"
#include "platform/testing/testing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Last: the X headers define short macro names (None, Bool, Status).
#include <X11/Xlib.h>

namespace {

// The keyboard focus on the main window's frame, once the server shows it.
bool FocusMainWindow()
{
    Display *d = KeyDisplay();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        StepFor(std::chrono::milliseconds(20));
        const Window frame = FrameWindowId(mainWindow);
        XWindowAttributes a;
        if (frame && XGetWindowAttributes(d, frame, &a) && a.map_state == IsViewable)
            break;
        if (Clock::now() > deadline)
            return false;
    }
    XSetInputFocus(d, FrameWindowId(mainWindow), RevertToParent, CurrentTime);
    XSync(d, False);
    while (GetFocus() != mainWindow) {
        StepFor(std::chrono::milliseconds(20));
        if (Clock::now() > deadline)
            return false;
    }
    return true;
}

// --name=value, taken out of argv so that Google Benchmark sees only its own.
const char *TakeOption(int &argc, char **argv, const char *name)
{
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; i++)
        if (!std::strncmp(argv[i], name, n) && argv[i][n] == '=') {
            const char *value = argv[i] + n + 1;
            for (int j = i; j < argc; j++)
                argv[j] = argv[j + 1];
            argc--;
            return value;
        }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    KeepHeapAcrossFrames(); // the frame rows draw in this process, as the program would
    XInitThreads(); // three threads talk to the X server, each on its own connection
    int presses = 300, idleRounds = 15, starts = 20;
    double idleSeconds = 1.0;
    const char *program = KURENOPI_BINARY;
    if (const char *v = TakeOption(argc, argv, "--presses"))
        presses = std::max(1, std::atoi(v));
    if (const char *v = TakeOption(argc, argv, "--idle-rounds"))
        idleRounds = std::max(1, std::atoi(v));
    if (const char *v = TakeOption(argc, argv, "--idle-seconds"))
        idleSeconds = std::max(0.5, std::atof(v));
    if (const char *v = TakeOption(argc, argv, "--starts"))
        starts = std::max(1, std::atoi(v));
    if (const char *v = TakeOption(argc, argv, "--program"))
        program = v;
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "shell_bench: needs an X display (scripts/bench.sh starts one)\n");
        return 1;
    }
    if (!OpenProgram()) {
        std::fprintf(stderr, "shell_bench: could not open the main window\n");
        return 1;
    }
    if (!OpenKeyPresses()) {
        std::fprintf(stderr, "shell_bench: no X display with the XTEST extension\n");
        return 1;
    }
    if (!FocusMainWindow()) {
        std::fprintf(stderr, "shell_bench: the main window did not get the keyboard focus\n");
        return 1;
    }
    if (!StartPictureWatch(ClientWindowId(mainWindow))) {
        std::fprintf(stderr, "shell_bench: no XDamage extension on the X display\n");
        return 1;
    }
    RegisterFrameRows();
    RegisterKeyRows(presses);
    RegisterLoopRows();
    RegisterIdleRows(program, idleRounds, idleSeconds);
    RegisterStartUp(program, starts);
    PrintLoadAverage("at start");
    benchmark::RunSpecifiedBenchmarks();
    PrintKeyTable();
    PrintLoopTable();
    PrintIdleTable();
    PrintStartUpTable();
    PrintLoadAverage("at end");
    StopPictureWatch();
    CloseKeyPresses();
    CloseProgram();
    benchmark::Shutdown();
    return 0;
}
