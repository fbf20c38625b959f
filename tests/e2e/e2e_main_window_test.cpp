// The built program as a user meets it: a real window on a private X server,
// driven with xdotool, its pixels read back.
#include "tests/support/program_fixture.h"

// After gtest (in the fixture): Xlib's None would hide a gtest name.
#include <X11/Xlib.h>

TEST_F(Program, StartsWithSkyAndFourGreenCells)
{
    Picture p = Now();
    EXPECT_GT(p.Count(Sky), p.width * p.height / 2);
    EXPECT_GT(p.Count(Green), 300);
    EXPECT_EQ(p.Count(Bright), 0);
}

TEST_F(Program, KeysSubdivideFillLightFogAndReset)
{
    Picture start = Now();
    Type("space space space space");
    // Line colours depend on the random heights; count whatever is not sky.
    ASSERT_TRUE(Shows([](const Picture &p) { return p.Count(NotSky) > 2000; })) << "finer grid not drawn";

    Type("ctrl+p");
    ASSERT_TRUE(Shows([](const Picture &p) { return p.Count(Terrain) > 40000 && p.Count(Bright) > 100; }))
        << "filled height colours not drawn";
    Picture filled = Now();

    Type("ctrl+l");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, filled) > 20000; })) << "lighting not seen";

    Type("ctrl+l ctrl+f");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, filled) > 2000; })) << "fog not seen";
    Type("ctrl+f");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, filled) < 500; }));

    Type("ctrl+n");
    ASSERT_TRUE(Shows([](const Picture &p) { return p.Count(White) > 2000; })) << "normals not seen";

    Type("Return");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) < 50; })) << "reset picture differs";
}

TEST_F(Program, ZoomInAndOut)
{
    int top = GreenTop(Now());
    Type("ctrl+z");
    ASSERT_TRUE(Shows([&](const Picture &p) { return GreenTop(p) < top - 10; })) << "zoom in not seen";
    int base = Now().Count(Green);
    Type("ctrl+x ctrl+x ctrl+x ctrl+x ctrl+x ctrl+x ctrl+x ctrl+x ctrl+x ctrl+x");
    ASSERT_TRUE(Shows([&](const Picture &p) { return p.Count(Green) < base * 0.5 && GreenTop(p) > top; }))
        << "zoom out not seen";
}

TEST_F(Program, SeventhSubdivisionIsRefusedAndTheTerrainStays)
{
    Type("space space space space space space space");
    // Keys are handled in order, so the box comes once the six divisions
    // are done, whatever the machine's load; the terrain is still drawn
    // beside it.
    unsigned long box = WaitForWindow("Error", 30);
    ASSERT_NE(box, 0u) << "refusal box not shown";
    ScreenRect hole = WindowRect(box);
    hole = {hole.x - 40, hole.y - 40, hole.width + 80, hole.height + 80}; // and its frame
    // Every division was made before the box came: the second picture drawn
    // into the drawing area from now on shows the finest grid.
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    unsigned long area = LargestChild(d, window);
    XCloseDisplay(d);
    ASSERT_GE(PicturesDrawn(area, 60, 2), 2) << "nothing drawn beside the box";
    Picture finest = Now();
    EXPECT_GT(finest.Count(NotSky), 40000);
    ASSERT_TRUE(Answer("Error", "Return")) << "refusal box not closed by Enter";
    EXPECT_TRUE(IsRunning(pid));
    ASSERT_TRUE(Shows([&](const Picture &p) { return DifferingOutside(p, finest, ClientRect(window), {hole}) < 200; }));
    // Only the seventh press was refused: the exit box asked for now comes
    // after whatever the presses brought, and no second refusal is among it.
    Type("Escape");
    ASSERT_NE(WaitForWindow("Exit", 10), 0u) << "no exit box after the refusal";
    EXPECT_TRUE(FindWindows("Error").empty()) << "an earlier division was refused too";
    ASSERT_TRUE(Answer("Exit", "n"));
}

TEST_F(Program, ExitAsksAndNoKeepsRunning)
{
    Type("Escape");
    ASSERT_TRUE(Answer("Exit", "n"));
    EXPECT_TRUE(IsRunning(pid));
    Type("space");
    ASSERT_TRUE(Shows([](const Picture &p) { return p.Count(NotSky) > 600; })) << "stopped drawing after No";

    Type("Escape");
    ASSERT_TRUE(Answer("Exit", "y"));
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    pid = -1;
}

TEST_F(Program, CloseBoxExitsWithoutAsking)
{
    RequestClose(window);
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    pid = -1;
    EXPECT_TRUE(FindWindows("Exit").empty());
}

TEST_F(Program, LeftDragRotatesAndCtrlDragDoesNot)
{
    ScreenRect r = WindowRect(window);
    Picture start = Now();
    int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    Xdo("mousemove " + std::to_string(cx) + " " + std::to_string(cy));
    Xdo("keydown ctrl mousedown 1");
    Xdo("mousemove " + std::to_string(cx + 60) + " " + std::to_string(cy + 90));
    Xdo("mouseup 1 keyup ctrl");
    // Filled and back to outlines, by keys taken after the drag: the
    // outlines drawn then must not have turned.
    const int outlines = start.Count(NotSky);
    Type("ctrl+p");
    ASSERT_TRUE(Shows([&](const Picture &p) { return p.Count(NotSky) > 4 * outlines; })) << "fill not seen";
    Type("ctrl+p");
    ASSERT_TRUE(Shows([&](const Picture &p) { return p.Count(NotSky) < 2 * outlines; })) << "outlines not back";
    EXPECT_LT(Differing(Now(), start), 200) << "ctrl-drag rotated";

    Xdo("mousemove " + std::to_string(cx) + " " + std::to_string(cy));
    Xdo("mousedown 1");
    Xdo("mousemove " + std::to_string(cx + 60) + " " + std::to_string(cy + 90));
    Xdo("mouseup 1");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) > 1000; })) << "drag did not rotate";
}

// The colour dialog from the menu by its mnemonics, driven by the keyboard
// alone: Tab to the low colour, type red, Enter. The grid turns red.
TEST_F(Program, ColourDialogFromTheMenuRecoloursTheGrid)
{
    Type("alt+v");
    ASSERT_NE(OpenPopup(), 0u) << "no menu popup";
    Key("c");
    unsigned long dialog = WaitForWindow(colourTitle, 10);
    ASSERT_NE(dialog, 0u) << "colour dialog did not open";
    Focus(dialog);
    // Focus starts on OK; nine Tabs pass Cancel, 初期化 and six fields to low red.
    Key("Tab Tab Tab Tab Tab Tab Tab Tab Tab 1 Tab 0 Tab 0 Return");
    ASSERT_TRUE(WaitForNoWindow(colourTitle, 10)) << "dialog still open";
    auto red = [](const Rgb &p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    EXPECT_TRUE(Shows([&](const Picture &p) { return p.Count(red) > 300 && p.Count(Green) == 0; }))
        << "grid not redrawn in the new low colour";
}

TEST_F(Program, AboutBoxByItsAccelerator)
{
    Type("alt+slash");
    unsigned long about = WaitForWindow(aboutTitle, 10);
    ASSERT_NE(about, 0u);
    Focus(about);
    Key("Return");
    EXPECT_TRUE(WaitForNoWindow(aboutTitle, 10));
    Type("space");
    EXPECT_TRUE(Shows([](const Picture &p) { return p.Count(NotSky) > 600; })) << "no drawing after the About box";
}
