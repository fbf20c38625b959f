// How long a key waits while the heaviest frame is drawn, and what the
// program costs while it sits idle, through its own window and loop on a real
// X server. The loop below is the program's loop body with clocks around it;
// keys come from a second X connection through XTEST at random moments, as a
// user's would.
//
//   frame/<mode>      one timer tick of a 129 x 129 grid in each display mode
//   key/<key>         press to handling, in the slowest mode (and a floor at 3 x 3)
//   idle/<variant>    3 x 3 grid, outline, no input: CPU and frames per second;
//                     and 129 x 129 shown and minimised
#include "platform/testing.h"
#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/grid.h"
#include "terrain/scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

// Last: the X headers define short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(q * (double)(v.size() - 1) + 0.5))];
}

// --- the program, in-process ---

HWND window;
HACCEL accelerators;
int boxes; // message boxes asked for (a refused subdivision asks for one)

// No box opens, so nothing modal stops the loop; the call is still counted.
int CountBox(HWND, LPCSTR, LPCSTR, UINT)
{
    boxes++;
    return IDOK;
}

struct Frame {
    Clock::time_point start, end;
};
std::vector<Frame> frames; // drawing ticks since the log was last cleared
unsigned long timerMessages, messages, keyUps;
Clock::time_point lastTaken, lastHandled; // when the last message was taken, and handled

// One pass of the program's loop body (what RunMessageLoop does), noting the
// timer ticks that drew.
void Step()
{
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
        std::fprintf(stderr, "shell_bench: unexpected quit message\n");
        std::exit(1);
    }
    const bool draws = msg.message == WM_TIMER && msg.hwnd == window && shell.drawingEnabled;
    const Clock::time_point start = Clock::now();
    lastTaken = start;
    if (!TranslateAccelerator(window, accelerators, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    lastHandled = Clock::now();
    messages++;
    if (msg.message == WM_TIMER)
        timerMessages++;
    if (msg.message == WM_KEYUP)
        keyUps++;
    if (draws)
        frames.push_back({start, lastHandled});
}

void StepFrames(size_t n)
{
    const size_t until = frames.size() + n;
    while (frames.size() < until)
        Step();
}

void StepFor(Clock::duration d)
{
    const Clock::time_point end = Clock::now() + d;
    while (Clock::now() < end)
        Step();
}

void Command(WORD id) { SendMessage(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

struct Mode {
    int fill, light, fog, normals;
};

Mode ModeOf(int bits) { return {bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, (bits >> 3) & 1}; }

std::string ModeName(int bits)
{
    Mode m = ModeOf(bits);
    std::string s = m.fill ? "filled" : "outline";
    if (m.light)
        s += "+lit";
    if (m.fog)
        s += "+fog";
    if (m.normals)
        s += "+normals";
    return s;
}

// A handled command shuts the drawing gate until the next message left to the
// default handling (the key's release, in use). No input follows a command
// sent from here, so the gate is opened as that release would.
void OpenGate() { shell.drawingEnabled = 1; }

void SetMode(int bits)
{
    Mode m = ModeOf(bits);
    if (scene.fillPolygons != m.fill)
        Command(CMD_TOGGLE_POLYGONS);
    if (scene.lightingOn != m.light)
        Command(CMD_TOGGLE_LIGHTING);
    if (scene.fogOn != m.fog)
        Command(CMD_TOGGLE_FOG);
    if (scene.showNormals != m.normals)
        Command(CMD_TOGGLE_NORMALS);
    OpenGate();
}

// Reset, `levels` subdivisions (0: 3 x 3, 6: 129 x 129), then the mode.
void SetScene(int levels, int bits)
{
    Command(CMD_RESET);
    for (int i = 0; i < levels; i++)
        Command(CMD_SUBDIVIDE);
    SetMode(bits);
}

int Side() { return GridSide(scene.vertexCount); }

// --- key presses from another X connection ---

class Injector {
public:
    Display *display = nullptr;

    bool Open()
    {
        display = XOpenDisplay(nullptr);
        int event, error, major, minor;
        if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
            return false;
        worker = std::thread([this] { Run(); });
        return true;
    }
    void Close()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        wake.notify_all();
        if (worker.joinable())
            worker.join();
        if (display)
            XCloseDisplay(display);
        display = nullptr;
    }
    KeyCode Code(KeySym sym) { return XKeysymToKeycode(display, sym); }

    // Presses `keys` in order at `at`; PressTime() is taken just before the
    // flush that sends them, ServerTime() when the server answers a sync.
    void Press(const std::vector<KeyCode> &keys, Clock::time_point at)
    {
        pressed = false;
        released = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = keys;
            pressAt = at;
            release = false;
            pending = true;
        }
        wake.notify_all();
    }
    bool Pressed() const { return pressed.load(std::memory_order_acquire); }
    Clock::time_point PressTime() const { return pressTime; }
    // When the server had made the key events of the last press.
    Clock::time_point ServerTime() const { return serverTime; }
    // Lets the keys go again, in reverse order.
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        wake.notify_all();
    }
    bool Released() const { return released.load(std::memory_order_acquire); }

private:
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false, pending = false, release = false;
    std::vector<KeyCode> job;
    Clock::time_point pressAt, pressTime, serverTime;
    std::atomic<bool> pressed{false}, released{false};

    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return quit || pending; });
            if (quit)
                return;
            pending = false;
            std::vector<KeyCode> keys = job;
            Clock::time_point at = pressAt;
            lock.unlock();
            std::this_thread::sleep_until(at);
            for (KeyCode k : keys)
                XTestFakeKeyEvent(display, k, True, CurrentTime);
            pressTime = Clock::now();
            XFlush(display);
            // The reply comes once the server has made the key events and
            // queued them for the program.
            XSync(display, False);
            serverTime = Clock::now();
            pressed.store(true, std::memory_order_release);
            lock.lock();
            wake.wait(lock, [this] { return quit || release; });
            if (quit)
                return;
            lock.unlock();
            for (auto k = keys.rbegin(); k != keys.rend(); ++k)
                XTestFakeKeyEvent(display, *k, False, CurrentTime);
            XSync(display, False);
            released.store(true, std::memory_order_release);
            lock.lock();
        }
    }
};

