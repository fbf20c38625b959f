/*
 * Runs a list of steps against a modal dialog from inside the dialog's own message loop. RunDialog
 * fills the file-wide `script` and blocks in DialogBoxParam; meanwhile the main window's timer
 * reaches MainProc, which counts a tick and lets RunNextStep call the current step. Spy stands in
 * front of the real dialog procedure, noting the dialog handle and its commands, and the steps
 * read these back through CurrentRun. There is one `script` for the whole process, so runs cannot
 * be nested. The step helpers return closures that do nothing until a tick calls them.
 */
#include "tests/dialogs/dialog_harness.h"
#include "tests/support/test_desktop.h"
#include "tests/support/x11_probe.h"

#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>

namespace {

const UINT_PTR kTimer = 77;
const long kStallTicks = 2000; // 20 s of 10 ms ticks

HWND mainWindow;
// Not reset between runs or windows, so time is measured as a difference: a step whose wait began
// at tick 500 stalls at tick 2501.
long ticks;

// `steps` and `run` point at objects belonging to the RunDialog call in progress and must not
// outlive it.
struct Script {
    const std::vector<DialogStep> *steps = nullptr;
    size_t next = 0;
    long stepStart = 0;
    int running = 0;
    int started = 0; // the current step has been called
    DLGPROC proc = nullptr;
    DialogRun *run = nullptr;
} script;

std::vector<BoxRequest> boxes;

void RunNextStep()
{
    if (!script.steps || !script.run || !script.run->dialog || script.running)
        return;
    if (script.next >= script.steps->size())
        return;
    // The time counts from the end of the step before, or from WM_INITDIALOG for the first. Moving
    // `next` past the end keeps further ticks from calling steps while the dialog closes.
    if (ticks - script.stepStart > kStallTicks) {
        ADD_FAILURE() << "step " << script.next << " never finished";
        script.run->stalled = 1;
        script.next = script.steps->size();
        EndDialog(script.run->dialog, -99);
        return;
    }
    // Set before the call because a step may pump messages itself, and a tick handled there would
    // otherwise enter the same step again.
    script.running = 1;
    script.started = 1;
    bool done = (*script.steps)[script.next](script.run->dialog);
    script.running = 0;
    if (done) {
        ++script.next;
        script.started = 0;
        script.stepStart = ticks;
    }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimer) {
        ++ticks;
        RunNextStep();
        return 0;
    }
    if (message == WM_CLOSE)
        return 0; // stays for the whole process
    return DefWindowProc(window, message, wParam, lParam);
}

// Records before forwarding, so a command counts even while its handler is still busy. Steps start
// only once WM_INITDIALOG has supplied the dialog handle.
INT_PTR CALLBACK Spy(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (script.run) {
        if (message == WM_INITDIALOG) {
            script.run->dialog = dialog;
            script.run->initFocus = wParam;
            script.run->initParam = lParam;
            script.stepStart = ticks;
        } else if (message == WM_COMMAND) {
            script.run->commands.push_back(wParam);
            script.run->commandSources.push_back(lParam);
        }
    }
    return script.proc ? script.proc(dialog, message, wParam, lParam) : FALSE;
}

int RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    boxes.push_back({owner, text ? text : "", caption ? caption : "", type});
    return IDOK;
}

} // namespace

bool EnsureDisplay(bool privateServer)
{
    static TestDesktop desktop;
    // A private server, once started, also serves later callers that would have accepted DISPLAY.
    // An empty DISPLAY counts as unset.
    if (desktop.Up())
        return true;
    if (!privateServer && std::getenv("DISPLAY") && *std::getenv("DISPLAY"))
        return true;
    if (desktop.Start())
        return true;
    ADD_FAILURE() << desktop.failure;
    return false;
}

HWND HarnessMainWindow()
{
    if (mainWindow)
        return mainWindow;
    HINSTANCE instance = GetModuleHandle(nullptr);
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.lpszClassName = "DialogHarness";
    // Runs again when the window is remade, with the class already registered; the result is
    // ignored and only a null window counts as failure.
    RegisterClassEx(&wc);
    mainWindow = CreateWindowEx(0, "DialogHarness", "harness", WS_OVERLAPPEDWINDOW, 40, 30, 640, 480, nullptr,
                                nullptr, instance, nullptr);
    if (!mainWindow)
        return nullptr;
    ShowWindow(mainWindow, SW_SHOW);
    SetTimer(mainWindow, kTimer, 10, nullptr);
    return mainWindow;
}

