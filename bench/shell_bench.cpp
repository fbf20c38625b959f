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
#include "bench/run_figures.h"
#include "bench/picture_watch.h"
#include "platform/process_heap.h"
#include "platform/testing.h"
#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/grid.h"
#include "terrain/scene.h"
#include "tests/x11_probe.h"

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

#include <cstring>
#include <sys/resource.h>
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
int pressesPerKey = 200; // --presses=N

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

// CPU seconds of another process, and of its first thread, from /proc.
double ProcessCpuSeconds(pid_t pid, bool mainThreadOnly)
{
    char path[64];
    if (mainThreadOnly)
        std::snprintf(path, sizeof path, "/proc/%d/task/%d/stat", (int)pid, (int)pid);
    else
        std::snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    char text[1024] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = 0;
    const char *p = std::strrchr(text, ')');
    unsigned long user = 0, system = 0;
    if (p)
        std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system);
    return (double)(user + system) / (double)sysconf(_SC_CLK_TCK);
}

// A negative figure is one the row cannot have (no loop of ours to count).
struct IdleResult {
    double cpu = 0, mainCpu = 0, framesPerS = 0, timerPerS = -1, ticksPerS = -1, messagesPerS = -1, waitsPerS = -1,
           frame = -1;
    bool done = false;
};

const double idleSeconds = 3.0;

// The window at rest, 3 x 3 outline, no input, through our own loop.
void IdleLoop(IdleResult &r)
{
    StopPictureWatch(); // its thread would count as ours
    frames.clear();
    const unsigned long ticks = TimerTicks(), timer = timerMessages, all = messages;
    const long waits = VoluntarySwitches();
    const double cpu = ThreadCpuSeconds(RUSAGE_SELF), mainCpu = ThreadCpuSeconds(RUSAGE_THREAD);
    const Clock::time_point start = Clock::now();
    StepFor(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(idleSeconds)));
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
    StartPictureWatch(ClientWindowId(window));
}

void IdleDrawing(IdleResult &r)
{
    SetScene(0, 0);
    StepFor(std::chrono::milliseconds(300));
    IdleLoop(r);
}

// With the gate shut (as while a menu is open) the ticks still come but draw
// nothing: what the loop itself costs.
void IdleGateShut(IdleResult &r)
{
    SetScene(0, 0);
    shell.drawingEnabled = 0;
    StepFor(std::chrono::milliseconds(300));
    IdleLoop(r);
    OpenGate();
}

bool LaunchFailed(pid_t pid, unsigned long window)
{
    if (window)
        return false;
    if (pid > 0)
        WaitForExit(pid, 0);
    return true;
}

// The floor: the minimal FLTK GL window redrawing every 10 ms, as its own
// process; our loop is not run meanwhile, so our window draws nothing.
void IdleMinimal(IdleResult &r)
{
    const pid_t pid = LaunchProgram(MINIMAL_GL_WINDOW);
    const unsigned long frame = WaitForWindow(minimalTitle, 20);
    if (LaunchFailed(pid, frame))
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Display *d = XOpenDisplay(nullptr);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    unsigned long drawing = 0;
    if (XQueryTree(d, frame, &root, &parent, &children, &n) && n)
        drawing = children[0];
    if (children)
        XFree(children);
    XCloseDisplay(d);
    StopPictureWatch();
    const bool watching = drawing && StartPictureWatch(drawing);
    const double cpu = ProcessCpuSeconds(pid, false), mainCpu = ProcessCpuSeconds(pid, true);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const double wall = Ms(Clock::now() - start) / 1000;
    r.cpu = (ProcessCpuSeconds(pid, false) - cpu) / wall;
    r.mainCpu = (ProcessCpuSeconds(pid, true) - mainCpu) / wall;
    r.framesPerS = watching ? (double)TakePictures().size() / wall : -1;
    StopPictureWatch();
    WaitForExit(pid, 0);
    WaitForNoWindow(minimalTitle, 5);
    StartPictureWatch(ClientWindowId(window));
}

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

// The finest grid at rest, shown and then minimised: a minimised viewer
// should cost next to nothing.
void Idle129Shown(IdleResult &r)
{
    SetScene(6, 0);
    StepFor(std::chrono::milliseconds(300));
    IdleLoop(r);
}

void Idle129Minimised(IdleResult &r)
{
    SetScene(6, 0);
    // A minimised window's timer stays quiet: a thread timer wakes this loop
    // ten times a second so that it can stop.
    const UINT_PTR wake = SetTimer(nullptr, 0, 100, nullptr);
    if (Minimise(true)) {
        StepFor(std::chrono::milliseconds(300));
        IdleLoop(r);
        Minimise(false);
    } else {
        r.cpu = r.mainCpu = -1;
    }
    KillTimer(nullptr, wake);
}

