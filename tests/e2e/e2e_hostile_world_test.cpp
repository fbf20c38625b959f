// What other clients, the server and the user's limits can do to the
// program beyond closing and killing its windows: key events no keyboard
// sends, a window made larger than the GL driver draws, FLTK's own menu
// and selection windows destroyed, the server gone during start-up, an
// address-space limit. Each case ends in a program that runs on (answers
// keys and ends the ordinary way with nothing on stderr), or in status 1
// with the one lost-connection line, or in the GL failure box after which
// the program runs on.
#include "tests/support/program_fixture.h"

// After gtest (in the fixture): Xlib's None would hide a gtest name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char *const lostLine = "kurenopi: lost the connection to the X display\n";
const char *const noDisplayLine = "kurenopi: cannot open X display\n";

// A key event with `keycode`, sent as any client may send one.
bool SendKey(unsigned long window, unsigned keycode)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XEvent e = {};
    e.xkey.display = d;
    e.xkey.window = window;
    e.xkey.root = DefaultRootWindow(d);
    e.xkey.keycode = keycode;
    e.xkey.same_screen = True;
    e.xkey.type = KeyPress;
    bool sent = XSendEvent(d, window, True, KeyPressMask, &e);
    e.xkey.type = KeyRelease;
    sent = XSendEvent(d, window, True, KeyReleaseMask, &e) && sent;
    XSync(d, False);
    XCloseDisplay(d);
    return sent;
}

unsigned long ClipboardOwner()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    unsigned long owner = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False));
    XCloseDisplay(d);
    return owner;
}

std::string Clipboard()
{
    return RunProgram({"xclip", "-o", "-selection", "clipboard"}, 5).output;
}

// --- what is done to a running program ---

enum Deed {
    KEYCODE_0_TO_MAIN,     // a KeyPress with keycode 0 to the main window
    KEYCODE_0_TO_DIALOG,   // the same to a settings dialog
    HUGE_RESIZE,           // the largest size X has, 32767 square
    DESTROY_POPUP_MENU,    // the menu FLTK shows for the menu bar
    DESTROY_SELECTION_OWNER, // FLTK's window that owns what was copied
};

const Deed deeds[] = {KEYCODE_0_TO_MAIN, KEYCODE_0_TO_DIALOG, HUGE_RESIZE, DESTROY_POPUP_MENU, DESTROY_SELECTION_OWNER};

const char *DeedName(Deed d)
{
    const char *names[] = {"Keycode0ToMain", "Keycode0ToDialog", "HugeResize", "DestroyPopupMenu",
                           "DestroySelectionOwner"};
    return names[d];
}

class Hostile : public Program, public ::testing::WithParamInterface<std::tuple<Deed, bool>> {
protected:
    bool UnderOpenbox() const override { return std::get<1>(GetParam()); }
    void SetUp() override
    {
        // Uninitialised heap read as garbage, as the input method's fault needs.
        setenv("MALLOC_PERTURB_", "65", 1);
        Program::SetUp();
        unsetenv("MALLOC_PERTURB_");
    }
    // Tabs on by `tabs` from the focus, selects that field's text and
    // copies it; true once the clipboard holds `text`.
    bool CopyField(unsigned long dialog, int tabs, const std::string &text)
    {
        Focus(dialog);
        std::string keys;
        for (int i = 0; i < tabs; i++)
            keys += "Tab ";
        Key(keys + "ctrl+a ctrl+c");
        return WaitUntil(10, [&] { return Clipboard() == text; });
    }
};

std::string Name(const ::testing::TestParamInfo<std::tuple<Deed, bool>> &info)
{
    return std::string(DeedName(std::get<0>(info.param))) + (std::get<1>(info.param) ? "Openbox" : "Bare");
}