Injector injector;

bool OpenProgram()
{
    SetMessageBoxHook(CountBox);
    HINSTANCE instance = GetModuleHandle(nullptr);
    RegisterMainWindowClass(instance);
    if (!CreateMainWindow(instance, SW_SHOW))
        return false;
    window = shell.mainWindow;
    accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    if (!injector.Open()) {
        std::fprintf(stderr, "shell_bench: no X display with the XTEST extension\n");
        return false;
    }
    // The keyboard focus on our frame, once the server shows it.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        StepFor(std::chrono::milliseconds(20));
        Window frame = FrameWindowId(window);
        XWindowAttributes a;
        if (frame && XGetWindowAttributes(injector.display, frame, &a) && a.map_state == IsViewable)
            break;
        if (Clock::now() > deadline)
            return false;
    }
    XSetInputFocus(injector.display, FrameWindowId(window), RevertToParent, CurrentTime);
    XSync(injector.display, False);
    while (GetFocus() != window) {
        StepFor(std::chrono::milliseconds(20));
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "shell_bench: the main window did not get the keyboard focus\n");
            return false;
        }
    }
    return true;
}

// --- frame time per mode ---

double frameMedian[16]; // ms at 129 x 129, 0 until measured

void BM_Frame(benchmark::State &state)
{
    const int bits = (int)state.range(0);
    SetScene(6, bits);
    frames.clear();
    StepFrames(2); // the first frames after a change warm caches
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
    state.counters["median_ms"] = frameMedian[bits];
    state.counters["period_ms"] = Median(periods);
    state.counters["side"] = Side();
}