// One row of the idle table each; the last is the floor the others are divided by.
struct IdleRow {
    const char *name, *benchmark;
    void (*measure)(IdleResult &);
    IdleResult result;
};
IdleRow idleRows[] = {
    {"drawing (as at start-up)", "idle/drawing", IdleDrawing, {}},
    {"gate shut", "idle/gate_shut", IdleGateShut, {}},
    {"129x129 shown", "idle/shown_129", Idle129Shown, {}},
    {"129x129 minimised", "idle/minimised_129", Idle129Minimised, {}},
    {"minimal GL window (floor)", "idle/minimal_gl_window", IdleMinimal, {}},
};
enum { IDLE_ROW_129_SHOWN = 2, IDLE_ROW_129_MINIMISED = 3 };
const int idleRowCount = (int)(sizeof idleRows / sizeof idleRows[0]);
const IdleRow &idleFloor = idleRows[idleRowCount - 1];

void BM_Idle(benchmark::State &state)
{
    IdleRow &row = idleRows[state.range(0)];
    for (auto _ : state) {
        row.measure(row.result);
        state.SetIterationTime(idleSeconds);
    }
    row.result.done = true;
    state.counters["cpu/s"] = row.result.cpu;
    state.counters["frames/s"] = row.result.framesPerS;
}

// --- start-up ---

unsigned long ownFrame; // our own window has the program's title

// From the fork to the first frame on screen: the top-left corner of the
// drawing area turns sky-coloured (the terrain is drawn in the middle).
double StartUpMs(const char *path, const char *title)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = LaunchProgram(path);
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

void PrintFigure(double v, const char *format, int width)
{
    if (v < 0)
        std::printf(" %*s", width, "-");
    else
        std::printf(format, width, v);
}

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
    bool anyIdle = false;
    for (const IdleRow &row : idleRows)
        anyIdle |= row.result.done;
    if (anyIdle) {
        std::printf("\n%-26s %7s %9s %8s %10s %8s %10s %8s %8s %9s\n", "idle, 3x3 outline", "cpu/s", "main cpu",
                    "frames/s", "WM_TIMER/s", "ticks/s", "messages/s", "waits/s", "frame", "x minimal");
        for (const IdleRow &row : idleRows) {
            const IdleResult &r = row.result;
            if (!r.done)
                continue;
            std::printf("%-26s %7.3f %9.3f", row.name, r.cpu, r.mainCpu);
            PrintFigure(r.framesPerS, " %*.1f", 8);
            PrintFigure(r.timerPerS, " %*.1f", 10);
            PrintFigure(r.ticksPerS, " %*.1f", 8);
            PrintFigure(r.messagesPerS, " %*.1f", 10);
            PrintFigure(r.waitsPerS, " %*.1f", 8);
            PrintFigure(r.frame, " %*.2f", 8);
            PrintFigure(idleFloor.result.done && idleFloor.result.cpu > 0 ? r.cpu / idleFloor.result.cpu : -1,
                        " %*.2f", 9);
            std::printf("\n");
        }
        const IdleResult &shown = idleRows[IDLE_ROW_129_SHOWN].result, &minimised = idleRows[IDLE_ROW_129_MINIMISED].result;
        if (shown.done && minimised.done && shown.cpu > 0)
            std::printf("minimised / shown at 129x129: %.1f %% of the CPU\n", 100 * minimised.cpu / shown.cpu);
    }
    if (!startUp.ratio.empty())
        std::printf("\nstart-up to the first frame on screen, median of %zu alternating starts: the program %.1f ms, "
                    "the minimal GL window %.1f ms, x minimal %.2f (median per pair)\n",
                    startUp.ratio.size(), Median(startUp.program), Median(startUp.minimal), Median(startUp.ratio));
}

} // namespace

int main(int argc, char **argv)
{
    KeepHeapAcrossFrames(); // the frame rows draw in this process, as the program would
    XInitThreads(); // two threads talk to the X server, each on its own connection
    for (int i = 1; i < argc; i++)
        if (!std::strncmp(argv[i], "--presses=", 10)) {
            pressesPerKey = std::max(1, std::atoi(argv[i] + 10));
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
    for (int v = 0; v < idleRowCount; v++)
        benchmark::RegisterBenchmark(idleRows[v].benchmark, BM_Idle)
            ->Arg(v)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("start_up", BM_StartUp)
        ->UseManualTime()
        ->Iterations(10)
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