TEST_P(Hostile, RunsOnAndEndsTheOrdinaryWay)
{
    const Deed deed = std::get<0>(GetParam());
    std::string id = std::to_string(window);
    switch (deed) {
    case KEYCODE_0_TO_MAIN:
        // Sent and synced before the Escape of the ending below: the exit
        // box comes only once the program has taken it.
        ASSERT_TRUE(SendKey(window, 0));
        break;
    case KEYCODE_0_TO_DIALOG: {
        unsigned long dialog = OpenDivisionDialog();
        ASSERT_NE(dialog, 0u);
        Focus(dialog);
        ASSERT_TRUE(SendKey(dialog, 0));
        // Taken before the Escape that closes the dialog.
        Focus(dialog);
        Key("Escape");
        ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10)) << "the dialog no longer answers keys";
        break;
    }
    case HUGE_RESIZE: {
        ASSERT_TRUE(Xdo("windowsize " + id + " 32767 32767"));
        // Until the program has taken the new size (its drawing area follows).
        ScreenRect client = ClientRect(window);
        WaitUntil(30, [&] {
            client = ClientRect(window);
            return client.width > 640 || !IsRunning(pid);
        });
        ASSERT_TRUE(IsRunning(pid));
        EXPECT_LE(client.width, 16384);
        EXPECT_LE(client.height, 16384);
        EXPECT_GT(client.width, 640) << "the resize was refused altogether";
        // The window manager is told the largest size: WM_NORMAL_HINTS
        // flags, x, y, w, h, min w, min h, max w, max h.
        Display *d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        std::vector<long> hints = LongProperty(d, window, "WM_NORMAL_HINTS");
        XCloseDisplay(d);
        ASSERT_GE(hints.size(), 9u);
        EXPECT_TRUE(hints[0] & PMaxSize);
        EXPECT_GT(hints[7], 640);
        EXPECT_LE(hints[7], 16384);
        ASSERT_TRUE(Xdo("windowsize --sync " + id + " 640 480"));
        // The frame under way when the size comes back is the largest X
        // has, in a software renderer: on a loaded machine that alone takes
        // longer than ten seconds.
        EXPECT_TRUE(Shows([](const Picture &p) { return p.Count(Green) > 300; }, 60)) << "no grid after the resize";
        break;
    }
    case DESTROY_POPUP_MENU: {
        Type("alt+s");
        unsigned long menu = OpenPopup();
        ASSERT_NE(menu, 0u) << "no menu popup appeared";
        // The destruction reaches the program before the keys typed after
        // it, whether the menu is still open for them or not. A menu left
        // open would take the Escape of the ending below, which brings the
        // exit box only from the main window.
        ASSERT_TRUE(Xdo("windowclose " + std::to_string(menu)));
        Key("Down Down Escape Escape");
        break;
    }
    case DESTROY_SELECTION_OWNER: {
        unsigned long dialog = OpenDivisionDialog();
        ASSERT_NE(dialog, 0u);
        // The focus starts on OK: past Cancel to the spread, then on to the
        // smoothness, each at its start-up value.
        ASSERT_TRUE(CopyField(dialog, 2, "10.00")) << "the spread was not copied";
        unsigned long owner = ClipboardOwner();
        ASSERT_NE(owner, 0u);
        ASSERT_TRUE(Xdo("windowclose " + std::to_string(owner)));
        // The program owns again on a new window what the old one owned.
        EXPECT_TRUE(WaitUntil(10, [&] { return ClipboardOwner() != 0 && ClipboardOwner() != owner; }))
            << "the clipboard was not owned again";
        EXPECT_EQ(Clipboard(), "10.00") << "what was copied went with the window";
        EXPECT_TRUE(CopyField(dialog, 1, "2.00")) << "copying stopped working: the clipboard holds " << Clipboard();
        Focus(dialog);
        Key("Escape");
        ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10));
        break;
    }
    }

    ASSERT_TRUE(IsRunning(pid));
    EndsThroughTheExitBox(errors);
}

INSTANTIATE_TEST_SUITE_P(EveryDeed, Hostile, ::testing::Combine(::testing::ValuesIn(deeds), ::testing::Values(false, true)),
                         Name);

// --- the server gone while the program starts ---

// Whether the process has a socket open: its X connection, the only one.
bool HasSocket(pid_t pid)
{
    std::string dir = "/proc/" + std::to_string(pid) + "/fd";
    DIR *d = opendir(dir.c_str());
    if (!d)
        return false;
    bool found = false;
    while (dirent *e = readdir(d)) {
        char target[64] = "";
        ssize_t n = readlink((dir + "/" + e->d_name).c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, n).rfind("socket:", 0) == 0)
            found = true;
    }
    closedir(d);
    return found;
}

