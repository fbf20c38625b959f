// What other X clients and the X server do to the program's windows: one
// destroys a window (xdotool windowclose), one kills the program's
// connection (windowkill), the server itself dies, one unmaps a window.
// Each is done to each kind of window, with and without a window manager.
// The program must end as if the window had been closed the ordinary way,
// or carry on, or end with its one line when the display is gone; never
// with an X error, a sanitizer report, or a scene the dialog changed.
#include "tests/support/program_fixture.h"

// After gtest (in the fixture): Xlib's None would hide a gtest name.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

const char *const lostLine = "kurenopi: lost the connection to the X display\n";

enum Action { DESTROY, KILL_CLIENT, KILL_SERVER, UNMAP };
enum Target {
    MAIN,
    DRAWING_AREA,
    MAIN_UNDER_DIALOG,
    SETTINGS_DIALOG,
    ABOUT_BOX,
    OK_BOX,
    YES_NO_BOX,
    MAIN_UNDER_MENU,       // a popup opened from the keyboard (Alt+S)
    MAIN_UNDER_MOUSE_MENU, // a popup opened by a click on its title
    MENU_POPUP,            // that popup's own window
    MAIN_UNDER_BAR,        // the bar alone selected (F10)
};
enum Outcome {
    CARRIES_ON, // alive, answering keys, the scene as before
    ENDS_0,     // ended through WM_DESTROY, nothing on stderr
    LOST,       // status 1 with the one line, nothing else
};

struct Case {
    Action action;
    Target target;
    Outcome outcome;
};

const Case cases[] = {
    {DESTROY, MAIN, ENDS_0},
    {DESTROY, DRAWING_AREA, CARRIES_ON},
    {DESTROY, MAIN_UNDER_DIALOG, ENDS_0},
    {DESTROY, SETTINGS_DIALOG, CARRIES_ON},
    {DESTROY, ABOUT_BOX, CARRIES_ON},
    {DESTROY, OK_BOX, CARRIES_ON},
    {DESTROY, YES_NO_BOX, CARRIES_ON},
    {KILL_CLIENT, MAIN, LOST},
    {KILL_CLIENT, DRAWING_AREA, LOST},
    {KILL_CLIENT, MAIN_UNDER_DIALOG, LOST},
    {KILL_CLIENT, SETTINGS_DIALOG, LOST},
    {KILL_CLIENT, ABOUT_BOX, LOST},
    {KILL_CLIENT, OK_BOX, LOST},
    {KILL_CLIENT, YES_NO_BOX, LOST},
    {KILL_SERVER, MAIN, LOST},
    {KILL_SERVER, DRAWING_AREA, LOST},
    {KILL_SERVER, MAIN_UNDER_DIALOG, LOST},
    {KILL_SERVER, SETTINGS_DIALOG, LOST},
    {KILL_SERVER, ABOUT_BOX, LOST},
    {KILL_SERVER, OK_BOX, LOST},
    {KILL_SERVER, YES_NO_BOX, LOST},
    {UNMAP, MAIN, CARRIES_ON},
    {UNMAP, DRAWING_AREA, CARRIES_ON},
    {UNMAP, MAIN_UNDER_DIALOG, CARRIES_ON},
    {UNMAP, SETTINGS_DIALOG, CARRIES_ON},
    {UNMAP, ABOUT_BOX, CARRIES_ON},
    {UNMAP, OK_BOX, CARRIES_ON},
    {UNMAP, YES_NO_BOX, CARRIES_ON},
    // With one of the main window's menus open.
    {DESTROY, MAIN_UNDER_MENU, ENDS_0},
    {DESTROY, MAIN_UNDER_MOUSE_MENU, ENDS_0},
    {DESTROY, MENU_POPUP, CARRIES_ON},
    {KILL_CLIENT, MAIN_UNDER_MENU, LOST},
    {KILL_CLIENT, MAIN_UNDER_MOUSE_MENU, LOST},
    {KILL_CLIENT, MENU_POPUP, LOST},
    {KILL_SERVER, MAIN_UNDER_MENU, LOST},
    {KILL_SERVER, MAIN_UNDER_MOUSE_MENU, LOST},
    {DESTROY, MAIN_UNDER_BAR, ENDS_0},
    {KILL_CLIENT, MAIN_UNDER_BAR, LOST},
};

