// Frame cost on a 129 x 129 grid, per display mode, beside the real program
// drawing the same mode in its own window, and beside three floors that draw
// DrawFrame's picture (render_floors.h). Slices of the program's drawing
// (counted on screen) and of this process's drawing alternate, the other one
// held still, so that load on the machine falls on both alike.
//
// Both draw the same terrain: the program seeds its own with the tick count
// when it starts, and that seed is found from its first level's picture.
// The program draws on its 10 ms timer: where DrawFrame takes less, the
// timer's period is what the program's frame is held against.
//
// A program that ends, or a slice too short for two of its pictures, makes
// the bench refuse: it says why and prints no table.
//
//   render_bench [--seconds=S] [--repeats=R] [--seed=N] [--launches=L] [--cores=LIST] [--program=PATH]
//                [--fault=kill-program]
//   S seconds a slice of the program (0.5; ours are 3 S), R pairs of slices a mode (20), N a seed of our own instead of
//   the program's, L launches of the program afterwards, each drawing every mode for a slice beside a slice of ours on
//   its terrain (20); LIST the cores (as taskset names them) that this process and the program draw on, the picture
//   watch running on the others it was given (all it was given); PATH the program (the one built); kill-program kills
//   the program after its first slice, to show that the bench then refuses
#include "bench/render/render_floors.h"
#include "bench/support/cores.h"
#include "bench/support/launched_program.h"
#include "bench/support/picture_watch.h"
#include "bench/support/process_threads.h"
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"
#include "platform/entry/process_heap.h"
#include "platform/winapi.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "terrain/grid.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"
#include "terrain/tick.h"
#include "tests/render/render_glx_window.h"
#include "tests/support/x11_probe.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

// The window-system calls the renderer makes: the program's client size, and
// a real swap to a mapped window, as the program's frame ends with one.
static int windowToken, dcToken, clientWidth = 640, clientHeight = 455, swapping = 1;
BOOL GetClientRect(HWND, RECT *rect)
{
    *rect = {0, 0, clientWidth, clientHeight};
    return TRUE;
}
HDC wglGetCurrentDC() { return (HDC)&dcToken; }
BOOL SwapBuffers(HDC)
{
    if (swapping)
        SwapGlxWindow();
    return TRUE;
}

