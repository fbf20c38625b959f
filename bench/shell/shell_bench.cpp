// How long a key waits while the heaviest frame is drawn, and what the
// program costs while it sits idle, through its own window and loop on a real
// X server. The loop below is the program's loop body with clocks around it;
// keys come from a second X connection through XTEST at random moments, as a
// user's would.
//
//   frame/<mode>      one timer tick of a 129 x 129 grid in each display mode
//   key/<key>         press to handling and to the picture on screen (XDamage),
//                     in the slowest mode (and a floor at 3 x 3)
//   idle/<variant>    3 x 3 grid, outline, no input: CPU and frames per second,
//                     beside a minimal FLTK GL window redrawing as often; and
//                     129 x 129 shown and minimised
//   start_up          fork to the first frame on screen, beside that minimal window
#include "bench/process_threads.h"
#include "bench/run_figures.h"
#include "bench/picture_watch.h"
#include "platform/process_heap.h"
#include "platform/testing.h"
#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/grid.h"
#include "terrain/scene.h"
#include "tests/helper_process.h"
#include "tests/x11_probe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: the X headers define short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

const char *const mainTitle = "くれのぴ ver.1.0", *const minimalTitle = "minimal GL window";

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
    if (!StartPictureWatch(ClientWindowId(window))) {
        std::fprintf(stderr, "shell_bench: no XDamage extension on the X display\n");
        return false;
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
    state.counters["pictures/frame"] = (double)TakePictures().size() / (double)(frames.size() - framesBefore);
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

struct Spread {
    double median = 0, p90 = 0, max = 0;
};

double Max(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

Spread SpreadOf(const std::vector<double> &v) { return {Median(v), Quantile(v, 0.9), Max(v)}; }

struct KeyResult {
    std::string mode;
    int side = 0, samples = 0;
    double frame = 0;                   // median frame
    Spread handled, handledOverOwn;     // press to handling: ms, and over the frame in flight
    Spread visible, visibleOverOwn;     // press to the picture that shows it (XDamage)
    int unseen = 0;                     // presses whose picture never came
    double handling = 0;                // max time the command itself took
    int late = 0;                       // presses that waited for a frame begun after they were sent
    int lateBeforeServer = 0;           // of those, the frame began before the server made the events
    double serverMax = 0;               // press to the server's answer to a sync
};
KeyResult keyResults[KEYS];
int pressesPerKey = 300; // --presses=N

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

// The change shows in the first frame begun after the handling; its picture
// is the first to reach the X server after that frame's midpoint (a frame's
// only drawing request is its swap, at its end). Zero time if none came.
Clock::time_point WaitForPicture(Clock::time_point handled, std::vector<PictureTime> &pictures)
{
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
    std::vector<KeyCode> keys;
    if (key == CTRL_P || key == CTRL_P_IDLE)
        keys = {injector.Code(XK_Control_L), injector.Code(XK_p)};
    else
        keys = {injector.Code(XK_space)};
    std::mt19937 random(2024 + key);
    KeyResult r;
    const bool seen = key != SPACE_REFUSED; // a refusal changes nothing on screen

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
        const unsigned long upsBefore = keyUps;
        injector.Press(keys, Clock::now() + std::chrono::duration_cast<Clock::duration>(delay));
        injector.Release();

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

// CPU seconds of another process (all its threads), or of its first thread,
// from the scheduler's nanosecond counts in /proc: a tick count's 10 ms are
// too coarse for a few per cent over a few seconds.
double ProcessCpuSeconds(pid_t pid, bool mainThreadOnly)
{
    auto taskSeconds = [](const std::string &path) {
        unsigned long long ns = 0;
        if (FILE *f = std::fopen(path.c_str(), "r")) {
            if (std::fscanf(f, "%llu", &ns) != 1)
                ns = 0;
            std::fclose(f);
        }
        return (double)ns / 1e9;
    };
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    if (mainThreadOnly)
        return taskSeconds(tasks + std::to_string(pid) + "/schedstat");
    double total = 0;
    for (pid_t tid : ThreadsOf(pid))
        total += taskSeconds(tasks + std::to_string(tid) + "/schedstat");
    return total;
}

// --- idle, in-process: what the loop itself does at rest ---

struct LoopResult {
    double cpu = 0, framesPerS = 0, timerPerS = 0, ticksPerS = 0, messagesPerS = 0, waitsPerMessage = 0,
           switchesPerS = 0, frame = 0;
    bool done = false;
};

const double loopSeconds = 3.0;

// The window at rest, no input, through this process's copy of the loop.
void IdleLoop(LoopResult &r)
{
    StopPictureWatch(); // its thread would count as ours
    frames.clear();
    const unsigned long ticks = TimerTicks(), timer = timerMessages, all = messages, waits = EventWaits();
    const long switches = VoluntarySwitches();
    const double cpu = ThreadCpuSeconds(RUSAGE_THREAD);
    const Clock::time_point start = Clock::now();
    StepFor(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loopSeconds)));
    const double wall = Ms(Clock::now() - start) / 1000;
    r.cpu = (ThreadCpuSeconds(RUSAGE_THREAD) - cpu) / wall;
    r.framesPerS = (double)frames.size() / wall;
    r.timerPerS = (double)(timerMessages - timer) / wall;
    r.ticksPerS = (double)(TimerTicks() - ticks) / wall;
    r.messagesPerS = (double)(messages - all) / wall;
    r.waitsPerMessage = messages > all ? (double)(EventWaits() - waits) / (double)(messages - all) : 0;
    r.switchesPerS = (double)(VoluntarySwitches() - switches) / wall;
    std::vector<double> t;
    for (const Frame &f : frames)
        t.push_back(Ms(f.end - f.start));
    r.frame = Median(t);
    r.done = true;
    StartPictureWatch(ClientWindowId(window));
}

void LoopDrawing(LoopResult &r)
{
    SetScene(0, 0);
    StepFor(std::chrono::milliseconds(300));
    IdleLoop(r);
}

// With the gate shut (as while a menu is open) the ticks still come but draw
// nothing: the loop alone.
void LoopGateShut(LoopResult &r)
{
    SetScene(0, 0);
    shell.drawingEnabled = 0;
    StepFor(std::chrono::milliseconds(300));
    IdleLoop(r);
    OpenGate();
}

struct LoopRow {
    const char *name, *benchmark;
    void (*measure)(LoopResult &);
    LoopResult result;
};
LoopRow loopRows[] = {
    {"drawing 3x3", "loop/drawing", LoopDrawing, {}},
    {"gate shut", "loop/gate_shut", LoopGateShut, {}},
};
const int loopRowCount = (int)(sizeof loopRows / sizeof loopRows[0]);

void BM_Loop(benchmark::State &state)
{
    LoopRow &row = loopRows[state.range(0)];
    for (auto _ : state) {
        row.measure(row.result);
        state.SetIterationTime(loopSeconds);
    }
    state.counters["cpu/s"] = row.result.cpu;
    state.counters["waits/message"] = row.result.waitsPerMessage;
}

// --- idle: the kurenopi binary beside its floors, each a process of its own ---

// Started with the drawing area's size, and where the window goes, as
// arguments (the floors take them; the program ignores its command line).
pid_t LaunchSized(const char *path, int width, int height, int x = 0, int y = 0)
{
    const std::string w = std::to_string(width), h = std::to_string(height), xs = std::to_string(x),
                      ys = std::to_string(y);
    ChildStreams own;
    own.quiet = false;
    const pid_t pid = StartProgram({path, w, h, xs, ys}, own);
    OwnWindowsOf(pid);
    return pid;
}

// The largest child of a frame: the drawing area under the menu bar.
unsigned long DrawingWindowOf(unsigned long frame, int *width, int *height)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    unsigned long best = LargestChild(d, frame);
    XWindowAttributes a;
    if (best && XGetWindowAttributes(d, best, &a)) {
        *width = a.width;
        *height = a.height;
    }
    XCloseDisplay(d);
    return best;
}