const char *ActionName(Action a)
{
    const char *names[] = {"Destroy", "KillClient", "KillServer", "Unmap"};
    return names[a];
}

const char *TargetName(Target t)
{
    const char *names[] = {"Main",   "DrawingArea", "MainUnderDialog", "SettingsDialog", "AboutBox",
                           "OkBox",  "YesNoBox",    "MainUnderMenu",   "MainUnderMouseMenu", "MenuPopup",
                           "MainUnderBar"};
    return names[t];
}

// Differing pixels, and all of both pictures where their sizes differ.
int Changed(const Picture &a, const Picture &b)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + b.width * b.height;
    return Differing(a, b);
}

// Some pixel far from the first one's colour.
bool ShowsSomething(const Picture &p)
{
    if (p.pixels.empty())
        return false;
    const Rgb &first = p.pixels[0];
    for (const Rgb &q : p.pixels)
        if (Far(first, q))
            return true;
    return false;
}

// As Changed, leaving out the pixels that lie within `hole`.
int ChangedOutside(const Picture &a, const Picture &b, const ScreenRect &area, const ScreenRect &hole)
{
    if (a.width != b.width || a.height != b.height)
        return Changed(a, b);
    return DifferingOutside(a, b, area, {hole});
}

// The exit status as WaitForExit gives it; a program that hangs instead is
// told of, thread by thread, before it is killed.
int ExitStatus(pid_t pid, double seconds, std::string *hung)
{
    if (!WaitUntil(seconds, [&] { return !IsRunning(pid); }))
        *hung = "still running after " + std::to_string((int)seconds) + " s:\n" + Threads(pid);
    return WaitForExit(pid, 0);
}

class Outside : public Program, public ::testing::WithParamInterface<std::tuple<Case, bool>> {
protected:
    bool UnderOpenbox() const override { return std::get<1>(GetParam()); }

    // The drawing area: the main window's one child.
    unsigned long DrawingArea()
    {
        Display *d = XOpenDisplay(nullptr);
        if (!d)
            return 0;
        Window root, parent, *children = nullptr, found = 0;
        unsigned int n = 0;
        if (XQueryTree(d, window, &root, &parent, &children, &n) && n == 1)
            found = children[0];
        if (children)
            XFree(children);
        XCloseDisplay(d);
        return found;
    }

    // The division dialog once drawn: the dialog comes on screen whole
    // (double-buffered), its fields white; before, the window shows
    // whatever lay under it, which has no white field.
    static bool HasField(const Picture &p)
    {
        for (int y = 0; y < p.height; ++y) {
            int run = 0;
            for (int x = 0; x < p.width; ++x)
                if ((run = White(p.At(x, y)) ? run + 1 : 0) >= 40)
                    return true;
        }
        return false;
    }
    // The dialog's picture once drawn and, as its focus settles, still.
    Picture DrawnDialog(unsigned long dialog)
    {
        Picture last;
        EXPECT_TRUE(WaitUntil(10, [&] {
            Picture next = Grab(WindowRect(dialog));
            bool same = HasField(next) && Changed(next, last) == 0;
            last = next;
            if (!same)
                usleep(300000);
            return same;
        })) << "the dialog was not drawn";
        return last;
    }
};

std::string Name(const ::testing::TestParamInfo<std::tuple<Case, bool>> &info)
{
    const Case &c = std::get<0>(info.param);
    return std::string(ActionName(c.action)) + TargetName(c.target) + (std::get<1>(info.param) ? "Openbox" : "Bare");
}

