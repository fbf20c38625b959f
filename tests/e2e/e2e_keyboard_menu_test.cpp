// The built program's menus and boxes worked from the keyboard alone, on a
// private X server with no window manager and again under openbox: the
// windows keys open, the picture under popups, the About box's icon.
#include "tests/support/program_fixture.h"
#include "tests/support/window_manager.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace {

// The test's own connection, for what the probe does not ask: popups are
// override-redirect windows of the root.
struct OwnConnection {
    Display *display = nullptr;
    ~OwnConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
    Display *Get()
    {
        if (!display)
            display = XOpenDisplay(nullptr);
        return display;
    }
};

// The rectangles of the menu popups open now (see MenuPopups).
std::vector<ScreenRect> Popups(int belowY)
{
    std::vector<ScreenRect> found;
    for (const Popup &p : MenuPopups(belowY))
        found.push_back(p.rect);
    return found;
}

// FLTK draws a selected title (and the bar's title selected alone) on its
// selection colour, a dark blue.
bool SelectionBlue(const Rgb &p) { return p.r < 40 && p.g < 40 && p.b > 100 && p.b < 170; }

struct Span {
    int count = 0, left = 0, right = 0;
};

Span BlueSpan(const Picture &p)
{
    Span s;
    s.left = p.width;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (SelectionBlue(p.At(x, y))) {
                s.count++;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
            }
    return s;
}

// Param: true under openbox, false with no window manager.
class KeyboardProgram : public Program, public ::testing::WithParamInterface<bool> {
protected:
    OwnConnection own;

    bool UnderOpenbox() const override { return GetParam(); }

    void SetUp() override
    {
        Program::SetUp();
        if (HasFatalFailure())
            return;
        // The pointer rests away from where popups open: FLTK would
        // highlight the item under it.
        ScreenRect r = WindowRect(window);
        Xdo("mousemove " + std::to_string(r.x + r.width - 10) + " " + std::to_string(r.y + r.height - 10));
    }
    void TearDown() override
    {
        // Before its server goes.
        if (own.display) {
            XCloseDisplay(own.display);
            own.display = nullptr;
        }
        Program::TearDown();
    }

    ScreenRect Client() { return ClientRect(window); }
    // The menu bar: the frame above the client area.
    ScreenRect Bar()
    {
        ScreenRect frame = WindowRect(window), client = Client();
        return {frame.x, frame.y, frame.width, client.y - frame.y};
    }
    Span BarSelection() { return BlueSpan(Grab(Bar())); }
    bool PopupShown() { return !Popups(Client().y + 2).empty(); }
    bool BarAloneShown() { return BarSelection().count > 50 && !PopupShown(); }
    // Pixels of the client area, outside the popups now open, that differ
    // from `before` once they settle below 20 (or after 5 s).
    int StaleOutsidePopups(const Picture &before, const ScreenRect &client)
    {
        int stale = 0;
        WaitUntil(5, [&] {
            stale = DifferingOutside(before, Grab(client), client, Popups(Client().y + 2));
            return stale < 20;
        });
        return stale;
    }
};

// What is on screen after a key: the key is typed once the one before has
// shown this.
enum Shown { SHOWS_BAR, SHOWS_POPUP, SHOWS_WINDOW };

struct KeyStep {
    const char *keys;
    Shown then;
};

struct KeyCase {
    const char *name;
    std::vector<KeyStep> steps;
    const char *opens;     // the window the last key opens
    const char *answer;    // the key that closes it again
    const char *notOpened; // a window that must not have opened meanwhile, or null
};

