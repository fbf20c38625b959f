// frame/<mode>: one timer tick of a 129 x 129 grid in each display mode,
// through the program's own window and loop, and how many pictures each
// put on screen (XDamage).
#include "bench/shell/program_loop.h"
#include "bench/shell/rows.h"
#include "bench/support/picture_watch.h"
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"

#include <benchmark/benchmark.h>

namespace {

double frameMedian[16]; // ms at 129 x 129, 0 until measured

void BM_Frame(benchmark::State &state)
{
    const int bits = (int)state.range(0);
    SetScene(6, bits);
    std::vector<Frame> &frames = loopLog.frames;
    frames.clear();
    StepFrames(2); // the first frames after a change warm caches
    TakePictures();
    const size_t framesBefore = frames.size();
    std::vector<double> times;
    for (auto _ : state) {
        StepFrames(1);
        const double ms = Ms(frames.back().end - frames.back().start);
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    frameMedian[bits] = Median(times);
    // Start to start: work the swap left behind would show here, not above.
    std::vector<double> periods;
    for (size_t i = 3; i < frames.size(); i++)
        periods.push_back(Ms(frames[i].start - frames[i - 1].start));
    StepFor(std::chrono::milliseconds(5)); // the last swap reaches the server
    const size_t pictures = TakePictures().size();
    if (!pictures)
        Refuse("shell_bench", "the %s frames never reached the screen (no picture on the drawing area)",
               ModeName(bits).c_str());
    state.counters["pictures/frame"] = (double)pictures / (double)(frames.size() - framesBefore);
    state.counters["median_ms"] = frameMedian[bits];
    state.counters["period_ms"] = Median(periods);
    state.counters["side"] = Side();
}

} // namespace

void RegisterFrameRows()
{
    for (int bits = 0; bits < 16; bits++)
        benchmark::RegisterBenchmark(("frame/" + ModeName(bits)).c_str(), BM_Frame)
            ->Arg(bits)
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMillisecond);
}

int SlowestMode()
{
    int slowest = -1;
    for (int bits = 0; bits < 16; bits++)
        if (frameMedian[bits] > 0 && (slowest < 0 || frameMedian[bits] > frameMedian[slowest]))
            slowest = bits;
    if (slowest >= 0)
        return slowest;
    // Frame rows filtered out: a short survey instead.
    for (int bits = 0; bits < 16; bits++) {
        SetScene(6, bits);
        loopLog.frames.clear();
        StepFrames(5);
        std::vector<double> t;
        for (size_t i = 2; i < loopLog.frames.size(); i++)
            t.push_back(Ms(loopLog.frames[i].end - loopLog.frames[i].start));
        frameMedian[bits] = Median(t);
    }
    return SlowestMode();
}