TEST_P(Outside, EndsOrCarriesOnAsAnOrdinaryClose)
{
    const Case &c = std::get<0>(GetParam());

    // Bring up the window the outside action is done to.
    unsigned long target = 0;
    std::string title; // of a dialog or box, to answer it afterwards
    std::string answer; // the key that answers it
    Picture before, dialogBefore;
    ScreenRect boxArea = {0, 0, 0, 0}; // the refusal box with its frame
    switch (c.target) {
    case MAIN:
        target = window;
        break;
    case DRAWING_AREA:
        target = DrawingArea();
        break;
    case MAIN_UNDER_DIALOG:
        Type("alt+slash");
        ASSERT_NE(WaitForWindow(aboutTitle, 10), 0u);
        target = window;
        title = aboutTitle;
        answer = "Escape";
        break;
    case SETTINGS_DIALOG: {
        unsigned long dialog = OpenDivisionDialog();
        ASSERT_NE(dialog, 0u) << "division dialog did not open";
        dialogBefore = DrawnDialog(dialog);
        // A new spread that passes, a smoothness that does not: OK stores
        // the spread before it refuses, and only Cancel takes it back.
        Focus(dialog);
        Key("Tab Tab End BackSpace BackSpace BackSpace BackSpace BackSpace 5 0 Tab End BackSpace BackSpace "
            "BackSpace BackSpace x Return");
        ASSERT_TRUE(Answer("Error", "Return", 30)) << "the bad smoothness was not refused";
        target = dialog;
        title = divisionTitle;
        answer = "Escape";
        break;
    }
    case ABOUT_BOX:
        Type("alt+slash");
        target = WaitForWindow(aboutTitle, 10);
        title = aboutTitle;
        answer = "Escape";
        break;
    case OK_BOX:
        // The finest grid (the refusal box says it is reached), then one
        // division too many: the refusal box again.
        Type("space space space space space space space");
        ASSERT_TRUE(Answer("Error", "Return", 30));
        // Every division was made before the box came: the second picture
        // drawn after it went is begun after them all.
        ASSERT_GE(PicturesDrawn(DrawingArea(), 60, 2), 2) << "the program stopped drawing";
        before = Grab(ClientRect(window));
        Type("space");
        target = WaitForWindow("Error", 10);
        title = "Error";
        answer = "Return";
        if (target) {
            // Where both boxes sat (they sit alike): the program repaints
            // there some frames after a box goes, and a window manager takes
            // its frame down in its own time, so the pictures may still show
            // a box there. A terrain changed shows outside it too.
            const int frame = 40;
            ScreenRect r = WindowRect(target);
            boxArea = {r.x - frame, r.y - frame, r.width + 2 * frame, r.height + 2 * frame};
        }
        break;
    case YES_NO_BOX:
        Type("Escape");
        target = WaitForWindow("Exit", 10);
        title = "Exit";
        answer = "n";
        break;
    case MAIN_UNDER_MENU:
    case MAIN_UNDER_MOUSE_MENU:
    case MENU_POPUP:
        if (c.target == MAIN_UNDER_MOUSE_MENU)
            ASSERT_TRUE(Xdo("mousemove --window " + std::to_string(window) + " 15 12 click 1")); // ﾌｧｲﾙ
        else
            Type("alt+s");
        target = OpenPopup();
        ASSERT_NE(target, 0u) << "no menu popup opened";
        if (c.target != MENU_POPUP)
            target = window;
        break;
    case MAIN_UNDER_BAR:
        Type("F10");
        target = window;
        break;
    }
    ASSERT_NE(target, 0u) << "no window to act on";
    // Acted on once drawn: every such window shows text or a mountain on
    // its ground; before it is drawn, it is one colour.
    ASSERT_TRUE(WaitUntil(10, [&] { return ShowsSomething(Grab(WindowRect(target))); })) << "never drawn";

    std::string id = std::to_string(target);
    switch (c.action) {
    case DESTROY:
        ASSERT_TRUE(Xdo("windowclose " + id));
        break;
    case KILL_CLIENT:
        ASSERT_TRUE(Xdo("windowkill " + id));
        break;
    case KILL_SERVER:
        // Asked to end (SIGTERM): a server killed outright leaves its lock
        // file behind, and two servers starting at once may both take the
        // stale number.
        desktop.Stop();
        break;
    case UNMAP:
        ASSERT_TRUE(Xdo("windowunmap " + id));
        break;
    }

    std::string hung;
    if (c.outcome == LOST) {
        EXPECT_EQ(ExitStatus(pid, 30, &hung), 1) << hung;
        EXPECT_EQ(ReadFile(errors), lostLine);
        return;
    }
    if (c.outcome == ENDS_0) {
        EXPECT_EQ(ExitStatus(pid, 30, &hung), 0) << hung;
        EXPECT_EQ(ReadFile(errors), "");
        return;
    }

    ASSERT_TRUE(IsRunning(pid));
    if (c.action == UNMAP && (c.target == MAIN || c.target == MAIN_UNDER_DIALOG)) {
        // The user brings it back once the program has read that it went;
        // it was never stopped meanwhile.
        ASSERT_TRUE(PingAnswered(window)) << "no answer while unmapped";
        ASSERT_TRUE(Xdo("windowmap --sync " + id));
    }
    if (!title.empty()) {
        if (c.action == UNMAP) { // shown again while it holds the input, and answered as usual.
            unsigned long again = WaitForWindow(title, 10);
            ASSERT_NE(again, 0u) << title << " was left unmapped";
            Focus(again);
            Key(answer);
        }
        EXPECT_TRUE(WaitForNoWindow(title, 10)) << title << " still open";
    }
    if (c.target == MENU_POPUP) {
        EXPECT_TRUE(WaitUntil(10, [&] { return MenuPopups(ClientRect(window).y + 2).empty(); }))
            << "the menu stayed open";
    }
    if (c.action == DESTROY && c.target == DRAWING_AREA) {
        // Once the program has read of the loss, and made it again if it would.
        ASSERT_TRUE(PingAnswered(window)) << "no answer after the drawing area went";
        EXPECT_EQ(DrawingArea(), 0u) << "the drawing area was made again";
    }

    // The scene is as it was before the dialog or box opened.
    if (c.target == SETTINGS_DIALOG) {
        unsigned long dialog = OpenDivisionDialog();
        ASSERT_NE(dialog, 0u) << "division dialog did not open again";
        // As before once drawn; a kept spread never is.
        int changed = 0;
        WaitUntil(10, [&] { return (changed = Changed(Grab(WindowRect(dialog)), dialogBefore)) == 0; });
        EXPECT_EQ(changed, 0) << "the fields show other values: the spread was kept";
        Focus(dialog);
        Key("Escape");
        ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10));
    }
    if (c.target == OK_BOX) {
        int changed = 0;
        WaitUntil(10, [&] {
            return (changed = ChangedOutside(Grab(ClientRect(window)), before, ClientRect(window), boxArea)) < 50;
        });
        EXPECT_LT(changed, 50) << "the terrain changed";
    }

    EndsThroughTheExitBox(errors);
}