TEST_P(KeyboardProgram, KeysOpenTheirWindows)
{
    const std::vector<KeyCase> cases = {
        {"Alt+H, Enter: the About box", {{"alt+h", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}}, aboutTitle, "Return",
         nullptr},
        {"F10, Enter, Enter: the exit question",
         {{"F10", SHOWS_BAR}, {"Return", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}},
         exitTitle, "n", nullptr},
        {"F10, Left wraps to ﾍﾙﾌﾟ, Enter, Enter: the About box",
         {{"F10", SHOWS_BAR}, {"Left", SHOWS_BAR}, {"Return", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}},
         aboutTitle, "Return", nullptr},
        {"a lone Alt, Right, Down, Enter: the heights dialog",
         {{"alt", SHOWS_BAR}, {"Right", SHOWS_BAR}, {"Down", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}},
         heightsTitle, "Escape", nullptr},
        {"Alt+S, Escape back to the bar, Enter opens it again, Enter: the heights dialog",
         {{"alt+s", SHOWS_POPUP}, {"Escape", SHOWS_BAR}, {"Return", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}},
         heightsTitle, "Escape", nullptr},
        {"V inside 設定 stays in 設定: Enter runs its first item",
         {{"alt+s", SHOWS_POPUP}, {"v", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}},
         heightsTitle, "Escape", colourTitle},
        {"Up from the first item of 設定 wraps to the last, four more reach 材質の設定",
         {{"alt+s", SHOWS_POPUP},
          {"Up", SHOWS_POPUP},
          {"Up", SHOWS_POPUP},
          {"Up", SHOWS_POPUP},
          {"Up", SHOWS_POPUP},
          {"Up", SHOWS_POPUP},
          {"Return", SHOWS_WINDOW}},
         materialTitle, "Escape", nullptr},
        {"End, then Down wraps to the first item: the heights dialog",
         {{"alt+s", SHOWS_POPUP}, {"End", SHOWS_POPUP}, {"Down", SHOWS_POPUP}, {"Return", SHOWS_WINDOW}},
         heightsTitle, "Escape", nullptr},
        {"Down, Down, Home goes back to the first item: the heights dialog",
         {{"alt+s", SHOWS_POPUP}, {"Down", SHOWS_POPUP}, {"Down", SHOWS_POPUP}, {"Home", SHOWS_POPUP},
          {"Return", SHOWS_WINDOW}},
         heightsTitle, "Escape", nullptr},
        {"S inside 設定 picks 分割の設定", {{"alt+s", SHOWS_POPUP}, {"s", SHOWS_WINDOW}}, divisionTitle, "Escape",
         nullptr},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const KeyStep &step : c.steps) {
            SCOPED_TRACE(step.keys);
            if (&step == &c.steps[0])
                Type(step.keys);
            else
                ASSERT_TRUE(Key(step.keys)); // raising the window now would cover the popup
            if (step.then == SHOWS_BAR) {
                ASSERT_TRUE(WaitUntil(10, [&] { return BarAloneShown(); })) << "the bar alone is not selected";
            } else if (step.then == SHOWS_POPUP) {
                ASSERT_TRUE(WaitUntil(10, [&] { return PopupShown(); })) << "no popup";
            }
        }
        unsigned long opened = WaitForWindow(c.opens, 10);
        ASSERT_NE(opened, 0u) << c.opens << " did not open";
        EXPECT_FALSE(PopupShown()) << "the menu stayed open";
        if (c.notOpened) {
            EXPECT_TRUE(FindWindows(c.notOpened).empty()) << c.notOpened;
        }
        Focus(opened);
        Key(c.answer);
        ASSERT_TRUE(WaitForNoWindow(c.opens, 10)) << c.opens << " did not close";
        EXPECT_TRUE(IsRunning(pid));
    }
}

// The exit question has no cancel: Escape, Alt+F4 and its close box leave
// it open; its own keys answer it.
TEST_P(KeyboardProgram, TheExitBoxHasNoCancel)
{
    Type("Escape");
    unsigned long box = WaitForWindow(exitTitle, 10);
    ASSERT_NE(box, 0u);
    // No close function asked of the window manager (Motif hints: functions
    // given, neither "all" nor "close"). Openbox keeps a close box whatever
    // the hints say: it sends the close request, which the box ignores.
    // They are set once the box is shown (a manager follows the change), so
    // the title may come first.
    std::vector<long> motif;
    WaitUntil(5, [&] {
        motif = LongProperty(own.Get(), box, "_MOTIF_WM_HINTS");
        return motif.size() >= 2 && (motif[0] & 1) && !(motif[1] & (1 | 32));
    });
    ASSERT_GE(motif.size(), 2u);
    EXPECT_TRUE(motif[0] & 1) << "no functions in the Motif hints";
    EXPECT_FALSE(motif[1] & (1 | 32)) << "the Motif hints allow closing";
    const char *attempts[] = {"Escape", "alt+F4", "close box"};
    for (const char *attempt : attempts) {
        SCOPED_TRACE(attempt);
        Focus(box);
        Picture before = Grab(WindowRect(box));
        if (std::string(attempt) == "close box")
            RequestClose(box);
        else
            Key(attempt);
        // Openbox takes Alt+F4 for its own and sends the close request.
        if (UnderOpenbox()) {
            ASSERT_TRUE(AnswersFrameExtentsRequest(own.Get(), 10)) << "the window manager does not answer";
        }
        // Taken after the attempt, a Tab moves the focus to the other button.
        ASSERT_TRUE(Key("Tab"));
        EXPECT_TRUE(WaitUntil(10, [&] {
            Picture now = Grab(WindowRect(box));
            return now.width == before.width && Differing(now, before) > 0;
        })) << "the box did not take the Tab after the attempt";
        EXPECT_FALSE(FindWindows(exitTitle).empty()) << "the box went";
    }
    Focus(box);
    Key("n");
    ASSERT_TRUE(WaitForNoWindow(exitTitle, 10));
    EXPECT_TRUE(IsRunning(pid));
    // And the OK box answers OK to Escape: the refusal after six presses.
    Type("space space space space space space");
    ASSERT_TRUE(WaitUntil(30, [&] { return Now().Count(NotSky) > 40000; }));
    Type("space");
    unsigned long refusal = WaitForWindow("Error", 10);
    ASSERT_NE(refusal, 0u);
    Focus(refusal);
    Key("Escape");
    EXPECT_TRUE(WaitForNoWindow("Error", 10)) << "Escape did not answer the OK box";
    // Alt+F4 does close a window that may be closed: the main window, at
    // once and without asking.
    Type("alt+F4");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    pid = -1;
    EXPECT_TRUE(FindWindows(exitTitle).empty());
}

