// One table, two builds: the Linux program, and the Windows program under
// Wine (its own prefix, Japanese locale), each on a private X server with
// no window manager, typed at with xdotool, its pixels read back. What the
// platform decides (keys in menus and boxes, default buttons, where the
// focus goes after a box) is asked of both the same way; a row where Wine
// departs from what Windows documents says so where it is expected.
#include "tests/support/program_fixture.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Build {
    const char *name;
    bool wine;
};
void PrintTo(const Build &build, std::ostream *out) { *out << build.name; }

// Near-black ink (a check mark, a letter), not FLTK's dark blue selection.
bool Ink(const Rgb &p) { return p.r < 90 && p.g < 90 && p.b < 90; }

// Every pixel the sky or the wire grid (or, where `normals`, their white
// normals): a frame the program drew. A window that closed over the drawing
// area leaves its picture there until the program's next frame, and two grabs
// agree on those remains as well as on a frame.
bool GridFrame(const Picture &p, bool normals)
{
    for (const Rgb &c : p.pixels)
        if (!Sky(c) && !Green(c) && !(normals && White(c)))
            return false;
    return !p.pixels.empty();
}

// The mean column of the pixels that differ between two pictures; -1 if none.
double DifferenceColumn(const Picture &a, const Picture &b)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height && y < b.height; ++y)
        for (int x = 0; x < a.width && x < b.width; ++x) {
            if (Far(a.At(x, y), b.At(x, y))) {
                sum += x;
                n++;
            }
        }
    return n ? sum / n : -1;
}

class BothBuilds : public Program, public ::testing::WithParamInterface<Build> {
protected:
    bool Wine() const { return GetParam().wine; }

    void SetUp() override
    {
        if (Wine()) {
            if (access(KURENOPI_WINDOWS_EXE, R_OK) != 0)
                GTEST_SKIP() << KURENOPI_WINDOWS_EXE << " does not exist: run scripts/build-windows.sh";
            if (access(KURENOPI_WINE_PREFIX "/ready", F_OK) != 0)
                GTEST_SKIP() << "no Wine prefix at " KURENOPI_WINE_PREFIX " (is Wine installed?)";
            setenv("WINEPREFIX", KURENOPI_WINE_PREFIX, 1);
            setenv("WINEDEBUG", "-all", 1);
            setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
            // Wine's own words (はい/いいえ) follow the locale.
            setenv("LANG", "ja_JP.UTF-8", 1);
            unsetenv("LC_ALL");
        }
        ASSERT_NO_FATAL_FAILURE(MakeErrors());
        ASSERT_NO_FATAL_FAILURE(StartDesktop());
        std::vector<std::string> command = {KURENOPI_BINARY};
        if (Wine())
            command = {"wine", KURENOPI_WINDOWS_EXE};
        pid = LaunchCommand(command, errors);
        ASSERT_GT(pid, 0);
        window = WaitForWindow(mainTitle, 30);
        ASSERT_NE(window, 0u) << "main window did not appear";
        Focus(window);
        ASSERT_TRUE(WaitUntil(20, [&] { return Now().Count(Green) > 300; })) << "no green grid drawn";
        start = Settled();
        // The pointer rests off the window: a menu would highlight the item under it.
        Xdo("mousemove 1270 1010");
    }
    Picture start;

    // The picture once two grabs in a row agree.
    Picture Settled()
    {
        Picture last = Now();
        WaitUntil(10, [&] {
            Picture now = Now();
            bool same = Differing(now, last) < 10;
            last = now;
            return same;
        });
        return last;
    }
    ScreenRect Client() { return ClientRect(window); }
    ScreenRect Bar()
    {
        ScreenRect frame = WindowRect(window), client = Client();
        return {frame.x, frame.y, frame.width, client.y - frame.y};
    }
    std::vector<Popup> Popups() { return MenuPopups(Client().y + 2); }
    // Opens a popup by its Alt+letter and picks an item by its letter.
    void FromTheMenu(const std::string &altKey, const std::string &item)
    {
        Type(altKey);
        ASSERT_NE(OpenPopup(), 0u) << altKey << " opened no popup";
        ASSERT_TRUE(Key(item));
    }
    // Ink in the popup's left margin, where check marks go.
    int MarginInk(const Popup &popup)
    {
        ScreenRect r = popup.rect;
        Picture p = Grab({r.x + 2, r.y + 2, std::min(18, r.width - 4), r.height - 4});
        return p.Count(Ink);
    }
    // Waits for the popup to be drawn (it is mapped first, its items' text
    // then shows) and its margin to settle.
    int SettledMarginInk()
    {
        int ink = -1, last = -2;
        WaitUntil(10, [&] {
            std::vector<Popup> open = Popups();
            if (open.size() != 1 || Grab(open[0].rect).Count(Ink) < 200)
                return false;
            last = ink;
            ink = MarginInk(open[0]);
            return ink == last;
        });
        return ink;
    }
    // Keys reach the main window now: Ctrl+N turns the normals on or off.
    void MainWindowTakesKeys(const char *after)
    {
        ASSERT_TRUE(Shows([](const Picture &p) { return GridFrame(p, true); }))
            << "after " << after << " no frame was drawn over what its window left";
        Picture before = Settled();
        ASSERT_TRUE(Key("ctrl+n")) << after;
        EXPECT_TRUE(Shows([&](const Picture &p) { return Differing(p, before) > 20; }))
            << "after " << after << " a key typed without focusing reached no main window";
    }
};