// The popup destroyed and a key typed before the program has read either:
// it reads both at once. The menu closes all the same, and the key, typed
// after the popup had gone, is the main window's: Escape opens the exit box.
class MenuGoneUnderAKey : public Program, public ::testing::WithParamInterface<bool> {
protected:
    bool UnderOpenbox() const override { return GetParam(); }
    void TearDown() override
    {
        if (pid > 0)
            kill(pid, SIGCONT);
        Program::TearDown();
    }
};

TEST_P(MenuGoneUnderAKey, TheKeyGoesToTheMainWindow)
{
    Type("alt+s");
    unsigned long popup = OpenPopup();
    ASSERT_NE(popup, 0u) << "no menu popup opened";
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(Xdo("windowclose " + std::to_string(popup)));
    Type("Escape");
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_TRUE(WaitUntil(10, [&] { return MenuPopups(ClientRect(window).y + 2).empty(); })) << "the menu stayed open";
    EndsByTheExitBox(errors, "the Escape typed as the menu closed went to the menu");
}

INSTANTIATE_TEST_SUITE_P(, MenuGoneUnderAKey, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Openbox" : "Bare"; });

INSTANTIATE_TEST_SUITE_P(EveryWindow, Outside, ::testing::Combine(::testing::ValuesIn(cases), ::testing::Values(false, true)),
                         Name);

} // namespace
