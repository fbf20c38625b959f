// idle/rounds: what the program binary costs at rest, its 3 x 3 grid drawn
// on every 10 ms tick, beside two floors that redraw as often: the same
// picture drawn by DrawFrame in a plain FLTK GL window, and the least an
// FLTK GL window can do. Each is a process of its own with the wait counter
// loaded, so that its main thread's waits are set against the frames it
// shows. Then the same launch at 129 x 129, shown and minimised.
#include "bench/shell/launched_windows.h"
#include "bench/shell/program_loop.h"
#include "bench/shell/rows.h"
#include "bench/support/launched_program.h"
#include "bench/support/picture_watch.h"
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"
#include "tests/support/x11_probe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

struct Sample {
    double cpu = 0, mainCpu = 0, framesPerS = 0;
    double waitsPerFrame = -1, wokenPerFrame = -1; // -1: no frame shown
};

// CPU a second of the whole process and of its main thread, pictures a
// second on its drawing area (XDamage), and its main thread's waits per
// frame it swapped, over `seconds` of rest. `draws`: a process that shows
// no picture in that time makes the bench refuse.
Sample Measure(const Launched &l, double seconds, const char *row, bool draws)
{
    Sample s;
    StopPictureWatch();
    if (!StartPictureWatch(l.drawing))
        Refuse("shell_bench", "no XDamage extension on the X display");
    const WaitCounts before = ReadWaitCounts(l.counts);
    const double cpu = ProcessCpuSeconds(l.pid, false), mainCpu = ProcessCpuSeconds(l.pid, true);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = Ms(Clock::now() - start) / 1000;
    s.cpu = (ProcessCpuSeconds(l.pid, false) - cpu) / wall;
    s.mainCpu = (ProcessCpuSeconds(l.pid, true) - mainCpu) / wall;
    const WaitCounts after = ReadWaitCounts(l.counts);
    const size_t pictures = TakePictures().size();
    StopPictureWatch();
    CheckRunning(l, (std::string("during the slice of ") + row).c_str());
    if (draws && !pictures)
        Refuse("shell_bench", "%s: no picture in %.1f s on its drawing area", row, wall);
    if (!after.swaps && !after.selects)
        Refuse("shell_bench", "%s: the wait counter counted nothing (not loaded?)", row);
    s.framesPerS = (double)pictures / wall;
    if (after.swaps > before.swaps) {
        const double frames = (double)(after.swaps - before.swaps);
        s.waitsPerFrame = (double)(after.selects + after.looks - before.selects - before.looks) / frames;
        s.wokenPerFrame = (double)(after.woken - before.woken) / frames;
    }
    return s;
}

// The rows of the idle table.
enum IdleRowId { IDLE_PROGRAM, IDLE_GRID, IDLE_MINIMAL, IDLE_SHOWN_129, IDLE_MINIMISED_129, IDLE_ROWS };
const char *const idleNames[IDLE_ROWS] = {"kurenopi, 3x3 at rest", "grid GL window (floor)",
                                          "minimal GL window (floor)", "kurenopi, 129x129 shown",
                                          "kurenopi, 129x129 minimised"};
struct IdleTable {
    std::vector<Sample> samples[IDLE_ROWS];
    std::vector<double> overGrid, overMinimal; // per round
    int width = 0, height = 0, rounds = 0;
    bool sizesMatch = true;
} idle;
const char *programPath;
int idleRounds;
double idleSeconds; // a slice