int SlowestMode()
{
    int slowest = -1;
    for (int bits = 0; bits < 16; bits++)
        if (frameMedian[bits] > 0 && (slowest < 0 || frameMedian[bits] > frameMedian[slowest]))
            slowest = bits;
    if (slowest >= 0)
        return slowest;
    // Frame benchmarks filtered out: a short survey instead.
    for (int bits = 0; bits < 16; bits++) {
        SetScene(6, bits);
        frames.clear();
        StepFrames(5);
        std::vector<double> t;
        for (size_t i = 2; i < frames.size(); i++)
            t.push_back(Ms(frames[i].end - frames[i].start));
        frameMedian[bits] = Median(t);
    }
    return SlowestMode();
}

// --- key latency ---

// The last is the floor: the same press while the 3 x 3 grid idles, which is
// what the X server and the loop cost with no frame in the way.
enum Key { CTRL_P, SPACE_REFUSED, SPACE_SUBDIVIDES, CTRL_P_IDLE, KEYS };
const char *const keyNames[KEYS] = {"Ctrl+P", "Space, refused at 129", "Space, 65 to 129", "Ctrl+P, idle 3x3"};
const char *const keyBenchmarks[KEYS] = {"key/ctrl_p", "key/space_refused", "key/space_subdivides",
                                         "key/ctrl_p_idle"};

struct KeyResult {
    std::string mode;
    int side = 0, samples = 0;
    double frame = 0, gap = 0;                    // median frame, and median time from one frame to the next
    double median = 0, p90 = 0, max = 0;          // press to handling
    double overOwnFrame = 0;                      // max of latency / the frame the press fell in
    double afterFrame = 0;                        // max from the end of that frame to the handling
    double handling = 0;                          // max time the command itself took
    int late = 0;                                 // presses that waited for a frame begun after they were sent
    double lateLead = 0;                          // max of: how long before that frame began they were sent
    int lateBeforeServer = 0;                     // of those, the frame began before the server made the events
    double serverMedian = 0, serverMax = 0;       // press to the server's answer to a sync
    int quarters[4] = {};                         // presses by the quarter of the frame they fell in
    int betweenFrames = 0;                        // presses sent while no frame was being drawn
};
KeyResult keyResults[KEYS];

// Scene before the key goes out: the slowest mode at 129 x 129, for the Space
// that divides the same mode one level down, for the floor the start-up scene.
void Prepare(Key key, int bits)
{
    const Mode m = ModeOf(bits);
    if (key == SPACE_SUBDIVIDES)
        SetScene(5, bits);
    else if (key == CTRL_P_IDLE)
        SetScene(0, 0);
    else if (Side() != 129 || scene.fillPolygons != m.fill || scene.lightingOn != m.light || scene.fogOn != m.fog ||
             scene.showNormals != m.normals)
        SetScene(6, bits);
    OpenGate();
}