TEST_P(BothBuilds, TitleAndTheFlatStartPicture)
{
    EXPECT_EQ(FindWindows(mainTitle).size(), 1u);
    EXPECT_GT(start.Count(Sky), start.width * start.height / 2);
    EXPECT_GT(start.Count(Green), 300);
    EXPECT_EQ(start.Count(Bright), 0);
    EXPECT_EQ(start.Count(Terrain), start.Count(Green)) << "something but the grid's lines on the sky";
}

TEST_P(BothBuilds, SpaceSubdividesUntilTheSeventhIsRefused)
{
    Type("space");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) > 100; })) << "Space changed nothing";
    Type("space space space space space space");
    unsigned long box = WaitForWindow("Error", 30);
    ASSERT_NE(box, 0u) << "no refusal box";
    // Its OK answers Enter, with no focusing of ours: a box has the keyboard.
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(WaitForNoWindow("Error", 10)) << "Enter left the refusal box open";
    EXPECT_TRUE(IsRunning(pid));
    // The box's remains (its dark text among them) stay until the next
    // frame; the ramp from green to white has no dark pixel.
    EXPECT_TRUE(Shows([](const Picture &p) { return p.Count(Ink) == 0 && p.Count(NotSky) > 40000; }))
        << "the finest terrain went";
}

struct AcceleratorCase {
    const char *key;
    const char *before; // keys typed first, for a picture the key visibly changes
    bool (*seen)(const Picture &now, const Picture &before);
};

TEST_P(BothBuilds, EveryAcceleratorChangesThePictureAndEnterResets)
{
    const std::vector<AcceleratorCase> cases = {
        {"ctrl+p", "", [](const Picture &p, const Picture &) { return p.Count(Terrain) > 20000; }},
        {"ctrl+l", "ctrl+p", [](const Picture &p, const Picture &b) { return Differing(p, b) > 5000; }},
        {"ctrl+f", "ctrl+p", [](const Picture &p, const Picture &b) { return Differing(p, b) > 2000; }},
        {"ctrl+n", "space space", [](const Picture &p, const Picture &b) { return p.Count(White) > b.Count(White) + 100; }},
        {"ctrl+z", "", [](const Picture &p, const Picture &b) { return GreenTop(p) < GreenTop(b) - 10; }},
        {"ctrl+x", "", [](const Picture &p, const Picture &b) { return p.Count(Green) < b.Count(Green) * 0.95; }},
    };
    for (const AcceleratorCase &c : cases) {
        SCOPED_TRACE(c.key);
        if (*c.before) {
            Type(c.before);
            ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) > 100; })) << c.before;
        }
        Picture before = Settled();
        Type(c.key);
        EXPECT_TRUE(Shows([&](const Picture &p) { return c.seen(p, before); })) << "not seen";
        Type("Return");
        EXPECT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) < 50; })) << "Enter did not reset";
    }
}