void CloseHarnessMainWindow()
{
    if (mainWindow && IsWindow(mainWindow))
        DestroyWindow(mainWindow);
    mainWindow = nullptr;
    // Leftover messages are removed without being dispatched, so none reaches the next test's
    // window.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

long HarnessTicks() { return ticks; }

const DialogRun &CurrentRun()
{
    static const DialogRun none;
    return script.run ? *script.run : none;
}

DialogRun RunDialog(int templateId, DLGPROC proc, const std::vector<DialogStep> &steps, LPARAM param)
{
    DialogRun run;
    HWND owner = HarnessMainWindow();
    if (!owner) {
        ADD_FAILURE() << "no main window";
        return run;
    }
    script = Script();
    script.steps = &steps;
    script.proc = proc;
    script.run = &run;
    script.stepStart = ticks;
    run.result = DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(templateId), owner, Spy, param);
    // The last step may be the one that closes the dialog.
    bool finished = script.next >= steps.size() || (script.next + 1 == steps.size() && script.started);
    if (!finished && !run.stalled)
        ADD_FAILURE() << "dialog closed before step " << script.next << " of " << steps.size();
    // The timer goes on after the dialog has closed; clearing the pointers keeps later ticks away
    // from this call's locals.
    script = Script();
    return run;
}

const SettingsDialogForm *SettingsFor(int templateId)
{
    for (const SettingsDialogForm *d : {&divisionSettings, &colourSettings, &materialSettings, &heightsSettings})
        if (d->templateId == templateId)
            return d;
    return nullptr;
}

DialogRun RunDialog(int templateId, const std::vector<DialogStep> &steps)
{
    if (const SettingsDialogForm *settings = SettingsFor(templateId))
        return RunDialog(templateId, SettingsDialogProc, steps, (LPARAM)settings);
    return RunDialog(templateId, AboutDialogProc, steps);
}

DialogStep SetText(int id, const std::string &text)
{
    return [id, text](HWND dialog) {
        EXPECT_TRUE(SetDlgItemText(dialog, id, text.c_str())) << id;
        return true;
    };
}

DialogStep Post(int command)
{
    // Done once the dialog procedure has had the command.
    auto seen = std::make_shared<long>(-1);
    // Posting lets the step return first. If the command were sent and its handler ran a loop of
    // its own, `running` would stay set and no later step could act in it. With 3 commands
    // recorded at the post, the step is done at 4.
    return [command, seen](HWND dialog) {
        if (*seen < 0) {
            *seen = (long)script.run->commands.size();
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(command, 0), (LPARAM)GetDlgItem(dialog, command));
            return false;
        }
        return (long)script.run->commands.size() > *seen;
    };
}

DialogStep Wait(int count)
{
    // Shared because copies of a std::function must count down together; a used step is therefore
    // spent. Wait(3) answers false, false, true.
    auto left = std::make_shared<int>(count);
    return [left](HWND) { return --*left <= 0; };
}

DialogStep Check(std::function<void(HWND dialog)> check)
{
    return [check](HWND dialog) {
        check(dialog);
        return true;
    };
}

DialogStep WaitFor(std::function<bool(HWND dialog)> condition)
{
    return [condition](HWND dialog) { return condition(dialog); };
}

std::string FieldText(HWND dialog, int id)
{
    char buffer[256];
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

bool Viewable(unsigned long id, const char *caption)
{
    static const char *const captions[] = {"ﾊﾞｰｼﾞｮﾝ情報", "分割の設定", "色の設定", "材質の設定", "高さの初期設定"};
    // A given caption is treated as an array of one, so the same loop serves both cases.
    const char *const *first = caption ? &caption : captions;
    const char *const *end = caption ? &caption + 1 : captions + sizeof captions / sizeof captions[0];
    for (const char *const *title = first; title != end; ++title)
        for (unsigned long w : FindWindows(*title))
            if (w == id)
                return true;
    return false;
}

DialogStep TakeKeyboard(const char *caption)
{
    // Keeps only the caption's pointer, so the string must last until the step has run.
    return [caption](HWND dialog) {
        unsigned long id = FrameWindowId(dialog);
        if (!id || !Viewable(id, caption))
            return false;
        Focus(id);
        return true;
    };
}

DialogStep Press(const std::string &keys)
{
    return [keys](HWND) {
        EXPECT_TRUE(Key(keys)) << keys;
        return true;
    };
}

void RecordMessageBoxes(bool on)
{
    // Switching off clears the list too, so read RecordedBoxes before that.
    boxes.clear();
    SetMessageBoxHook(on ? RecordBox : nullptr);
}

const std::vector<BoxRequest> &RecordedBoxes() { return boxes; }