class ServerGoesAtStartUp : public ::testing::TestWithParam<int> {};

TEST_P(ServerGoesAtStartUp, EndsWithOneLineAndStatusOne)
{
    TestDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << desktop.failure;
    std::string errors = TempFile("hostile");
    ASSERT_FALSE(errors.empty());
    pid_t pid = LaunchProgram(KURENOPI_BINARY, errors);
    ASSERT_GT(pid, 0);
    // Counted from its connection: a program still to connect when the
    // server goes might reach the next server given the same number, a
    // parallel test's.
    ASSERT_TRUE(WaitUntil(30, [&] { return HasSocket(pid) || !IsRunning(pid); }));
    usleep(GetParam() * 1000);
    desktop.Stop();
    int status = WaitForExit(pid, 30);
    std::string said = ReadFile(errors);
    unlink(errors.c_str());
    EXPECT_EQ(status, 1) << "-2 is a signal: " << said;
    EXPECT_TRUE(said == lostLine || said == noDisplayLine) << said;
}

// Milliseconds after it connected: while Xlib and FLTK set up, the GL
// driver loads and chooses its visual, the window is made (later in the
// slower sanitizer build).
INSTANTIATE_TEST_SUITE_P(Milliseconds, ServerGoesAtStartUp,
                         ::testing::Values(0, 20, 35, 50, 70, 100, 150, 250, 400, 700, 1200));

// --- an address-space limit ---

enum Ending { DRAWS, GL_BOX };

struct Limit {
    int megabytes;
    Ending ending;
};

// Below some 380 MB the GL driver is not loaded; from there on it runs
// with as many threads as fit.
const Limit limits[] = {{150, GL_BOX}, {300, GL_BOX}, {450, DRAWS}, {1000, DRAWS}, {1500, DRAWS}, {2000, DRAWS}};

// The test starts the program itself, under the limit.
class AddressSpace : public Program, public ::testing::WithParamInterface<Limit> {
protected:
    void SetUp() override { StartDesktop(); }
};

std::string LimitName(const ::testing::TestParamInfo<Limit> &info)
{
    return std::to_string(info.param.megabytes) + "MB";
}

TEST_P(AddressSpace, DrawsOrShowsTheGlBoxAndRunsOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: it cannot start under a limit";
#endif
    const Limit &limit = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeErrors());
    unsetenv("LP_NUM_THREADS"); // the program's own choice is under test
    // The child inherits the limit; this process has its own back at once.
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    struct rlimit limited = before;
    limited.rlim_cur = (rlim_t)limit.megabytes << 20;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    pid = LaunchProgram(KURENOPI_BINARY, errors);
    setrlimit(RLIMIT_AS, &before);
    ASSERT_GT(pid, 0);

    if (limit.ending == GL_BOX) {
        unsigned long box = WaitForWindow("Error", 30);
        ASSERT_NE(box, 0u) << "no GL failure box";
        Focus(box);
        Key("Return");
        ASSERT_TRUE(WaitForNoWindow("Error", 10));
    }
    window = WaitForWindow(mainTitle, 30);
    ASSERT_NE(window, 0u) << "no main window";
    if (limit.ending == DRAWS) {
        ASSERT_TRUE(WaitUntil(20, [&] { return Grab(ClientRect(window)).Count(Green) > 300; })) << "no grid drawn";
        // The finest grid: the driver's buffers and shaders at their
        // largest. The seventh press is refused, with the box that comes
        // once the six divisions before it are done.
        Focus(window);
        Key("--delay 200 space space space space space space space");
        ASSERT_TRUE(Answer("Error", "Return", 60)) << "no refusal box after the seventh division";
        EXPECT_TRUE(Shows([](const Picture &p) { return p.Count(NotSky) > 40000; }, 30)) << "the finest grid not drawn";
    }
    EndsThroughTheExitBox(errors);
}

INSTANTIATE_TEST_SUITE_P(Limits, AddressSpace, ::testing::ValuesIn(limits), LimitName);

} // namespace