// The toggles' check marks, in 設定 opened by keyboard and by mouse: set by
// Ctrl+P, gone after Enter.
TEST_P(BothBuilds, CheckMarksFollowTheToggles)
{
    Type("alt+s");
    ASSERT_NE(OpenPopup(), 0u);
    int unchecked = SettledMarginInk();
    ASSERT_TRUE(Key("Escape Escape"));
    ASSERT_TRUE(WaitUntil(10, [&] { return Popups().empty(); }));

    Type("ctrl+p");
    ASSERT_TRUE(Shows([](const Picture &p) { return p.Count(Terrain) > 20000; }));
    Type("alt+s");
    ASSERT_NE(OpenPopup(), 0u);
    int checked = SettledMarginInk();
    EXPECT_GT(checked, unchecked + 8) << "no check mark by ポリゴンで描画 after Ctrl+P";
    ASSERT_TRUE(Key("Escape Escape"));
    ASSERT_TRUE(WaitUntil(10, [&] { return Popups().empty(); }));

    // By mouse: a click on ﾌｧｲﾙ opens its popup, the pointer moved along the
    // bar opens the next title's, 設定.
    ScreenRect bar = Bar();
    int y = bar.y + bar.height / 2;
    Xdo("mousemove " + std::to_string(bar.x + 8) + " " + std::to_string(y) + " click 1");
    ASSERT_NE(OpenPopup(), 0u) << "a click on the bar opened no popup";
    int fileX = Popups()[0].rect.x;
    bool moved = false;
    for (int x = bar.x + 16; x < bar.x + 200 && !moved; x += 8) {
        Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
        moved = WaitUntil(0.5, [&] {
            std::vector<Popup> open = Popups();
            return open.size() == 1 && open[0].rect.x > fileX + 10;
        });
    }
    ASSERT_TRUE(moved) << "the pointer along the bar opened no second popup";
    EXPECT_GT(SettledMarginInk(), unchecked + 8) << "no check mark in 設定 opened by mouse";
    Xdo("mousemove 1270 1010");
    ASSERT_TRUE(Key("Escape Escape"));
    ASSERT_TRUE(WaitUntil(10, [&] { return Popups().empty(); }));

    Type("Return");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) < 50; }));
    Type("alt+s");
    ASSERT_NE(OpenPopup(), 0u);
    EXPECT_LT(SettledMarginInk(), unchecked + 8) << "Enter left the check mark";
    ASSERT_TRUE(Key("Escape Escape"));
}

struct MenuWindowCase {
    const char *altKey, *item, *title;
};

// Each dialog by its menu letters; it has the keyboard when it opens,
// Escape cancels it, and then the main window has the keys again, with the
// Escape not passed on to it (that would ask "Exit").
TEST_P(BothBuilds, EachDialogOpensByItsLettersAndEscapeCancels)
{
    const std::vector<MenuWindowCase> cases = {
        {"alt+s", "h", heightsTitle},  {"alt+s", "s", divisionTitle}, {"alt+v", "c", colourTitle},
        {"alt+s", "o", materialTitle}, {"alt+h", "a", aboutTitle},
    };
    for (const MenuWindowCase &c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_NO_FATAL_FAILURE(FromTheMenu(c.altKey, c.item));
        ASSERT_NE(WaitForWindow(c.title, 10), 0u) << "did not open";
        EXPECT_TRUE(Popups().empty()) << "the menu stayed open";
        ASSERT_TRUE(Key("Escape"));
        ASSERT_TRUE(WaitForNoWindow(c.title, 10)) << "Escape did not close it";
        ASSERT_NO_FATAL_FAILURE(MainWindowTakesKeys(c.title));
        EXPECT_TRUE(FindWindows("Exit").empty()) << "the Escape went on to the main window";
    }
    // The About box by its accelerator too; Enter is its OK.
    Type("alt+slash");
    ASSERT_NE(WaitForWindow(aboutTitle, 10), 0u);
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(WaitForNoWindow(aboutTitle, 10));
}

struct MenuKeysCase {
    const char *name;
    const char *altKey; // opens the popup
    const char *keys;   // then, inside it
    const char *opens;
};

// Keys inside an open popup, as Windows' menus take them: the arrows wrap,
// Home and End, a letter no item has leaves the selection, Escape goes back
// to the bar and Enter there opens the popup again.
TEST_P(BothBuilds, KeysInsideAMenu)
{
    std::vector<MenuKeysCase> cases = {
        {"Up from the first item wraps to the last; four more reach 材質の設定", "alt+s", "Up Up Up Up Up Return",
         materialTitle},
        {"End, then Down wraps to the first item", "alt+s", "End Down Return", heightsTitle},
        {"Down, Down, Home goes back to the first item", "alt+s", "Down Down Home Return", heightsTitle},
        {"V, no item's letter in 設定, stays in 設定", "alt+s", "v Return", heightsTitle},
        {"Right goes on to 表示", "alt+s", "Right Return", colourTitle},
        {"Escape back to the bar, Enter opens 設定 again", "alt+s", "Escape Return Return", heightsTitle},
    };
    // Windows puts the window's system menu between ﾌｧｲﾙ and ﾍﾙﾌﾟ in the
    // Left and Right cycle; the layer's windows have none (the window
    // manager's frame has it), so there Left from ﾌｧｲﾙ is ﾍﾙﾌﾟ at once.
    if (Wine())
        cases.push_back({"Left from ﾌｧｲﾙ: the system menu, then ﾍﾙﾌﾟ", "alt+f", "Left Left Return", aboutTitle});
    else
        cases.push_back({"Left from ﾌｧｲﾙ wraps to ﾍﾙﾌﾟ", "alt+f", "Left Return", aboutTitle});
    for (const MenuKeysCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FromTheMenu(c.altKey, c.keys));
        ASSERT_NE(WaitForWindow(c.opens, 10), 0u) << c.opens << " did not open";
        EXPECT_TRUE(Popups().empty()) << "the menu stayed open";
        ASSERT_TRUE(Key("Escape"));
        ASSERT_TRUE(WaitForNoWindow(c.opens, 10)) << c.opens << " did not close";
    }
}