struct Launched {
    pid_t pid = -1;
    unsigned long frame = 0, drawing = 0;
    int width = 0, height = 0;
};

const char *const gridTitle = "grid GL window";

// Started and its window found, or pid -1.
Launched Start(const char *path, const char *title, int width, int height, int x = 0, int y = 0)
{
    Launched l;
    l.pid = LaunchSized(path, width, height, x, y);
    l.frame = l.pid > 0 ? WaitForWindow(title, 20) : 0;
    // FLTK makes a window's GL child once the window is up.
    if (l.frame)
        WaitUntil(5, [&] { return (l.drawing = DrawingWindowOf(l.frame, &l.width, &l.height)) != 0; });
    if (!l.drawing) {
        std::fprintf(stderr, "shell_bench: %s showed no drawing area\n", path);
        if (l.pid > 0)
            WaitForExit(l.pid, 0);
        l.pid = -1;
    }
    return l;
}

void Stop(Launched &l, const char *title)
{
    if (l.pid > 0) {
        kill(l.pid, SIGCONT);
        WaitForExit(l.pid, 0); // kills it
        WaitForNoWindow(title, 5);
    }
    l.pid = -1;
}

struct Sample {
    double cpu = 0, mainCpu = 0, framesPerS = 0;
};

// CPU a second of the whole process and of its main thread, and pictures a
// second on its drawing area (XDamage), over `seconds` of rest.
Sample Measure(const Launched &l, double seconds)
{
    Sample s;
    StopPictureWatch();
    const bool watching = StartPictureWatch(l.drawing);
    const double cpu = ProcessCpuSeconds(l.pid, false), mainCpu = ProcessCpuSeconds(l.pid, true);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = Ms(Clock::now() - start) / 1000;
    s.cpu = (ProcessCpuSeconds(l.pid, false) - cpu) / wall;
    s.mainCpu = (ProcessCpuSeconds(l.pid, true) - mainCpu) / wall;
    s.framesPerS = watching ? (double)TakePictures().size() / wall : -1;
    StopPictureWatch();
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
int idleRounds = 15;       // --idle-rounds=N
double idleSeconds = 1.0;  // --idle-seconds=S, a slice

// One slice: the process alone runs (the others are stopped), settles and
// is measured, and is stopped again.
Sample Slice(const Launched &l, double seconds)
{
    kill(l.pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the ticks missed while stopped are past
    const Sample s = Measure(l, seconds);
    kill(l.pid, SIGSTOP);
    return s;
}

// Our own window out of the way meanwhile: it has the program's title.
void ShowOwnWindow(bool show)
{
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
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
        Launched program = Start(KURENOPI_BINARY, mainTitle, 0, 0);
        idle.width = program.width;
        idle.height = program.height;
        Launched grid = Start(GRID_GL_WINDOW, gridTitle, idle.width, idle.height, 660, 0);
        Launched minimal = Start(MINIMAL_GL_WINDOW, minimalTitle, idle.width, idle.height, 0, 520);
        if (program.pid < 0 || grid.pid < 0 || minimal.pid < 0) {
            state.SkipWithError("a window did not come up");
            Stop(program, mainTitle);
            Stop(grid, gridTitle);
            Stop(minimal, minimalTitle);
            break;
        }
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
                s[n] = Slice(*order[n], idleSeconds);
            }
            for (int n = 0; n < 3; n++)
                idle.samples[rows[n]].push_back(s[n]);
            idle.overGrid.push_back(s[0].cpu / s[1].cpu);
            idle.overMinimal.push_back(s[0].cpu / s[2].cpu);
            idle.rounds++;
        }
        Stop(grid, gridTitle);
        Stop(minimal, minimalTitle);
        kill(program.pid, SIGCONT);
        Focus(program.frame);
        ::Key("space space space space space space");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        idle.samples[IDLE_SHOWN_129].push_back(Measure(program, 3));
        Xdo("windowunmap --sync " + std::to_string(program.frame));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        idle.samples[IDLE_MINIMISED_129].push_back(Measure(program, 3));
        Stop(program, mainTitle);
        state.SetIterationTime(idleRounds * 3 * (idleSeconds + 0.2) + 6);
    }
    ShowOwnWindow(true);
    state.counters["x_grid_floor"] = Median(idle.overGrid);
    state.counters["x_minimal"] = Median(idle.overMinimal);
}