// Left and Right inside an open menu: what the last popup covered shows the
// frozen picture again, not the popup.
TEST_P(KeyboardProgram, NoTraceOfAPopupLeftBehind)
{
    Picture before = Now();
    ScreenRect client = Client();
    struct {
        const char *keys;
    } moves[] = {{"alt+s"}, {"Right"}, {"Left"}, {"Left"}, {"Right"}};
    std::vector<ScreenRect> popups;
    for (const auto &move : moves) {
        SCOPED_TRACE(move.keys);
        std::vector<ScreenRect> last = popups;
        if (popups.empty())
            Type(move.keys);
        else
            ASSERT_TRUE(Key(move.keys)); // the menu has the keyboard
        ASSERT_TRUE(WaitUntil(10, [&] {
            popups = Popups(Client().y + 2);
            return popups.size() == 1 && (last.empty() || popups[0].x != last[0].x);
        })) << "the next popup did not open";
        // What the popups cover is theirs; everything else is the picture
        // from before the menu, with the old popup's place among it.
        EXPECT_LT(StaleOutsidePopups(before, client), 20) << "the client area kept pixels of a closed popup";
    }
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(WaitUntil(10, [&] { return BarAloneShown(); }));
    // The popup is unmapped before the program repaints what it covered.
    EXPECT_LT(StaleOutsidePopups(before, client), 20) << "trace left after Escape";
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(WaitUntil(10, [&] { return BarSelection().count == 0; })) << "the bar stayed selected";
}

// Hidden and shown again with a menu open, the client area shows its picture
// (not black, nor a copy of what was above it).
TEST_P(KeyboardProgram, MinimisedAndRestoredWithAMenuOpen)
{
    Picture before = Now();
    ScreenRect client = Client();
    Type("alt+v");
    ASSERT_TRUE(WaitUntil(10, [&] { return PopupShown(); }));
    std::string id = std::to_string(window);
    // Restored once the program has read that it was hidden.
    if (UnderOpenbox()) {
        ASSERT_TRUE(Xdo("windowminimize --sync " + id));
        ASSERT_TRUE(PingAnswered(window)) << "no answer while minimised";
        ASSERT_TRUE(Xdo("windowactivate --sync " + id));
    } else {
        ASSERT_TRUE(Xdo("windowunmap --sync " + id));
        ASSERT_TRUE(PingAnswered(window)) << "no answer while unmapped";
        ASSERT_TRUE(Xdo("windowmap --sync " + id));
    }
    client = Client();
    EXPECT_LT(StaleOutsidePopups(before, client), 20) << "the client area lost its picture";
    Focus(window);
    Key("Escape Escape");
}

// The About box's icon: icon 107 at 32 x 32, inside its 20 x 20 dialog-unit
// control at (14, 9) of the 189 x 76 box.
TEST_P(KeyboardProgram, TheAboutIconSitsInsideItsRectangle)
{
    Type("alt+h");
    ASSERT_TRUE(WaitUntil(10, [&] { return PopupShown(); }));
    Type("Return");
    unsigned long about = WaitForWindow(aboutTitle, 10);
    ASSERT_NE(about, 0u);
    ScreenRect box = WindowRect(about);
    Picture p;
    Span rows, columns;
    // The icon's frame is its border colour, found nowhere else in the box.
    auto border = [](const Rgb &c) { return c.r == 70 && c.g == 110 && c.b == 150; };
    int top = 0, bottom = -1, left = 0, right = -1;
    ASSERT_TRUE(WaitUntil(10, [&] {
        p = Grab(box);
        top = p.height, bottom = -1, left = p.width, right = -1;
        for (int y = 0; y < p.height; y++)
            for (int x = 0; x < p.width; x++)
                if (border(p.At(x, y))) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        return bottom >= 0;
    })) << "no icon drawn";
    EXPECT_EQ(right - left + 1, 32);
    EXPECT_EQ(bottom - top + 1, 32);
    double sx = box.width / 189.0, sy = box.height / 76.0;
    int controlLeft = (int)(14 * sx), controlTop = (int)(9 * sy);
    int controlRight = (int)(34 * sx + 0.999), controlBottom = (int)(29 * sy + 0.999);
    EXPECT_GE(left, controlLeft);
    EXPECT_GE(top, controlTop);
    EXPECT_LE(right + 1, controlRight);
    EXPECT_LE(bottom + 1, controlBottom);
    // Centred.
    EXPECT_NEAR(left + right, controlLeft + controlRight - 1, 3);
    EXPECT_NEAR(top + bottom, controlTop + controlBottom - 1, 3);
    Focus(about);
    Key("Return");
    EXPECT_TRUE(WaitForNoWindow(aboutTitle, 10));
}

INSTANTIATE_TEST_SUITE_P(, KeyboardProgram, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "UnderOpenbox" : "NoWindowManager";
                         });

} // namespace
