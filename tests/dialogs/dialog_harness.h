// Opens the real dialogs over a main window of the platform layer and drives
// them from that window's timer while their modal loop runs.
#ifndef TESTS_DIALOG_HARNESS_H
#define TESTS_DIALOG_HARNESS_H

#include "dialogs/dialog_procs.h"
#include "platform/winapi.h"
#include "terrain/grid.h"
#include "terrain/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// One step of a script; returns true when done, false to be called again on
// the next tick (to wait for something).
typedef std::function<bool(HWND dialog)> DialogStep;

struct DialogRun {
    INT_PTR result = 0;
    HWND dialog = nullptr;
    WPARAM initFocus = 0;  // WM_INITDIALOG's wParam
    LPARAM initParam = 0;  // and lParam
    std::vector<WPARAM> commands; // WM_COMMAND wParams, in order
    std::vector<LPARAM> commandSources;
    int stalled = 0;       // a step never finished: the dialog was ended
};

// Makes sure there is an X display: a private Xvfb (ending with the
// process) when DISPLAY is unset,
// or always when `privateServer` (input tests: keyboard focus is shared by
// everything on a display). False when none could be had.
bool EnsureDisplay(bool privateServer);

// The test's main window: 640 x 480, with a 10 ms timer whose ticks run the
// script. Made once per process.
HWND HarnessMainWindow();
// Destroys it (tests do so in TearDown; the next use makes a new one).
void CloseHarnessMainWindow();
// Timer ticks the main window has received so far.
long HarnessTicks();

// DialogBoxParam(template id, main window, proc, param) with `steps` run one
// after the other from the main window's timer. A step that keeps waiting
// for more than 20 s ends the dialog (stalled = 1).
DialogRun RunDialog(int templateId, DLGPROC proc, const std::vector<DialogStep> &steps, LPARAM param = 0);
// The program's own dialog with that template, opened as the shell opens
// it: the About box, or a settings dialog through SettingsDialogProc.
DialogRun RunDialog(int templateId, const std::vector<DialogStep> &steps);
// The settings dialog with that template; null for the About box.
const SettingsDialogForm *SettingsFor(int templateId);

// The run in progress (valid inside steps).
const DialogRun &CurrentRun();

// Step helpers.
DialogStep SetText(int id, const std::string &text);
DialogStep Post(int command); // WM_COMMAND(command, BN_CLICKED) posted to the dialog
DialogStep Wait(int ticks);   // lets the loop run a while
DialogStep Check(std::function<void(HWND dialog)> check);
// Waits (up to the stall limit) until `condition` holds.
DialogStep WaitFor(std::function<bool(HWND dialog)> condition);

std::string FieldText(HWND dialog, int id);

// Real input, through xdotool on the test's display.
// Whether the server shows window `id` titled `caption` (any of the
// dialogs' captions when null): focus can only go to a mapped window.
bool Viewable(unsigned long id, const char *caption = nullptr);
// Gives the dialog the keyboard once it is shown (there is no window
// manager to do it).
DialogStep TakeKeyboard(const char *caption = nullptr);
DialogStep Press(const std::string &keys);

// Message boxes the dialogs ask for, recorded instead of shown while
// RecordMessageBoxes is on.
struct BoxRequest {
    HWND owner;
    std::string text, caption;
    UINT type;
};
void RecordMessageBoxes(bool on);
const std::vector<BoxRequest> &RecordedBoxes();

// Set-up and tear-down of the dialog tests: a display (a private one when
// `PrivateServer`: input tests), the main window, the model and recorded
// message boxes. Tests that open dialogs in a loop call SetUp() again.
template <bool PrivateServer, class Base = ::testing::Test>
class DialogFixture : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureDisplay(PrivateServer));
        ASSERT_NE(HarnessMainWindow(), nullptr);
        PrepareModel();
        RecordMessageBoxes(true);
    }
    void TearDown() override
    {
        RecordMessageBoxes(false);
        SetGridRowBudget(-1);
        CloseHarnessMainWindow();
    }
    // The model the dialogs meet; by default the program's start-up one.
    virtual void PrepareModel() { StartModel(); }
};

#endif