// --- start-up ---

unsigned long ownFrame; // our own window has the program's title

// From the fork to the first frame on screen: the top-left corner of the
// drawing area turns sky-coloured (the terrain is drawn in the middle).
double StartUpMs(const char *path, const char *title)
{
    RECT client;
    GetClientRect(window, &client);
    const Clock::time_point start = Clock::now();
    const pid_t pid = LaunchSized(path, client.right, client.bottom);
    double ms = -1;
    unsigned long frame = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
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
                if (std::abs(p.r - 128) <= 2 && std::abs(p.g - 128) <= 2 && p.b >= 253) {
                    ms = Ms(Clock::now() - start);
                    break;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    WaitForExit(pid, 0); // kills it
    WaitForNoWindow(title, 5);
    return ms;
}

struct StartUpResult {
    std::vector<double> program, minimal, ratio;
};
StartUpResult startUp;

// Alternating starts, our own window out of sight (a new window shows what
// lay beneath it until it draws).
void BM_StartUp(benchmark::State &state)
{
    ownFrame = FrameWindowId(window);
    ShowWindow(window, SW_HIDE);
    for (auto _ : state) {
        const double p = StartUpMs(KURENOPI_BINARY, mainTitle), m = StartUpMs(MINIMAL_GL_WINDOW, minimalTitle);
        if (p < 0 || m < 0) {
            state.SkipWithError("a window never showed its first frame");
            break;
        }
        startUp.program.push_back(p);
        startUp.minimal.push_back(m);
        startUp.ratio.push_back(p / m);
        state.SetIterationTime(p / 1000);
    }
    ShowWindow(window, SW_SHOW);
    state.counters["program_ms"] = Median(startUp.program);
    state.counters["minimal_ms"] = Median(startUp.minimal);
    state.counters["x_minimal"] = Median(startUp.ratio);
}

// --- the tables ---

void PrintSummary()
{
    bool anyKey = false;
    for (const KeyResult &r : keyResults)
        anyKey |= r.samples > 0;
    if (anyKey) {
        std::printf("\nkeys: ms from the press, and over the frame in flight when it was pressed (median/p90/max)\n");
        std::printf("%-22s %-7s %-23s %5s %5s %17s %17s %17s %17s %6s %6s %5s\n", "key", "grid", "mode", "press",
                    "frame", "handled ms", "handled/frame", "visible ms", "visible/frame", "handle", "server",
                    "late");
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
            std::printf("%-22s %-7s %-23s %5d %5.1f %17s %17s %17s %17s %6.2f %6.2f %5s\n", keyNames[k],
                        grid.c_str(), r.mode.c_str(), r.samples, r.frame, spread(r.handled, false).c_str(),
                        spread(r.handledOverOwn, true).c_str(), seen ? spread(r.visible, false).c_str() : "-",
                        seen ? spread(r.visibleOverOwn, true).c_str() : "-", r.handling, r.serverMax, late);
            if (r.unseen)
                std::printf("  (%d presses never reached the screen)\n", r.unseen);
        }
    }
    bool anyLoop = false;
    for (const LoopRow &row : loopRows)
        anyLoop |= row.result.done;
    if (anyLoop) {
        std::printf("\n%-26s %9s %8s %10s %8s %10s %13s %10s %8s\n", "the loop in this process", "main cpu",
                    "frames/s", "WM_TIMER/s", "ticks/s", "messages/s", "waits/message", "switches/s", "frame");
        for (const LoopRow &row : loopRows) {
            const LoopResult &r = row.result;
            if (r.done)
                std::printf("%-26s %9.3f %8.1f %10.1f %8.1f %10.1f %13.2f %10.1f %8.2f\n", row.name, r.cpu,
                            r.framesPerS, r.timerPerS, r.ticksPerS, r.messagesPerS, r.waitsPerMessage,
                            r.switchesPerS, r.frame);
        }
    }
    if (idle.rounds) {
        std::printf("\nidle, each its own process: median of %d rounds of one %.1f s slice each (129x129: one 3 s "
                    "sample), drawing area %d x %d%s\n",
                    idle.rounds, idleSeconds, idle.width, idle.height, idle.sizesMatch ? " for all" : " (SIZES DIFFER)");
        std::printf("%-28s %7s %9s %8s %13s\n", "", "cpu/s", "main cpu", "frames/s", "cpu/s min-max");
        for (int row = 0; row < IDLE_ROWS; row++) {
            std::vector<double> cpu, mainCpu, fps;
            for (const Sample &x : idle.samples[row]) {
                cpu.push_back(x.cpu);
                mainCpu.push_back(x.mainCpu);
                fps.push_back(x.framesPerS);
            }
            std::printf("%-28s %7.3f %9.3f %8.1f %6.3f-%.3f\n", idleNames[row], Median(cpu), Median(mainCpu),
                        Median(fps), *std::min_element(cpu.begin(), cpu.end()),
                        *std::max_element(cpu.begin(), cpu.end()));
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
    }
    if (!startUp.ratio.empty())
        std::printf("\nstart-up to the first frame on screen, median of %zu alternating starts: the program %.1f ms, "
                    "the minimal GL window %.1f ms, x minimal %.2f (median per pair; quartiles %.2f-%.2f)\n",
                    startUp.ratio.size(), Median(startUp.program), Median(startUp.minimal), Median(startUp.ratio),
                    Quantile(startUp.ratio, 0.25), Quantile(startUp.ratio, 0.75));
}

} // namespace

