// loop/<variant>: what the program's loop in this process does at rest, the
// 3 x 3 grid drawing and, with the drawing gate shut (as while a menu is
// open), the ticks alone: CPU, messages and the layer's waits for them.
#include "bench/shell/program_loop.h"
#include "bench/shell/rows.h"
#include "bench/support/picture_watch.h"
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"
#include "platform/testing/testing.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

namespace {

// One run's figures. The rates are per second of measured wall time; cpu is CPU seconds per wall
// second, so 0.25 is a quarter of one core; frame is the median in ms.
struct LoopResult {
    double cpu = 0, framesPerS = 0, timerPerS = 0, ticksPerS = 0, messagesPerS = 0, waitsPerMessage = 0,
           switchesPerS = 0, frame = 0;
    // Set at the end of a run, so the table can leave out rows that were not measured.
    bool done = false;
};

const double loopSeconds = 3.0;

// User and system time of the calling thread alone, which is the one that runs the loop. For
// example 1 s + 250000 us user and 0 s + 500000 us system give 1.75.
double ThreadCpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return (double)u.ru_utime.tv_sec + (double)u.ru_stime.tv_sec +
           ((double)u.ru_utime.tv_usec + (double)u.ru_stime.tv_usec) / 1e6;
}

// How often this thread has given up the CPU of its own accord, mostly to wait. It is a running
// total, so callers take a difference.
long VoluntarySwitches()
{
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

// The window at rest, no input.
void IdleLoop(const char *name, bool drawing, LoopResult &r)
{
    StopPictureWatch(); // its thread would count as ours
    loopLog.frames.clear();
    // These counters run on from earlier work, so their values are noted here and subtracted
    // below; the frame list was emptied instead.
    const unsigned long ticks = TimerTicks(), timer = loopLog.timerMessages, all = loopLog.messages,
                        waits = EventWaits();
    const long switches = VoluntarySwitches();
    const double cpu = ThreadCpuSeconds();
    const Clock::time_point start = Clock::now();
    StepFor(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loopSeconds)));
    // StepFor looks at the clock only between messages and can overrun, so the rates divide by the
    // time that really passed: 150 frames in 3.2 s are 46.9 a second, not 50.
    const double wall = Ms(Clock::now() - start) / 1000;
    const unsigned long messages = loopLog.messages - all;
    // Without messages waitsPerMessage would divide by zero. Missing frames count as a failure
    // only when the run is meant to draw.
    if (!messages || (drawing && loopLog.frames.empty()))
        Refuse("shell_bench", "%s: the loop handed the window %lu messages and drew %zu frames in %.1f s", name,
               messages, loopLog.frames.size(), wall);
    r.cpu = (ThreadCpuSeconds() - cpu) / wall;
    r.framesPerS = (double)loopLog.frames.size() / wall;
    r.timerPerS = (double)(loopLog.timerMessages - timer) / wall;
    r.ticksPerS = (double)(TimerTicks() - ticks) / wall;
    r.messagesPerS = (double)messages / wall;
    r.waitsPerMessage = (double)(EventWaits() - waits) / (double)messages;
    r.switchesPerS = (double)(VoluntarySwitches() - switches) / wall;
    std::vector<double> t;
    for (const Frame &f : loopLog.frames)
        t.push_back(Ms(f.end - f.start));
    r.frame = Median(t);
    r.done = true;
    // Turned on again for rows that time pictures, as the key rows do.
    StartPictureWatch(ClientWindowId(mainWindow));
}

void LoopDrawing(LoopResult &r)
{
    SetScene(0, 0);
    // Lets the effects of the scene change settle before anything is counted.
    StepFor(std::chrono::milliseconds(300));
    IdleLoop("drawing 3x3", true, r);
}

// With the gate shut the ticks still come but draw nothing: the loop alone.
void LoopGateShut(LoopResult &r)
{
    SetScene(0, 0);
    // Has to follow SetScene, which ends by opening the gate.
    shell.drawingEnabled = 0;
    StepFor(std::chrono::milliseconds(300));
    IdleLoop("gate shut", false, r);
    // The rows that run later need the window to draw again.
    OpenGate();
}

struct LoopRow {
    const char *name, *benchmark;
    void (*measure)(LoopResult &);
    // Kept in the table because printing comes after the benchmark itself has finished.
    LoopResult result;
};
LoopRow loopRows[] = {
    {"drawing 3x3", "loop/drawing", LoopDrawing, {}},
    {"gate shut", "loop/gate_shut", LoopGateShut, {}},
};

void BM_Loop(benchmark::State &state)
{
    // The argument is the row's index, given by Arg(v) at registration.
    LoopRow &row = loopRows[state.range(0)];
    for (auto _ : state) {
        row.measure(row.result);
        // Reports the nominal 3 s; the measured wall time goes into the rates only.
        state.SetIterationTime(loopSeconds);
    }
    state.counters["cpu/s"] = row.result.cpu;
    state.counters["waits/message"] = row.result.waitsPerMessage;
}

} // namespace

void RegisterLoopRows()
{
    // The count comes from the array, so a row added there is registered and printed without
    // further change.
    for (int v = 0; v < (int)(sizeof loopRows / sizeof loopRows[0]); v++)
        benchmark::RegisterBenchmark(loopRows[v].benchmark, BM_Loop)
            ->Arg(v)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
}

void PrintLoopTable()
{
    // Prints nothing, not even the heading, if no loop row has run.
    bool any = false;
    for (const LoopRow &row : loopRows)
        any |= row.result.done;
    if (!any)
        return;
    std::printf("\n%-26s %9s %8s %10s %8s %10s %13s %10s %8s\n", "the loop in this process", "main cpu", "frames/s",
                "WM_TIMER/s", "ticks/s", "messages/s", "waits/message", "switches/s", "frame");
    for (const LoopRow &row : loopRows) {
        const LoopResult &r = row.result;
        if (r.done)
            std::printf("%-26s %9.3f %8.1f %10.1f %8.1f %10.1f %13.2f %10.1f %8.2f\n", row.name, r.cpu,
                        r.framesPerS, r.timerPerS, r.ticksPerS, r.messagesPerS, r.waitsPerMessage, r.switchesPerS,
                        r.frame);
    }
}