double Max(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void BM_Key(benchmark::State &state)
{
    const Key key = (Key)state.range(0);
    const int bits = key == CTRL_P_IDLE ? 0 : SlowestMode();
    std::vector<KeyCode> keys;
    if (key == CTRL_P || key == CTRL_P_IDLE)
        keys = {injector.Code(XK_Control_L), injector.Code(XK_p)};
    else
        keys = {injector.Code(XK_space)};
    std::mt19937 random(2024 + key);
    KeyResult r;

    std::vector<double> latency, frameTimes, gaps, afterFrame, overOwnFrame, handling, leads, server;
    for (auto _ : state) {
        Prepare(key, bits);
        r.side = Side();
        frames.clear();
        StepFrames(2);
        // A delay of one to three frames, so the press lands at any phase.
        std::vector<double> sofar;
        for (const Frame &f : frames)
            sofar.push_back(Ms(f.end - f.start));
        std::uniform_real_distribution<double> spread(1.0, 3.0);
        const double typicalFrame = Median(sofar);
        const auto delay = std::chrono::duration<double, std::milli>(spread(random) * typicalFrame);
        injector.Press(keys, Clock::now() + std::chrono::duration_cast<Clock::duration>(delay));

        const int fillBefore = scene.fillPolygons, countBefore = scene.vertexCount, boxesBefore = boxes;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        for (;;) {
            Step();
            const bool done = key == SPACE_REFUSED      ? boxes != boxesBefore
                              : key == SPACE_SUBDIVIDES ? scene.vertexCount != countBefore
                                                        : scene.fillPolygons != fillBefore;
            if (done)
                break;
            if (Clock::now() > deadline) {
                injector.Release();
                state.SkipWithError("the key press was never handled");
                return;
            }
        }
        const Clock::time_point handled = lastHandled;
        handling.push_back(Ms(lastHandled - lastTaken));
        while (!injector.Pressed())
            std::this_thread::yield();
        const Clock::time_point sent = injector.PressTime(), made = injector.ServerTime();
        server.push_back(Ms(made - sent));
        const double ms = Ms(handled - sent);
        latency.push_back(ms);
        state.SetIterationTime(ms / 1000);

        // Where the press fell: in which frame, and whether a later one went first.
        const Frame *own = nullptr, *delaying = nullptr;
        for (size_t i = 0; i < frames.size(); i++) {
            const Frame &f = frames[i];
            if (f.end <= handled)
                frameTimes.push_back(Ms(f.end - f.start));
            if (i > 0 && f.end <= handled)
                gaps.push_back(Ms(f.start - frames[i - 1].end));
            if (f.start <= sent && sent < f.end)
                own = &f;
            if (f.start >= sent && f.start < handled && !delaying)
                delaying = &f;
        }
        if (own) {
            const double phase = Ms(sent - own->start) / Ms(own->end - own->start);
            r.quarters[std::min(3, (int)(phase * 4))]++;
            overOwnFrame.push_back(ms / Ms(own->end - own->start));
        } else {
            r.betweenFrames++;
            overOwnFrame.push_back(ms / typicalFrame);
        }
        if (delaying) {
            r.late++;
            r.lateBeforeServer += delaying->start < made;
            leads.push_back(Ms(delaying->start - sent));
        } else {
            afterFrame.push_back(own ? Ms(handled - own->end) : ms);
        }

        // Let go, wait until the releases have been read, and undo the change.
        const unsigned long upsBefore = keyUps;
        injector.Release();
        while (!injector.Released())
            Step();
        SyncDisplay();
        while (keyUps < upsBefore + keys.size())
            Step();
        if (key == CTRL_P || key == CTRL_P_IDLE) {
            Command(CMD_TOGGLE_POLYGONS);
            OpenGate();
        }
    }

    r.mode = ModeName(bits);
    r.samples = (int)latency.size();
    r.frame = Median(frameTimes);
    r.gap = Median(gaps);
    r.median = Median(latency);
    r.p90 = Quantile(latency, 0.9);
    r.max = Max(latency);
    r.overOwnFrame = Max(overOwnFrame);
    r.afterFrame = Max(afterFrame);
    r.handling = Max(handling);
    r.lateLead = Max(leads);
    r.serverMedian = Median(server);
    r.serverMax = Max(server);
    keyResults[key] = r;
    state.SetLabel(r.mode + " " + std::to_string(r.side) + "x" + std::to_string(r.side));
    state.counters["frame_ms"] = r.frame;
    state.counters["median_ms"] = r.median;
    state.counters["max_ms"] = r.max;
    state.counters["median/frame"] = r.median / r.frame;
    state.counters["max/frame"] = r.max / r.frame;
    state.counters["max/own_frame"] = r.overOwnFrame;
    state.counters["after_frame_ms"] = r.afterFrame;
    state.counters["handling_ms"] = r.handling;
    state.counters["late"] = r.late;
    state.counters["server_max_ms"] = r.serverMax;
}

// --- idle ---

double ThreadCpuSeconds(int who)
{
    rusage u;
    getrusage(who, &u);
    return (double)u.ru_utime.tv_sec + (double)u.ru_stime.tv_sec +
           ((double)u.ru_utime.tv_usec + (double)u.ru_stime.tv_usec) / 1e6;
}

long VoluntarySwitches()
{
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

struct IdleResult {
    double cpu = 0, mainCpu = 0, framesPerS = 0, timerPerS = 0, ticksPerS = 0, messagesPerS = 0, waitsPerS = 0,
           frame = 0;
};
enum { IDLE_DRAWING, IDLE_GATE_SHUT, IDLE_129_SHOWN, IDLE_129_MINIMISED, IDLE_VARIANTS };
IdleResult idleResults[IDLE_VARIANTS];
const char *const idleNames[] = {"drawing (as at start-up)", "gate shut (floor)", "129x129 shown",
                                 "129x129 minimised"};

// Minimises or restores the window and runs the loop until its client area
// says so (0 x 0 while minimised).
bool Minimise(bool on)
{
    ShowWindow(window, on ? SW_MINIMIZE : SW_RESTORE);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        RECT r;
        GetClientRect(window, &r);
        if ((r.right == 0) == on)
            return true;
        if (Clock::now() > deadline)
            return false;
        StepFor(std::chrono::milliseconds(20));
    }
}

// The window at rest: 3 x 3, outline, no input, for a few seconds. With the
// gate shut (as while a menu is open) the ticks still come but draw nothing:
// what the loop itself costs.
void BM_Idle(benchmark::State &state)
{
    const int variant = (int)state.range(0);
    SetScene(variant >= IDLE_129_SHOWN ? 6 : 0, 0);
    if (variant == IDLE_GATE_SHUT)
        shell.drawingEnabled = 0;
    // A minimised window's timer stays quiet: a thread timer wakes this loop
    // ten times a second so that it can stop.
    const UINT_PTR wake = variant == IDLE_129_MINIMISED ? SetTimer(nullptr, 0, 100, nullptr) : 0;
    if (variant == IDLE_129_MINIMISED && !Minimise(true)) {
        KillTimer(nullptr, wake);
        state.SkipWithError("the window was not minimised");
        return;
    }
    StepFor(std::chrono::milliseconds(300));
    IdleResult &r = idleResults[variant];
    for (auto _ : state) {
        frames.clear();
        const unsigned long ticks = TimerTicks(), timer = timerMessages, all = messages;
        const long waits = VoluntarySwitches();
        const double cpu = ThreadCpuSeconds(RUSAGE_SELF), mainCpu = ThreadCpuSeconds(RUSAGE_THREAD);
        const Clock::time_point start = Clock::now();
        StepFor(std::chrono::seconds(3));
        const double wall = Ms(Clock::now() - start) / 1000;
        r.cpu = (ThreadCpuSeconds(RUSAGE_SELF) - cpu) / wall;
        r.mainCpu = (ThreadCpuSeconds(RUSAGE_THREAD) - mainCpu) / wall;
        r.framesPerS = (double)frames.size() / wall;
        r.timerPerS = (double)(timerMessages - timer) / wall;
        r.ticksPerS = (double)(TimerTicks() - ticks) / wall;
        r.messagesPerS = (double)(messages - all) / wall;
        r.waitsPerS = (double)(VoluntarySwitches() - waits) / wall;
        std::vector<double> t;
        for (const Frame &f : frames)
            t.push_back(Ms(f.end - f.start));
        r.frame = Median(t);
        state.SetIterationTime(wall);
    }
    if (variant == IDLE_129_MINIMISED) {
        Minimise(false);
        KillTimer(nullptr, wake);
    }
    OpenGate();
    state.counters["cpu/s"] = r.cpu;
    state.counters["main_cpu/s"] = r.mainCpu;
    state.counters["frames/s"] = r.framesPerS;
    state.counters["WM_TIMER/s"] = r.timerPerS;
    state.counters["ticks/s"] = r.ticksPerS;
    state.counters["messages/s"] = r.messagesPerS;
    state.counters["waits/s"] = r.waitsPerS;
    state.counters["frame_ms"] = r.frame;
}

void PrintSummary()
{
    bool anyKey = false, anyIdle = false;
    for (const KeyResult &r : keyResults)
        anyKey |= r.samples > 0;
    for (const IdleResult &r : idleResults)
        anyIdle |= r.ticksPerS > 0;
    if (anyKey) {
        std::printf("\n%-22s %-7s %-23s %5s %5s %6s %6s %6s %6s %6s %7s %6s %6s %11s %4s %5s  %s\n", "key", "grid",
                    "mode", "frame", "gap", "median", "p90", "max", "med/fr", "max/fr", "max/own", "after", "handle",
                    "server", "late", "lead", "by quarter, between");
        for (int k = 0; k < KEYS; k++) {
            const KeyResult &r = keyResults[k];
            if (!r.samples)
                continue;
            std::string grid = std::to_string(r.side) + "x" + std::to_string(r.side);
            char serverText[32], lateText[16];
            std::snprintf(serverText, sizeof serverText, "%.2f/%.2f", r.serverMedian, r.serverMax);
            std::snprintf(lateText, sizeof lateText, "%d/%d", r.late, r.lateBeforeServer);
            std::printf("%-22s %-7s %-23s %5.1f %5.2f %6.1f %6.1f %6.1f %6.2f %6.2f %7.2f %6.2f %6.2f %11s %4s %5.2f  "
                        "%d/%d/%d/%d, %d\n",
                        keyNames[k], grid.c_str(), r.mode.c_str(), r.frame, r.gap, r.median, r.p90, r.max,
                        r.median / r.frame, r.max / r.frame, r.overOwnFrame, r.afterFrame, r.handling, serverText,
                        lateText, r.lateLead, r.quarters[0], r.quarters[1], r.quarters[2], r.quarters[3],
                        r.betweenFrames);
        }
    }
    if (anyIdle) {
        std::printf("\n%-26s %7s %9s %8s %10s %8s %10s %8s %8s\n", "idle, outline (3x3)", "cpu/s", "main cpu",
                    "frames/s", "WM_TIMER/s", "ticks/s", "messages/s", "waits/s", "frame");
        for (int v = 0; v < IDLE_VARIANTS; v++) {
            const IdleResult &r = idleResults[v];
            if (r.ticksPerS <= 0)
                continue;
            std::printf("%-26s %7.3f %9.3f %8.1f %10.1f %8.1f %10.1f %8.1f %8.2f\n", idleNames[v], r.cpu, r.mainCpu,
                        r.framesPerS, r.timerPerS, r.ticksPerS, r.messagesPerS, r.waitsPerS, r.frame);
        }
        const IdleResult &shown = idleResults[IDLE_129_SHOWN], &minimised = idleResults[IDLE_129_MINIMISED];
        if (shown.cpu > 0 && minimised.ticksPerS > 0)
            std::printf("minimised / shown at 129x129: %.1f %% of the CPU\n", 100 * minimised.cpu / shown.cpu);
    }
}

} // namespace

int main(int argc, char **argv)
{
    XInitThreads(); // two threads talk to the X server, each on its own connection
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "shell_bench: needs an X display (scripts/bench.sh starts one)\n");
        return 1;
    }
    if (!OpenProgram()) {
        std::fprintf(stderr, "shell_bench: could not open the main window\n");
        return 1;
    }
    for (int bits = 0; bits < 16; bits++)
        benchmark::RegisterBenchmark(("frame/" + ModeName(bits)).c_str(), BM_Frame)
            ->Arg(bits)
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMillisecond);
    for (int k = 0; k < KEYS; k++)
        benchmark::RegisterBenchmark(keyBenchmarks[k], BM_Key)
            ->Arg(k)
            ->UseManualTime()
            ->Iterations(40)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("idle/drawing", BM_Idle)->Arg(0)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("idle/gate_shut", BM_Idle)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("idle/shown_129", BM_Idle)->Arg(IDLE_129_SHOWN)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("idle/minimised_129", BM_Idle)->Arg(IDLE_129_MINIMISED)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    injector.Close();
    if (IsWindow(window))
        DestroyWindow(window);
    benchmark::Shutdown();
    return 0;
}