int main(int argc, char **argv)
{
    KeepHeapAcrossFrames(); // the frame rows draw in this process, as the program would
    XInitThreads(); // two threads talk to the X server, each on its own connection
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (!std::strncmp(a, "--presses=", 10))
            pressesPerKey = std::max(1, std::atoi(a + 10));
        else if (!std::strncmp(a, "--idle-rounds=", 14))
            idleRounds = std::max(1, std::atoi(a + 14));
        else if (!std::strncmp(a, "--idle-seconds=", 15))
            idleSeconds = std::max(0.5, std::atof(a + 15));
        else
            continue;
        for (int j = i; j < argc; j++)
            argv[j] = argv[j + 1];
        argc--;
        i--;
    }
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
            ->Iterations(pressesPerKey)
            ->Unit(benchmark::kMillisecond);
    for (int v = 0; v < loopRowCount; v++)
        benchmark::RegisterBenchmark(loopRows[v].benchmark, BM_Loop)
            ->Arg(v)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("idle/rounds", BM_IdleRounds)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    // Twenty: one start can take a fifth longer than the next.
    benchmark::RegisterBenchmark("start_up", BM_StartUp)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    PrintLoadAverage("at start");
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    PrintLoadAverage("at end");
    StopPictureWatch();
    injector.Close();
    if (IsWindow(window))
        DestroyWindow(window);
    benchmark::Shutdown();
    return 0;
}
