// key/<key>: how long a key waits while the heaviest frame is drawn, from
// the press (XTEST, at a random moment) to its handling and to the picture
// that shows it (XDamage), in the slowest mode; and a floor, the same press
// while the 3 x 3 grid idles.
#include "bench/shell/key_presses.h"
#include "bench/shell/program_loop.h"
#include "bench/shell/rows.h"
#include "bench/support/picture_watch.h"
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"
#include "platform/testing/testing.h"
#include "resources/resource_ids.h"
#include "terrain/scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include <X11/keysym.h>

namespace {

// The last is the floor: the same press while the 3 x 3 grid idles, which is
// what the X server and the loop cost with no frame in the way.
enum Key { CTRL_P, SPACE_REFUSED, SPACE_SUBDIVIDES, CTRL_P_IDLE, KEYS };
const char *const keyNames[KEYS] = {"Ctrl+P", "Space, refused at 129", "Space, 65 to 129", "Ctrl+P, idle 3x3"};
const char *const keyBenchmarks[KEYS] = {"key/ctrl_p", "key/space_refused", "key/space_subdivides",
                                         "key/ctrl_p_idle"};

struct Spread {
    double median = 0, p90 = 0, max = 0;
};

double Max(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

Spread SpreadOf(const std::vector<double> &v) { return {Median(v), Quantile(v, 0.9), Max(v)}; }

struct KeyResult {
    std::string mode;
    int side = 0, samples = 0;
    double frame = 0;               // median frame
    Spread handled, handledOverOwn; // press to handling: ms, and over the frame in flight
    Spread visible, visibleOverOwn; // press to the picture that shows it (XDamage)
    int unseen = 0;                 // presses whose picture never came
    double handling = 0;            // max time the command itself took
    int late = 0;                   // presses that waited for a frame begun after they were sent
    int lateBeforeServer = 0;       // of those, the frame began before the server made the events
    double serverMax = 0;           // press to the server's answer to a sync
};
KeyResult keyResults[KEYS];

// Scene before the key goes out: the slowest mode at 129 x 129, for the Space
// that divides the same mode one level down, for the floor the start-up scene.
void Prepare(Key key, int bits)
{
    if (key == SPACE_SUBDIVIDES)
        SetScene(5, bits);
    else if (key == CTRL_P_IDLE)
        SetScene(0, 0);
    else if (!SceneIs(6, bits))
        SetScene(6, bits);
    OpenGate();
}

// The change shows in the first frame begun after the handling; its picture
// is the first to reach the X server after that frame's midpoint (a frame's
// only drawing request is its swap, at its end). Zero time if none came.
Clock::time_point WaitForPicture(Clock::time_point handled, std::vector<PictureTime> &pictures)
{
    const std::vector<Frame> &frames = loopLog.frames;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    size_t first = 0;
    for (;;) {
        while (first < frames.size() && frames[first].start < handled)
            first++;
        if (first < frames.size()) {
            const Frame f = frames[first];
            const Clock::time_point middle = f.start + (f.end - f.start) / 2;
            std::vector<PictureTime> more = TakePictures();
            pictures.insert(pictures.end(), more.begin(), more.end());
            for (const PictureTime &p : pictures)
                if (p > middle)
                    return p;
        }
        if (Clock::now() > deadline)
            return Clock::time_point();
        Step();
    }
}

void BM_Key(benchmark::State &state)
{
    const Key key = (Key)state.range(0);
    const int bits = key == CTRL_P_IDLE ? 0 : SlowestMode();
    std::vector<unsigned char> keys;
    if (key == CTRL_P || key == CTRL_P_IDLE)
        keys = {KeyCodeOf(XK_Control_L), KeyCodeOf(XK_p)};
    else
        keys = {KeyCodeOf(XK_space)};
    std::mt19937 random(2024 + key);
    KeyResult r;
    const bool seen = key != SPACE_REFUSED; // a refusal changes nothing on screen
    std::vector<Frame> &frames = loopLog.frames;

    std::vector<double> latency, overOwn, visible, visibleOverOwn, frameTimes, handling, server;
    for (auto _ : state) {
        Prepare(key, bits);
        r.side = Side();
        frames.clear();
        StepFrames(2);
        // A delay of one to three frame periods (start to start), so the
        // press lands at any phase. A key pressed between frames (idle: one
        // short frame a tick) has that period in flight instead of a frame.
        std::uniform_real_distribution<double> spread(1.0, 3.0);
        const double typicalPeriod = Ms(frames[1].start - frames[0].start);
        const auto delay = std::chrono::duration<double, std::milli>(spread(random) * typicalPeriod);
        TakePictures();
        std::vector<PictureTime> pictures;
        // A tap, released at once as xdotool does: the release is the message
        // that opens the drawing gate again after a command.
        const unsigned long upsBefore = loopLog.keyUps;
        PressKeys(keys, Clock::now() + std::chrono::duration_cast<Clock::duration>(delay));
        ReleaseKeys();

        const int fillBefore = scene.fillPolygons, countBefore = scene.vertexCount, boxesBefore = loopLog.boxes;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        for (;;) {
            Step();
            const bool done = key == SPACE_REFUSED      ? loopLog.boxes != boxesBefore
                              : key == SPACE_SUBDIVIDES ? scene.vertexCount != countBefore
                                                        : scene.fillPolygons != fillBefore;
            if (done)
                break;
            if (Clock::now() > deadline)
                Refuse("shell_bench", "%s: the key press was never handled", keyNames[key]);
        }
        const Clock::time_point handled = loopLog.lastHandled;
        handling.push_back(Ms(loopLog.lastHandled - loopLog.lastTaken));
        while (!KeysPressed())
            std::this_thread::yield();
        const Clock::time_point sent = PressTime(), made = ServerTime();
        server.push_back(Ms(made - sent));
        const double ms = Ms(handled - sent);
        latency.push_back(ms);
        state.SetIterationTime(ms / 1000);

        // The frame in flight when the key went out, and whether a later one went first.
        double own = typicalPeriod;
        bool late = false;
        for (const Frame &f : frames) {
            if (f.end <= handled)
                frameTimes.push_back(Ms(f.end - f.start));
            if (f.start <= sent && sent < f.end)
                own = Ms(f.end - f.start);
            if (f.start >= sent && f.start < handled && !late) {
                late = true;
                r.lateBeforeServer += f.start < made;
            }
        }
        r.late += late;
        overOwn.push_back(ms / own);
        if (seen) {
            const Clock::time_point shown = WaitForPicture(handled, pictures);
            if (shown == Clock::time_point()) {
                r.unseen++;
            } else {
                visible.push_back(Ms(shown - sent));
                visibleOverOwn.push_back(Ms(shown - sent) / own);
            }
        }

        // Wait until the releases have been read, and undo the change.
        while (!KeysReleased())
            Step();
        SyncDisplay();
        while (loopLog.keyUps < upsBefore + keys.size())
            Step();
        if (key == CTRL_P || key == CTRL_P_IDLE) {
            Command(CMD_TOGGLE_POLYGONS);
            OpenGate();
        }
    }
    if (seen && visible.empty())
        Refuse("shell_bench", "%s: no press reached the screen", keyNames[key]);

    r.mode = ModeName(bits);
    r.samples = (int)latency.size();
    r.frame = Median(frameTimes);
    r.handled = SpreadOf(latency);
    r.handledOverOwn = SpreadOf(overOwn);
    r.visible = SpreadOf(visible);
    r.visibleOverOwn = SpreadOf(visibleOverOwn);
    r.handling = Max(handling);
    r.serverMax = Max(server);
    keyResults[key] = r;
    state.SetLabel(r.mode + " " + std::to_string(r.side) + "x" + std::to_string(r.side));
    state.counters["frame_ms"] = r.frame;
    state.counters["median_ms"] = r.handled.median;
    state.counters["max/own_frame"] = r.handledOverOwn.max;
    state.counters["visible_median_ms"] = r.visible.median;
    state.counters["visible_max/own_frame"] = r.visibleOverOwn.max;
    state.counters["late"] = r.late;
}

} // namespace

void RegisterKeyRows(int presses)
{
    for (int k = 0; k < KEYS; k++)
        benchmark::RegisterBenchmark(keyBenchmarks[k], BM_Key)
            ->Arg(k)
            ->UseManualTime()
            ->Iterations(presses)
            ->Unit(benchmark::kMillisecond);
}

void PrintKeyTable()
{
    bool any = false;
    for (const KeyResult &r : keyResults)
        any |= r.samples > 0;
    if (!any)
        return;
    std::printf("\nkeys: ms from the press, and over the frame in flight when it was pressed (median/p90/max)\n");
    std::printf("%-22s %-7s %-23s %5s %5s %17s %17s %17s %17s %6s %6s %5s\n", "key", "grid", "mode", "press",
                "frame", "handled ms", "handled/frame", "visible ms", "visible/frame", "handle", "server", "late");
    for (int k = 0; k < KEYS; k++) {
        const KeyResult &r = keyResults[k];
        if (!r.samples)
            continue;
        const std::string grid = std::to_string(r.side) + "x" + std::to_string(r.side);
        auto spread = [](const Spread &s, bool ratio) {
            char t[48];
            std::snprintf(t, sizeof t, ratio ? "%.2f/%.2f/%.2f" : "%.1f/%.1f/%.1f", s.median, s.p90, s.max);
            return std::string(t);
        };
        const bool seen = k != SPACE_REFUSED;
        char late[16];
        std::snprintf(late, sizeof late, "%d/%d", r.late, r.lateBeforeServer);
        std::printf("%-22s %-7s %-23s %5d %5.1f %17s %17s %17s %17s %6.2f %6.2f %5s\n", keyNames[k], grid.c_str(),
                    r.mode.c_str(), r.samples, r.frame, spread(r.handled, false).c_str(),
                    spread(r.handledOverOwn, true).c_str(), seen ? spread(r.visible, false).c_str() : "-",
                    seen ? spread(r.visibleOverOwn, true).c_str() : "-", r.handling, r.serverMax, late);
        if (r.unseen)
            std::printf("  (%d presses never reached the screen)\n", r.unseen);
    }
}
