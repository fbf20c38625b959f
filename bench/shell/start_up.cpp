// start_up: from the fork to the first frame on screen, the program binary
// beside the minimal FLTK GL window, started in turn.
#include "bench/shell/launched_windows.h"
#include "bench/shell/program_loop.h"
#include "bench/shell/rows.h"
#include "bench/support/launched_program.h"
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"
#include "platform/testing/testing.h"
#include "tests/support/helper_process.h"
#include "tests/support/x11_probe.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

const char *programPath;
unsigned long ownFrame; // our own window has the program's title

// The top-left corner of the drawing area turns sky-coloured (the terrain is
// drawn in the middle). A process that ends first, or shows nothing within
// 20 s, makes the bench refuse.
double StartUpMs(const char *path, const char *title)
{
    RECT client;
    GetClientRect(mainWindow, &client);
    const Clock::time_point start = Clock::now();
    const pid_t pid = LaunchSized(path, client.right, client.bottom);
    if (pid < 0)
        Refuse("shell_bench", "%s could not be started", path);
    double ms = -1;
    unsigned long frame = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (ms < 0 && Clock::now() < deadline) {
        const std::string how = HowItEnded(pid);
        if (!how.empty())
            Refuse("shell_bench", "start-up: %s (pid %d) %s before its first frame", path, (int)pid, how.c_str());
        if (!frame) {
            for (unsigned long w : FindWindows(title))
                if (w != ownFrame)
                    frame = w;
        }
        if (frame) {
            const ScreenRect drawing = ClientRect(frame);
            const Picture corner = Grab({drawing.x + 4, drawing.y + 4, 1, 1});
            if (!corner.pixels.empty()) {
                const Rgb &p = corner.pixels[0];
                if (std::abs(p.r - 128) <= 2 && std::abs(p.g - 128) <= 2 && p.b >= 253)
                    ms = Ms(Clock::now() - start);
            }
        }
        if (ms < 0)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    WaitForExit(pid, 0); // kills it
    WaitForNoWindow(title, 5);
    if (ms < 0)
        Refuse("shell_bench", "start-up: %s showed no first frame in 20 s", path);
    return ms;
}

struct StartUpResult {
    std::vector<double> program, minimal, ratio;
} startUp;

// Alternating starts, our own window out of sight (a new window shows what
// lay beneath it until it draws).
void BM_StartUp(benchmark::State &state)
{
    ownFrame = FrameWindowId(mainWindow);
    ShowWindow(mainWindow, SW_HIDE);
    for (auto _ : state) {
        const double p = StartUpMs(programPath, mainTitle), m = StartUpMs(MINIMAL_GL_WINDOW, minimalTitle);
        startUp.program.push_back(p);
        startUp.minimal.push_back(m);
        startUp.ratio.push_back(p / m);
        state.SetIterationTime(p / 1000);
    }
    ShowWindow(mainWindow, SW_SHOW);
    state.counters["program_ms"] = Median(startUp.program);
    state.counters["minimal_ms"] = Median(startUp.minimal);
    state.counters["x_minimal"] = Median(startUp.ratio);
}

} // namespace

void RegisterStartUp(const char *program, int starts)
{
    programPath = program;
    // Many starts: one start varies more from the next than frames do (the
    // quartiles show how much).
    benchmark::RegisterBenchmark("start_up", BM_StartUp)
        ->UseManualTime()
        ->Iterations(starts)
        ->Unit(benchmark::kMillisecond);
}

void PrintStartUpTable()
{
    if (startUp.ratio.empty())
        return;
    std::printf("\nstart-up to the first frame on screen, median of %zu alternating starts: the program %.1f ms, "
                "the minimal GL window %.1f ms, x minimal %.2f (median per pair; quartiles %.2f-%.2f)\n",
                startUp.ratio.size(), Median(startUp.program), Median(startUp.minimal), Median(startUp.ratio),
                Quantile(startUp.ratio, 0.25), Quantile(startUp.ratio, 0.75));
}
