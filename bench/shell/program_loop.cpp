#include "bench/shell/program_loop.h"
#include "bench/support/refusal.h"
#include "platform/testing/testing.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/grid.h"
#include "terrain/scene.h"

#include <ucontext.h>

#include <memory>

LoopLog loopLog;
HWND mainWindow;

namespace {

HACCEL accelerators;
WNDPROC programProc; // MainWindowProc, as the window's class gives it

// The loop runs on a stack of its own; the benchmark's context is the
// process's own. Only one of them runs at a time, on the one thread.
ucontext_t benchContext, loopContext;
const size_t loopStackSize = 64 << 20; // DrawFrame and the GL driver beneath it
std::unique_ptr<char[]> loopStack;     // left untouched until the loop grows into it
bool inLoop;     // the loop's context is the one running
bool loopEnded;  // RunMessageLoop has returned
bool closing;    // the loop runs on to its quit message without handing back
int depth;       // procedure calls under way (a handler sends messages of its own)

int CountBox(HWND, LPCSTR, LPCSTR, UINT)
{
    loopLog.boxes++;
    return IDOK;
}

void RunLoop()
{
    RunMessageLoop(accelerators);
    loopEnded = true;
    inLoop = false;
}

// In front of MainWindowProc. A message the loop hands the window is clocked
// and noted, and once it has been handled the benchmark runs until it asks
// for the next one. Messages sent from within a handler, or by the
// benchmark itself, pass straight through.
LRESULT CALLBACK ClockedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!inLoop || depth > 0 || closing) {
        depth++;
        const LRESULT result = CallWindowProc(programProc, window, message, wParam, lParam);
        depth--;
        return result;
    }
    const bool draws = message == WM_TIMER && shell.drawingEnabled;
    const Clock::time_point start = Clock::now();
    depth++;
    const LRESULT result = CallWindowProc(programProc, window, message, wParam, lParam);
    depth--;
    LoopLog &log = loopLog;
    log.lastTaken = start;
    log.lastHandled = Clock::now();
    log.messages++;
    log.timerMessages += message == WM_TIMER;
    log.keyUps += message == WM_KEYUP;
    if (draws)
        log.frames.push_back({start, log.lastHandled});
    inLoop = false;
    swapcontext(&loopContext, &benchContext);
    inLoop = true;
    return result;
}

} // namespace

int OpenProgram()
{
    SetMessageBoxHook(CountBox);
    HINSTANCE instance = GetModuleHandle(nullptr);
    RegisterMainWindowClass(instance);
    if (!CreateMainWindow(instance, SW_SHOW))
        return 0;
    mainWindow = shell.mainWindow;
    programProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClockedProc)));
    accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    if (!programProc || getcontext(&loopContext) != 0)
        return 0;
    loopStack.reset(new char[loopStackSize]);
    loopContext.uc_stack.ss_sp = loopStack.get();
    loopContext.uc_stack.ss_size = loopStackSize;
    loopContext.uc_link = &benchContext; // where the loop's end comes back to
    makecontext(&loopContext, RunLoop, 0);
    return 1;
}

void Step()
{
    if (loopEnded)
        Refuse("shell_bench", "the program's loop ended (it took a quit message)");
    inLoop = true;
    swapcontext(&benchContext, &loopContext);
}

void StepFrames(size_t n)
{
    const size_t until = loopLog.frames.size() + n;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (loopLog.frames.size() < until) {
        if (Clock::now() > deadline)
            Refuse("shell_bench", "the main window drew no frame in 10 s (%s, %d x %d)",
                   ModeName(CurrentMode()).c_str(), Side(), Side());
        Step();
    }
}

void StepFor(Clock::duration d)
{
    const Clock::time_point end = Clock::now() + d;
    while (Clock::now() < end)
        Step();
}

void CloseProgram()
{
    if (loopEnded || !IsWindow(mainWindow))
        return;
    DestroyWindow(mainWindow);
    closing = true;
    inLoop = true;
    swapcontext(&benchContext, &loopContext);
}

void Command(WORD id) { SendMessage(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void OpenGate() { shell.drawingEnabled = 1; }

namespace {

struct Mode {
    int fill, light, fog, normals;
};

Mode ModeOf(int bits) { return {bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, (bits >> 3) & 1}; }

} // namespace

std::string ModeName(int bits)
{
    const Mode m = ModeOf(bits);
    std::string s = m.fill ? "filled" : "outline";
    if (m.light)
        s += "+lit";
    if (m.fog)
        s += "+fog";
    if (m.normals)
        s += "+normals";
    return s;
}

void SetMode(int bits)
{
    const Mode m = ModeOf(bits);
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

void SetScene(int levels, int bits)
{
    Command(CMD_RESET);
    for (int i = 0; i < levels; i++)
        Command(CMD_SUBDIVIDE);
    SetMode(bits);
}

bool SceneIs(int levels, int bits) { return Side() == (2 << levels) + 1 && CurrentMode() == bits; }

int CurrentMode()
{
    return scene.fillPolygons | scene.lightingOn << 1 | scene.fogOn << 2 | scene.showNormals << 3;
}

int Side() { return GridSide(scene.vertexCount); }
