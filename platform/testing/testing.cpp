// The tests' hooks that need no X request: the faults they arm are the
// record's, the counters are the record's, the windows are the records'.
#include "platform/testing/testing.h"

#include "platform/dialog/dialog.h"
#include "platform/layer_state.h"
#include "platform/messages/messages.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

// Only stores the flag, which SetTimer consults when called, so arm it before the call under test.
void SetTimerFailure(int fail) { Layer().faults.timer = fail; }
void SetGlContextFailure(int fail) { Layer().faults.glContext = fail; }
void SetMessageBoxHook(MessageBoxHook hook) { Layer().faults.boxHook = hook; }

unsigned long FrameWindowId(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    // An unknown handle and a record without a native window both give 0.
    return r && r->native ? XWindowOf(r->native) : 0;
}

unsigned long ClientWindowId(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    return r && r->client ? XWindowOf(r->client) : 0;
}

HWND ActiveMessageBox()
{
    const std::vector<DialogState *> &open = Layer().dialogs.open;
    // Searched from the back, so of several boxes the last in the list is returned. Dialogs with
    // another procedure are skipped.
    for (auto k = open.rbegin(); k != open.rend(); ++k)
        if ((*k)->proc == BoxProc)
            return (*k)->handle;
    return nullptr;
}

void PumpEvents(double seconds)
{
    // Events are handled first, so that UpdateActivation works from the state they leave.
    Fl::wait(seconds);
    UpdateActivation();
}

void SyncDisplay() { SyncDesktop(); }

// These counters run from the start, so a test compares two readings.
unsigned long TimerTicks() { return Layer().timers.ticks; }
unsigned long EventWaits() { return Layer().queue.waits; }
unsigned long FramesShown() { return Layer().gl.framesShown; }

void ForgetDesktopScale()
{
    Layer().scale.read = 0;
    Layer().scale.forgotten = 1;
}