// One slice: the process alone runs (the others are stopped), settles and
// is measured, and is stopped again.
Sample Slice(const Launched &l, double seconds, int row)
{
    kill(l.pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the ticks missed while stopped are past
    const Sample s = Measure(l, seconds, idleNames[row], true);
    kill(l.pid, SIGSTOP);
    return s;
}

// Our own window out of the way meanwhile: it has the program's title.
void ShowOwnWindow(bool show)
{
    ShowWindow(mainWindow, show ? SW_SHOW : SW_HIDE);
    StepFor(std::chrono::milliseconds(100));
}

// The program and both floors run side by side on the screen, all at the
// program's drawing-area size, and take turns: one slice each a round, the
// others stopped (SIGSTOP), the order turned round every other round, so
// that the load on the machine falls on all three alike; ratios are taken
// within a round. Then the same program launch at 129 x 129, shown and
// minimised (unmapped from outside, as a window manager iconifies it).
void BM_IdleRounds(benchmark::State &state)
{
    ShowOwnWindow(false);
    for (auto _ : state) {
        Launched program = Start(programPath, mainTitle, 0, 0);
        idle.width = program.width;
        idle.height = program.height;
        Launched grid = Start(GRID_GL_WINDOW, gridTitle, idle.width, idle.height, 660, 0);
        Launched minimal = Start(MINIMAL_GL_WINDOW, minimalTitle, idle.width, idle.height, 0, 520);
        idle.sizesMatch = grid.width == idle.width && grid.height == idle.height && minimal.width == idle.width &&
                          minimal.height == idle.height;
        std::this_thread::sleep_for(std::chrono::seconds(1)); // past start-up
        const Launched *order[3] = {&program, &grid, &minimal};
        const int rows[3] = {IDLE_PROGRAM, IDLE_GRID, IDLE_MINIMAL};
        for (const Launched *l : order)
            kill(l->pid, SIGSTOP);
        for (int round = 0; round < idleRounds; round++) {
            Sample s[3];
            for (int k = 0; k < 3; k++) {
                const int n = round % 2 ? 2 - k : k;
                s[n] = Slice(*order[n], idleSeconds, rows[n]);
            }
            for (int n = 0; n < 3; n++)
                idle.samples[rows[n]].push_back(s[n]);
            idle.overGrid.push_back(s[0].cpu / s[1].cpu);
            idle.overMinimal.push_back(s[0].cpu / s[2].cpu);
            idle.rounds++;
        }
        Stop(grid);
        Stop(minimal);
        kill(program.pid, SIGCONT);
        Focus(program.frame);
        Key("space space space space space space");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        idle.samples[IDLE_SHOWN_129].push_back(Measure(program, 3, idleNames[IDLE_SHOWN_129], true));
        Xdo("windowunmap --sync " + std::to_string(program.frame));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        idle.samples[IDLE_MINIMISED_129].push_back(Measure(program, 3, idleNames[IDLE_MINIMISED_129], false));
        Stop(program);
        state.SetIterationTime(idleRounds * 3 * (idleSeconds + 0.2) + 6);
    }
    ShowOwnWindow(true);
    state.counters["x_grid_floor"] = Median(idle.overGrid);
    state.counters["x_minimal"] = Median(idle.overMinimal);
}

std::string Figure(const std::vector<double> &v, const char *format)
{
    std::vector<double> known;
    for (double x : v)
        if (x >= 0)
            known.push_back(x);
    if (known.empty())
        return "-";
    char t[32];
    std::snprintf(t, sizeof t, format, Median(known));
    return t;
}

} // namespace

void RegisterIdleRows(const char *program, int rounds, double seconds)
{
    programPath = program;
    idleRounds = rounds;
    idleSeconds = seconds;
    benchmark::RegisterBenchmark("idle/rounds", BM_IdleRounds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}

void PrintIdleTable()
{
    if (!idle.rounds)
        return;
    std::printf("\nidle, each its own process: median of %d rounds of one %.1f s slice each (129x129: one 3 s "
                "sample), drawing area %d x %d%s\n",
                idle.rounds, idleSeconds, idle.width, idle.height, idle.sizesMatch ? " for all" : " (SIZES DIFFER)");
    std::printf("%-28s %7s %9s %8s %13s %11s %12s\n", "", "cpu/s", "main cpu", "frames/s", "cpu/s min-max",
                "waits/frame", "input/frame");
    for (int row = 0; row < IDLE_ROWS; row++) {
        std::vector<double> cpu, mainCpu, fps, waits, woken;
        for (const Sample &x : idle.samples[row]) {
            cpu.push_back(x.cpu);
            mainCpu.push_back(x.mainCpu);
            fps.push_back(x.framesPerS);
            waits.push_back(x.waitsPerFrame);
            woken.push_back(x.wokenPerFrame);
        }
        std::printf("%-28s %7.3f %9.3f %8.1f %6.3f-%.3f %11s %12s\n", idleNames[row], Median(cpu), Median(mainCpu),
                    Median(fps), *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()),
                    Figure(waits, "%.2f").c_str(), Figure(woken, "%.3f").c_str());
    }
    auto spread = [](const std::vector<double> &v) {
        char t[64];
        std::snprintf(t, sizeof t, "%.3f (%.3f-%.3f)", Median(v), *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(t);
    };
    std::printf("kurenopi at rest over the grid floor, per round: %s\n", spread(idle.overGrid).c_str());
    std::printf("kurenopi at rest over the minimal floor, per round: %s\n", spread(idle.overMinimal).c_str());
    const double shown = idle.samples[IDLE_SHOWN_129][0].cpu, minimised = idle.samples[IDLE_MINIMISED_129][0].cpu;
    if (shown > 0)
        std::printf("minimised over shown at 129x129: %.1f %% of the CPU\n", 100 * minimised / shown);
    std::printf("waits/frame: the main thread's select() calls (FLTK's waits, sleeping or not) per frame it swapped,\n"
                "counted in the process by bench/support/wait_counter.c; input/frame: of those waits, the ones\n"
                "input ended rather than the time-out\n");
}