struct FieldCase {
    const char *name;
    MenuWindowCase dialog;
    const char *keys; // from the focus the dialog opens with (its OK)
    bool refused;     // an "Error" box comes; else the dialog closes
};

// The tab order (template order from OK) and the numeric fields: text typed
// into a field Tab reaches replaces what it held; a refusal leaves the dialog
// open with the keyboard, Enter after it asks again.
TEST_P(BothBuilds, TabOrderAndNumericFields)
{
    const MenuWindowCase division = {"alt+s", "s", divisionTitle};
    const MenuWindowCase material = {"alt+s", "o", materialTitle};
    const MenuWindowCase heights = {"alt+s", "h", heightsTitle};
    const std::vector<FieldCase> cases = {
        {"sigma abc", division, "Tab Tab a b c Return", true},
        {"sigma 0.5, below 1", division, "Tab Tab 0 period 5 Return", true},
        {"smoothness abc", division, "Tab Tab Tab a b c Return", true},
        {"sigma 20", division, "Tab Tab 2 0 Return", false},
        {"shininess 128.5", material, "Tab Tab Tab Tab Tab Tab 1 2 8 period 5 Return", true},
        {"shininess 128", material, "Tab Tab Tab Tab Tab Tab 1 2 8 Return", false},
        {"a height 1e2", heights, "Tab Tab Tab 1 e 2 Return", true},
        {"the last height of nine -100.5", heights,
         "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab minus 1 0 0 period 5 Return", true},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FromTheMenu(c.dialog.altKey, c.dialog.item));
        ASSERT_NE(WaitForWindow(c.dialog.title, 10), 0u) << "did not open";
        ASSERT_TRUE(Key(c.keys));
        if (!c.refused) {
            EXPECT_TRUE(WaitForNoWindow(c.dialog.title, 10)) << "a good value was not taken";
            EXPECT_TRUE(FindWindows("Error").empty());
            continue;
        }
        ASSERT_NE(WaitForWindow("Error", 10), 0u) << "no refusal";
        ASSERT_TRUE(Key("Return"));
        ASSERT_TRUE(WaitForNoWindow("Error", 10)) << "Enter left the refusal open";
        EXPECT_FALSE(FindWindows(c.dialog.title).empty()) << "the refusal took the dialog with it";
        // The dialog has the keyboard again and the text as typed: OK refuses again.
        ASSERT_TRUE(Key("Return"));
        ASSERT_NE(WaitForWindow("Error", 10), 0u) << "Enter after the refusal did not reach the dialog";
        ASSERT_TRUE(Key("Escape"));
        ASSERT_TRUE(WaitForNoWindow("Error", 10)) << "Escape left the refusal open";
        ASSERT_TRUE(Key("Escape"));
        ASSERT_TRUE(WaitForNoWindow(c.dialog.title, 10)) << "Escape did not cancel";
        EXPECT_TRUE(IsRunning(pid));
    }
}