namespace {

using Clock = std::chrono::steady_clock;

struct Mode {
    const char *name;
    int fill, light, fog, normals;
};
const Mode modes[] = {
    {"outline", 0, 0, 0, 0}, {"filled", 1, 0, 0, 0},        {"filled+lit", 1, 1, 0, 0},
    {"filled+fog", 1, 0, 1, 0}, {"outline+normals", 0, 0, 0, 1},
};
const int modeCount = (int)(sizeof modes / sizeof modes[0]);

// The program's drawing timer: it draws at most once in this period.
const double timerMs = 10.0;

// What one frame is drawn by: DrawFrame, then the floors.
enum Kind { DRAW_FRAME, REPLAY, MULTI_DRAW, TRIANGLES, KINDS };

// Every kind ends with the swap DrawFrame makes.
void Frame(int kind)
{
    if (kind == DRAW_FRAME) {
        DrawFrame();
        return;
    }
    if (kind == REPLAY)
        ReplayFrame();
    else if (kind == MULTI_DRAW)
        MultiDrawFrame();
    else
        TrianglesFrame();
    SwapBuffers(wglGetCurrentDC());
}

// Shown beside the program's window, not over it: a covered window's
// drawing would be clipped away and never reported.
void ShowBesideProgram()
{
    Display *d = glXGetCurrentDisplay();
    const GLXDrawable w = glXGetCurrentDrawable();
    XMoveWindow(d, w, 660, 0);
    XMapWindow(d, w);
    XSync(d, False);
}

void UseMode(const Mode &m)
{
    scene.fillPolygons = m.fill;
    scene.lightingOn = m.light;
    scene.fogOn = m.fog;
    scene.showNormals = m.normals;
}

long MinorFaults()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

struct ModeResult {
    std::vector<double> ms[KINDS], toFloor[KINDS]; // per round: times, and DrawFrame over each kind
    std::vector<double> programGaps;               // ms between the program's pictures
    std::vector<double> toProgram;                 // per pair of slices: DrawFrame here over the program's frame
    double programSeconds = 0;
    long programPictures = 0, programFaults = 0, frames = 0, faults = 0;
    int worst[KINDS] = {};                         // largest channel difference from DrawFrame's picture
};
ModeResult results[modeCount];

// Every order in turn, across slices, so that each kind follows every other
// as often (the state the last frame left costs the next one).
int order[KINDS] = {DRAW_FRAME, REPLAY, MULTI_DRAW, TRIANGLES};

// One slice of rounds; each round draws every kind once, timed to glFinish.
// Ratios are taken within a round.
void DrawSlice(int mode, double seconds, ModeResult &r)
{
    UseMode(modes[mode]);
    for (int kind = 0; kind < KINDS; ++kind) {
        Frame(kind);
        glFinish();
    }
    const long faults = MinorFaults();
    long rounds = 0;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        std::next_permutation(order, order + KINDS);
        double d[KINDS];
        for (int k = 0; k < KINDS; ++k) {
            const int kind = order[k];
            const Clock::time_point start = Clock::now();
            Frame(kind);
            glFinish();
            d[kind] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        for (int kind = 0; kind < KINDS; ++kind) {
            r.ms[kind].push_back(d[kind]);
            r.toFloor[kind].push_back(d[DRAW_FRAME] / d[kind]);
        }
        r.frames += KINDS;
        rounds++;
    }
    if (!rounds)
        Refuse("render_bench", "no round of the four kinds fitted in a %.2f s slice of %s", seconds, modes[mode].name);
    r.faults += MinorFaults() - faults;
}

std::vector<unsigned char> ReadPicture()
{
    std::vector<unsigned char> rgb((size_t)clientWidth * clientHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, clientWidth, clientHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Our terrain made as the program made its own: its seed, then one level a
// Space.
void GrowTerrain(unsigned seed, int levels)
{
    ResetScene();
    SeedRandom(seed);
    for (int l = 0; l < levels; ++l)
        SubdivideTerrain(1);
}

// Read from the back buffer before any swap.
void ComparePictures(int mode)
{
    swapping = 0;
    UseMode(modes[mode]);
    std::vector<unsigned char> pictures[KINDS];
    for (int kind = 0; kind < KINDS; ++kind) {
        Frame(kind);
        pictures[kind] = ReadPicture();
    }
    for (int kind = 0; kind < KINDS; ++kind)
        for (size_t k = 0; k < pictures[0].size(); ++k)
            results[mode].worst[kind] =
                std::max(results[mode].worst[kind], std::abs((int)pictures[kind][k] - (int)pictures[0][k]));
    swapping = 1;
}

// --- the real program, in a window of its own ---

const char *const mainTitle = "くれのぴ ver.1.0";

struct Program {
    const char *path = KURENOPI_BINARY;
    pid_t pid = -1;
    unsigned long frame = 0, drawing = 0; // top-level window, GL child
    Mode mode = {"", 0, 0, 0, 0};
    int depthBits = 0;
    int fresh = 1; // no slice drawn since it started
    unsigned launchTick = 0, shownTick = 0; // ticks around its start, when it seeded its terrain
    Picture firstLevel;                     // its drawing area at 5 x 5, the picture the seed is found by
};
Program program;
bool killProgram; // --fault=kill-program

// Refuses unless the program still runs; `during` says what it was doing.
void CheckProgram(const char *during)
{
    const std::string how = HowItEnded(program.pid);
    if (!how.empty())
        Refuse("render_bench", "the program %s (pid %d) %s %s", program.path, (int)program.pid, how.c_str(), during);
}

long ProgramFaults()
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", (int)program.pid);
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    char text[1024] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = 0;
    // Field 10 (minflt), counted after the parenthesised name.
    const char *p = std::strrchr(text, ')');
    long fault = 0;
    if (p)
        std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %ld", &fault);
    return fault;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool SamePicture(const Picture &a, const Picture &b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g || a.pixels[i].b != b.pixels[i].b)
            return false;
    return true;
}

// One Space, then its picture once it has changed and holds still.
Picture ProgramFirstLevel()
{
    const Picture start = Grab(ClientRect(program.frame));
    Key("space");
    Picture shown;
    WaitUntil(10, [&] {
        Picture now = Grab(ClientRect(program.frame));
        const bool still = SamePicture(now, shown) && !SamePicture(now, start);
        shown = now;
        if (!still)
            Sleep(0.05);
        return still;
    });
    return shown;
}

// Started, its window found, grown to 129 x 129 and watched; a program that
// ends or shows no window makes the bench refuse.
void StartProgram()
{
    program.launchTick = SystemTickCount();
    program.pid = LaunchProgram(program.path);
    if (program.pid < 0)
        Refuse("render_bench", "the program %s could not be started", program.path);
    KillAtExit(program.pid);
    std::vector<unsigned long> windows;
    WaitUntil(20, [&] { return !HowItEnded(program.pid).empty() || !(windows = FindWindows(mainTitle)).empty(); });
    program.shownTick = SystemTickCount();
    CheckProgram("before its window appeared");
    if (windows.empty())
        Refuse("render_bench", "the program %s showed no window titled \"%s\" in 20 s", program.path, mainTitle);
    program.frame = windows[0];
    // Kept open, as the GLX window's is: closing a connection GLX was asked
    // on unloads the GL driver, whose one-time allocations would then be
    // reported as leaks from a module that no longer has a name.
    static Display *const d = XOpenDisplay(nullptr);
    program.drawing = LargestChild(d, program.frame); // the drawing area under the menu bar
    XWindowAttributes a;
    if (!program.drawing || !XGetWindowAttributes(d, program.drawing, &a))
        Refuse("render_bench", "the program's window has no drawing area");
    clientWidth = a.width;
    clientHeight = a.height;
    XVisualInfo want = {};
    want.visualid = XVisualIDFromVisual(a.visual);
    int count = 0;
    if (XVisualInfo *v = XGetVisualInfo(d, VisualIDMask, &want, &count)) {
        glXGetConfig(d, v, GLX_DEPTH_SIZE, &program.depthBits);
        XFree(v);
    }
    Focus(program.frame);
    program.firstLevel = ProgramFirstLevel();
    Key("space space space space space"); // 5 x 5 -> 129 x 129
    Sleep(1.0);
    CheckProgram("while it grew its terrain");
    if (!StartPictureWatch(program.drawing))
        Refuse("render_bench", "no XDamage extension on the X display");
}

// 1 if keys had to be sent.
int ProgramMode(const Mode &m)
{
    std::string keys;
    if (program.mode.fill != m.fill)
        keys += " ctrl+p";
    if (program.mode.light != m.light)
        keys += " ctrl+l";
    if (program.mode.fog != m.fog)
        keys += " ctrl+f";
    if (program.mode.normals != m.normals)
        keys += " ctrl+n";
    if (!keys.empty())
        Key(keys);
    program.mode = m;
    return !keys.empty();
}

// The program draws for `seconds` while this process waits.
void ProgramSlice(int mode, double seconds, ModeResult &r, double settleSeconds = 0)
{
    const std::string slice = std::string("its ") + modes[mode].name + " slice";
    CheckProgram(("before " + slice).c_str());
    kill(program.pid, SIGCONT);
    // The keys handled, caches warm and the heap grown to what the mode
    // needs (ten frames, however long they take); else past the frame the
    // stop cut short.
    TakePictures();
    const size_t settle = ProgramMode(modes[mode]) || program.fresh ? 10 : 2;
    program.fresh = 0;
    size_t settled = 0;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(5);
    while (settled < settle && Clock::now() < giveUp) {
        Sleep(0.01);
        settled += TakePictures().size();
    }
    if (settle > 2 && settleSeconds > 0) {
        Sleep(settleSeconds);
        TakePictures();
    }
    const long faults = ProgramFaults();
    const Clock::time_point start = Clock::now();
    Sleep(seconds);
    std::vector<PictureTime> pictures = TakePictures();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const long faulted = ProgramFaults() - faults;
    kill(program.pid, SIGSTOP);
    CheckProgram(("during " + slice).c_str());
    if (pictures.size() < 2)
        Refuse("render_bench", "the program showed %zu pictures during %s (%.2f s): too few to time a frame",
               pictures.size(), slice.c_str(), wall);
    r.programSeconds += wall;
    r.programFaults += faulted;
    r.programPictures += (long)pictures.size();
    for (size_t i = 1; i < pictures.size(); ++i)
        r.programGaps.push_back(std::chrono::duration<double, std::milli>(pictures[i] - pictures[i - 1]).count());
}

void StopProgram()
{
    CheckProgram("before the bench stopped it");
    StopPictureWatch();
    kill(program.pid, SIGCONT);
    WaitForExit(program.pid, 0); // kills it
    WaitForNoWindow(mainTitle, 5);
    DisconnectProbe();
}

// Pixels of our back buffer (rows bottom to top) unlike the program's picture.
long PixelsUnlike(const std::vector<unsigned char> &rgb, const Picture &shown)
{
    if (shown.width != clientWidth || shown.height != clientHeight)
        return (long)clientWidth * clientHeight;
    long unlike = 0;
    for (int y = 0; y < clientHeight; ++y)
        for (int x = 0; x < clientWidth; ++x) {
            const unsigned char *ours = &rgb[((size_t)(clientHeight - 1 - y) * clientWidth + x) * 3];
            const Rgb &theirs = shown.At(x, y);
            unlike += ours[0] != theirs.r || ours[1] != theirs.g || ours[2] != theirs.b;
        }
    return unlike;
}

// The program seeds its terrain with the tick count as it starts: the tick,
// between its launch and its window, whose first level draws the picture it
// showed. Returns the pixels the nearest one leaves unlike (0: found).
long FindProgramSeed(unsigned &seed)
{
    swapping = 0;
    UseMode(modes[0]);
    long nearest = -1;
    for (unsigned tick = program.launchTick; tick - program.launchTick <= program.shownTick - program.launchTick;
         ++tick) {
        GrowTerrain(tick, 1);
        DrawFrame();
        const long unlike = PixelsUnlike(ReadPicture(), program.firstLevel);
        if (nearest < 0 || unlike < nearest) {
            nearest = unlike;
            seed = tick;
        }
        if (!unlike)
            break;
    }
    swapping = 1;
    return nearest;
}

// The program's terrain at 129 x 129 here; says which it is.
void UseProgramTerrain()
{
    unsigned seed = 0;
    const long unlike = FindProgramSeed(seed);
    GrowTerrain(seed, 6);
    if (unlike)
        std::printf("terrain: the program's seed not found (the nearest, %u, leaves %ld pixels unlike)\n", seed,
                    unlike);
    else
        std::printf("terrain: the program's own (seed %u, found by its first level's picture)\n", seed);
}

// The median of v from index `from` on.
double MedianFrom(const std::vector<double> &v, size_t from)
{
    return Median(std::vector<double>(v.begin() + (long)std::min(from, v.size()), v.end()));
}

// A slice of the program's drawing and one of ours, the order turned about
// from pair to pair, so that a machine speeding up or slowing down over the
// pairs favours neither: x prog is a median of per-pair ratios, as the
// floors' columns are of per-round ones. The program cannot draw more often
// than its timer ticks, so its frame is set against the longer of DrawFrame
// here and the timer's period.
void SlicePair(int pair, int mode, double programSeconds, double ourSeconds, ModeResult &r,
               double settleSeconds = 0)
{
    const size_t gaps = r.programGaps.size(), ours = r.ms[DRAW_FRAME].size();
    if (pair % 2)
        DrawSlice(mode, ourSeconds, r);
    ProgramSlice(mode, programSeconds, r, settleSeconds);
    if (killProgram) {
        kill(program.pid, SIGKILL);
        killProgram = false;
    }
    if (!(pair % 2))
        DrawSlice(mode, ourSeconds, r);
    if (r.programGaps.size() > gaps)
        r.toProgram.push_back(std::max(timerMs, MedianFrom(r.ms[DRAW_FRAME], ours)) / MedianFrom(r.programGaps, gaps));
}

// The scheduler places a frame's busy threads (the main one, which bins, and
// llvmpipe's rasterisers) as it likes, and the frame's time follows where
// they land, in runs of one speed. So that the program and this process are
// placed alike, each of those threads is given a core: the main thread the
// first, rasteriser n the one after the main thread's by n + 1, round the
// list (on two cores: the second, then the first).
void PlaceGlThreads(pid_t pid, const std::vector<int> &cores)
{
    if (cores.empty())
        return;
    for (pid_t tid : ThreadsOf(pid)) {
        std::string name;
        std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/comm"), name);
        if (tid == pid)
            HoldThread(tid, {cores[0]});
        else if (!name.compare(0, 9, "llvmpipe-"))
            HoldThread(tid, {cores[(size_t)(std::atoi(name.c_str() + 9) + 1) % cores.size()]});
    }
}

// Launches of the program one after another, each drawing every mode for a
// slice: whether any launch draws slower or faults more than the others.
// A mode's first frames grow the heap to what it needs, its large blocks
// touched for the first time; the slice is taken once they are past
// (faults/frame shows what is left).
const double launchSettle = 2.0;
const int launchPairs = 2; // slices of the program and of ours, alternating
struct Launch {
    double faultsPerFrame[modeCount], ms[modeCount], toProgram[modeCount];
};

void RunLaunches(int launches, double seconds, const std::vector<int> &cores)
{
    if (launches <= 0)
        return;
    std::vector<Launch> runs;
    int found = 0;
    for (int n = 0; n < launches; ++n) {
        program = Program();
        // A program started from a thread held on one core would be held
        // there too, all its threads with it.
        HoldThread(getpid(), cores);
        StartProgram();
        PlaceGlThreads(getpid(), cores);
        PlaceGlThreads(program.pid, cores);
        kill(program.pid, SIGSTOP);
        unsigned seed = 0;
        found += !FindProgramSeed(seed);
        GrowTerrain(seed, 6);
        Launch l;
        for (int m = 0; m < modeCount; ++m) {
            ModeResult r;
            for (int pair = 0; pair < launchPairs; ++pair)
                SlicePair(pair, m, seconds, seconds, r, pair ? 0 : launchSettle);
            l.faultsPerFrame[m] = r.programPictures ? (double)r.programFaults / (double)r.programPictures : -1;
            l.ms[m] = Median(r.programGaps);
            l.toProgram[m] = Median(r.toProgram);
        }
        StopProgram();
        runs.push_back(l);
    }
    if (runs.empty())
        return;
    std::printf("\n%d launches of the program, each mode %d times %.1f s of it (after %.0f s in the mode) and %.1f s of "
                "DrawFrame here on its terrain (found in %d of them): page faults per frame / median ms between pictures / "
                "x prog\n",
                launches, launchPairs, seconds, launchSettle, seconds, found);
    std::printf("%-7s", "launch");
    for (int m = 0; m < modeCount; ++m)
        std::printf(" %21s", modes[m].name);
    std::printf("\n");
    for (size_t n = 0; n < runs.size(); ++n) {
        std::printf("%-7zu", n + 1);
        for (int m = 0; m < modeCount; ++m)
            std::printf("    %4.1f / %5.1f / %4.2f", runs[n].faultsPerFrame[m], runs[n].ms[m], runs[n].toProgram[m]);
        std::printf("\n");
    }
    std::printf("%-7s", "worst");
    for (int m = 0; m < modeCount; ++m) {
        double faults = 0, least = 1e9, most = 0;
        for (const Launch &l : runs) {
            faults = std::max(faults, l.faultsPerFrame[m]);
            least = std::min(least, l.toProgram[m]);
            most = std::max(most, l.toProgram[m]);
        }
        std::printf("    %4.1f / %4.2f-%4.2f   ", faults, least, most);
    }
    std::printf("\n(worst: the most faults per frame in any launch / the range of x prog over the launches; x prog as\n"
                "above, against the timer's period where DrawFrame takes less)\n");
}

const char *TextArgument(int argc, char **argv, const char *name, const char *otherwise)
{
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (!std::strncmp(argv[i], name, n) && argv[i][n] == '=')
            return argv[i] + n + 1;
    return otherwise;
}

double Argument(int argc, char **argv, const char *name, double otherwise)
{
    const char *text = TextArgument(argc, argv, name, nullptr);
    return text ? std::atof(text) : otherwise;
}

void PrintTable()
{
    std::printf("\nmedian ms per frame, swap included, to glFinish; x: median per-round ratio of DrawFrame to that floor\n");
    std::printf("%-16s %8s %6s %7s %-7s", "mode", "program", "pics/s", "x prog", "held by");
    std::printf(" %9s %7s %7s %9s %7s %9s %7s  %-9s %s\n", "DrawFrame", "replay", "x", "multidraw", "x",
                "triangles", "x", "max diff", "faults/frame");
    for (int m = 0; m < modeCount; ++m) {
        const ModeResult &r = results[m];
        double ms[KINDS], x[KINDS];
        for (int k = 0; k < KINDS; ++k) {
            ms[k] = Median(r.ms[k]);
            x[k] = Median(r.toFloor[k]);
        }
        std::printf("%-16s", modes[m].name);
        const double programMs = Median(r.programGaps);
        std::printf(" %8.2f %6.1f %7.2f %-7s", programMs, (double)r.programPictures / r.programSeconds,
                    Median(r.toProgram), ms[DRAW_FRAME] < timerMs ? "timer" : "drawing");
        char diff[32], faults[48];
        std::snprintf(diff, sizeof diff, "%d/%d/%d", r.worst[REPLAY], r.worst[MULTI_DRAW], r.worst[TRIANGLES]);
        std::snprintf(faults, sizeof faults, "%.1f / %.1f", (double)r.faults / (double)r.frames,
                      r.programPictures ? (double)r.programFaults / (double)r.programPictures : 0.0);
        std::printf(" %9.2f %7.2f %7.2f %9.2f %7.2f %9.2f %7.2f  %-9s %s\n", ms[DRAW_FRAME], ms[REPLAY], x[REPLAY],
                    ms[MULTI_DRAW], x[MULTI_DRAW], ms[TRIANGLES], x[TRIANGLES], diff, faults);
    }
    std::printf("x prog per pair of slices, quartiles:");
    for (int m = 0; m < modeCount; ++m)
        std::printf("%s %s %.2f-%.2f", m ? "," : "", modes[m].name, Quantile(results[m].toProgram, 0.25),
                    Quantile(results[m].toProgram, 0.75));
    std::printf("\nprogram: median ms between the program's pictures on screen (XDamage), and pictures a second;\n"
                "x prog: what holds the program's frame here over that frame, the median of its ratio per pair\n"
                "of slices (1: the program draws as often as it can); held by: its %.0f ms timer where DrawFrame\n"
                "takes less (x prog is then the timer's period over the frame), else the drawing (DrawFrame's\n"
                "time over the frame); ",
                timerMs);
    std::printf("max diff: largest channel difference of the replay / multidraw / triangles\n"
                "picture from DrawFrame's; faults/frame: page faults per frame here / in the program\n");
}

} // namespace

int main(int argc, char **argv)
{
    const double seconds = Argument(argc, argv, "--seconds", 0.5);
    const int repeats = (int)Argument(argc, argv, "--repeats", 20.0);
    const int launches = (int)Argument(argc, argv, "--launches", 20.0);
    // Before any thread is held anywhere: the cores given, and those asked for.
    std::vector<int> cores = GivenCores();
    if (const char *list = TextArgument(argc, argv, "--cores", nullptr)) {
        cores = ParseCores(list);
        if (cores.empty()) {
            std::fprintf(stderr, "render_bench: --cores=%s names no core\n", list);
            return 1;
        }
        HoldThread(getpid(), cores);
    }
    // The heap kept as the program keeps it: left to glibc's default
    // thresholds this small process faults Mesa's per-frame blocks in again
    // on every frame.
    KeepHeapAcrossFrames();
    const char *threads = std::getenv("LP_NUM_THREADS");
    std::printf("render_bench: LP_NUM_THREADS=%s\n", threads ? threads : "(default)");
    PrintLoadAverage("at start");

    program.path = TextArgument(argc, argv, "--program", KURENOPI_BINARY);
    const char *fault = TextArgument(argc, argv, "--fault", "");
    killProgram = !std::strcmp(fault, "kill-program");
    if (*fault && !killProgram) {
        std::fprintf(stderr, "render_bench: no fault named %s (kill-program is one)\n", fault);
        return 1;
    }
    StartProgram();
    kill(program.pid, SIGSTOP);
    if (!OpenGlxWindow(clientWidth, clientHeight)) {
        std::fprintf(stderr, "render_bench: no GLX window on the X display\n");
        return 1;
    }
    ShowBesideProgram();
    PlaceGlThreads(program.pid, cores);
    PlaceGlThreads(getpid(), cores);
    StartModel();
    ResetGlState();
    SetupProjection((HWND)&windowToken);
    const unsigned seed = (unsigned)Argument(argc, argv, "--seed", 2024);
    const bool ownSeed = TextArgument(argc, argv, "--seed", nullptr) != nullptr;
    if (ownSeed) {
        GrowTerrain(seed, 6);
        std::printf("terrain: seed %u of our own\n", seed);
    } else
        UseProgramTerrain();
    if (!BuildFloorArrays()) {
        std::fprintf(stderr, "render_bench: no glMultiDrawArrays\n");
        return 1;
    }
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    std::printf("renderer: %s; grid %d x %d; %d x %d; depth bits %d here", (const char *)glGetString(GL_RENDERER),
                GridSide(scene.vertexCount), GridSide(scene.vertexCount), clientWidth, clientHeight, depthBits);
    std::printf(", %d in the program\n", program.depthBits);
    std::fflush(stdout);

    for (int m = 0; m < modeCount; ++m)
        for (int repeat = 0; repeat < repeats; ++repeat) {
            // Ours are longer: a round is four frames, each jittered by the load.
            SlicePair(repeat, m, seconds, 3 * seconds, results[m]);
        }
    for (int m = 0; m < modeCount; ++m)
        ComparePictures(m);
    StopProgram();
    PrintTable();
    std::fflush(stdout);
    RunLaunches(launches, seconds, cores);
    PrintLoadAverage("at end");
    CloseGlxWindow();
    ReleaseSceneGrid();
    return 0;
}