// The seventh edit of the heights dialog in tab order is the centre height:
// 50 there raises the middle of the picture at once. A refused later field
// stores the earlier ones, and Cancel puts them back: Enter then rebuilds the
// flat start.
TEST_P(BothBuilds, HeightsByTabOrderAndCancelRestores)
{
    ASSERT_NO_FATAL_FAILURE(FromTheMenu("alt+s", "h"));
    ASSERT_NE(WaitForWindow(heightsTitle, 10), 0u);
    ASSERT_TRUE(Key("Tab Tab Tab Tab Tab Tab Tab 5 0 Tab a b c Return"));
    ASSERT_NE(WaitForWindow("Error", 10), 0u) << "abc in the sixth height was taken";
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(WaitForNoWindow("Error", 10));
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(WaitForNoWindow(heightsTitle, 10));
    Type("Return");
    EXPECT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) < 50; })) << "Cancel kept a height";

    ASSERT_NO_FATAL_FAILURE(FromTheMenu("alt+s", "h"));
    ASSERT_NE(WaitForWindow(heightsTitle, 10), 0u);
    ASSERT_TRUE(Key("Tab Tab Tab Tab Tab Tab Tab 5 0 Return"));
    ASSERT_TRUE(WaitForNoWindow(heightsTitle, 10)) << "50 was not taken";
    ASSERT_TRUE(Shows([&](const Picture &p) { return GridFrame(p, false) && Differing(p, start) > 300; }))
        << "the grid did not change";
    double column = DifferenceColumn(Settled(), start);
    EXPECT_NEAR(column, start.width / 2.0, start.width * 0.05) << "a height off the middle changed";
}

// Colours by tab order: nine Tabs from OK reach the low red.
TEST_P(BothBuilds, ColourDialogByTabOrderRecolours)
{
    ASSERT_NO_FATAL_FAILURE(FromTheMenu("alt+v", "c"));
    ASSERT_NE(WaitForWindow(colourTitle, 10), 0u);
    ASSERT_TRUE(Key("Tab Tab Tab Tab Tab Tab Tab Tab Tab 1 Tab 0 Tab 0 Return"));
    ASSERT_TRUE(WaitForNoWindow(colourTitle, 10));
    auto red = [](const Rgb &p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    EXPECT_TRUE(Shows([&](const Picture &p) { return p.Count(red) > 300 && p.Count(Green) == 0; }));
}

// The exit question: No returns to a running program; Escape does not answer
// a Yes/No box (it has no Cancel); Enter takes the default, the first button,
// Yes; the program then ends with status 0.
TEST_P(BothBuilds, TheExitQuestion)
{
    Type("Escape");
    ASSERT_NE(WaitForWindow("Exit", 10), 0u);
    ASSERT_TRUE(Key("n"));
    ASSERT_TRUE(WaitForNoWindow("Exit", 10)) << "N left the box open";
    EXPECT_TRUE(IsRunning(pid));
    ASSERT_NO_FATAL_FAILURE(MainWindowTakesKeys("No"));

    Type("ctrl+p");
    ASSERT_TRUE(Shows([](const Picture &p) { return p.Count(Terrain) > 20000; }));
    Type("Escape");
    ASSERT_NE(WaitForWindow("Exit", 10), 0u);
    // Were Escape an answer, the Enter after it would reach the main window
    // and reset the picture, and the program would run on.
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(Key("Return"));
    bool reset = false;
    int status = -1; // as WaitForExit gives it
    ASSERT_TRUE(WaitUntil(20, [&] {
        int how = 0;
        if (waitpid(pid, &how, WNOHANG) == pid) {
            status = WIFEXITED(how) ? WEXITSTATUS(how) : -2;
            pid = -1;
            return true;
        }
        // A window going away grabs as no picture, which differs from none.
        Picture now = Now();
        reset = FindWindows("Exit").empty() && now.width == start.width && now.height == start.height &&
                !FindWindows(mainTitle).empty() && Differing(now, start) < 50;
        return reset;
    })) << "neither ended nor reset";
    if (Wine()) {
        // Wine departs from MessageBox's documented rule (Escape does
        // nothing in a box without Cancel): it closes the box as not Yes.
        EXPECT_TRUE(reset) << "Wine now keeps the Yes/No box open on Escape, as Windows does";
    } else {
        EXPECT_FALSE(reset) << "Escape answered the Yes/No box, Enter then reset the picture";
    }
    if (!reset) {
        EXPECT_EQ(status, 0);
    }
}

TEST_P(BothBuilds, YesEndsWithStatusZero)
{
    Type("Escape");
    ASSERT_NE(WaitForWindow("Exit", 10), 0u);
    ASSERT_TRUE(Key("y"));
    EXPECT_EQ(WaitForExit(pid, 20), 0);
    pid = -1;
    EXPECT_EQ(ReadFile(errors), "");
}

INSTANTIATE_TEST_SUITE_P(, BothBuilds, ::testing::Values(Build{"Linux", false}, Build{"Wine", true}),
                         [](const ::testing::TestParamInfo<Build> &info) { return info.param.name; });

} // namespace
