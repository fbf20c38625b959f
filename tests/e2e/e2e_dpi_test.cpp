// The built program on desktops of 120, 144 and 192 dpi (Xft.dpi in the X
// resources, no window manager): everything it shows grows with the
// desktop's scale, measured against the same program at 96 dpi, and the
// picture is drawn at the window's full resolution.
#include "tests/support/program_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The windows the menus open, and the keys that open and close them.
struct Opened {
    const char *title;
    const char *menu, *item, *close;
};
const Opened opened[] = {
    {heightsTitle, "alt+s", "h", "Escape"},   {divisionTitle, "alt+s", "s", "Escape"},
    {materialTitle, "alt+s", "o", "Escape"},  {colourTitle, "alt+v", "c", "Escape"},
    {aboutTitle, "alt+h", "a", "Return"},
};

bool Dark(const Rgb &p) { return p.r < 90 && p.g < 90 && p.b < 90; }

// Rows from the first to the last holding a dark pixel: the text's height.
int DarkRows(const Picture &p)
{
    int first = -1, last = -1;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (Dark(p.At(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

struct Span {
    int left = 0, top = 0, right = -1, bottom = -1;
};
Span SpanOf(const Picture &p, bool (*pred)(const Rgb &))
{
    Span s{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (pred(p.At(x, y))) {
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
    return s;
}

// What the program shows on one desktop.
struct Shown {
    ScreenRect outer{}, client{};
    int menuText = 0;               // height of the bar's text
    std::vector<ScreenRect> opened; // in the order of `opened`
    ScreenRect exitBox{};
    int gridPixels = 0; // green pixels of the starting grid
    Span grid;          // where they lie in the client area
    Span terrain;       // where the (random) terrain lies after subdividing
};

class DpiProgram : public ::testing::TestWithParam<int> {
protected:
    // Starts the program on a desktop of `dpi` and records what it shows.
    void Measure(int dpi, Shown *out)
    {
        // Two desktops in one test: the same program measured at 96 dpi too.
        DesktopOptions options;
        options.dpi = dpi;
        TestDesktop desktop(options);
        bool up = desktop.Start();
        pid_t pid = up ? LaunchProgram(KURENOPI_BINARY) : -1;
        unsigned long window = pid > 0 ? WaitForWindow(mainTitle, 20) : 0;
        Run(window, out);
        if (pid > 0 && IsRunning(pid))
            WaitForExit(pid, 0);
        desktop.Stop();
        ASSERT_TRUE(up) << desktop.failure;
        ASSERT_NE(window, 0u) << "main window did not appear at " << dpi << " dpi";
    }

    void Run(unsigned long window, Shown *out)
    {
        if (!window)
            return;
        Focus(window);
        ASSERT_TRUE(WaitUntil(10, [&] { return Grab(ClientRect(window)).Count(Green) > 300; })) << "no grid";
        out->outer = WindowRect(window);
        out->client = ClientRect(window);
        Picture grid = Grab(out->client);
        out->gridPixels = grid.Count(Green);
        out->grid = SpanOf(grid, Green);
        // The bar is drawn apart from the GL area and can come a moment later.
        const ScreenRect bar = {out->outer.x, out->outer.y, out->outer.width, out->client.y - out->outer.y};
        WaitUntil(10, [&] { return (out->menuText = DarkRows(Grab(bar))) > 0; });
        for (const Opened &o : opened) {
            SCOPED_TRACE(o.title);
            Focus(window);
            ASSERT_TRUE(Key(o.menu));
            ASSERT_TRUE(WaitUntil(10, [&] { return MenuPopups(out->client.y).size() == 1; })) << "no menu";
            ASSERT_TRUE(Key(o.item));
            unsigned long w = WaitForWindow(o.title, 10);
            ASSERT_NE(w, 0u) << "did not open";
            out->opened.push_back(WindowRect(w));
            Focus(w);
            Key(o.close);
            ASSERT_TRUE(WaitForNoWindow(o.title, 10)) << "did not close";
        }
        Focus(window);
        ASSERT_TRUE(Key("Escape"));
        unsigned long box = WaitForWindow(exitTitle, 10);
        ASSERT_NE(box, 0u) << "no exit box";
        out->exitBox = WindowRect(box);
        Focus(box);
        Key("n");
        ASSERT_TRUE(WaitForNoWindow(exitTitle, 10));
        // Subdivided and filled, the mountain covers a good part of the
        // window, which the outlined 3 x 3 start never does (its lines are
        // a few thousand pixels).
        Focus(window);
        ASSERT_TRUE(Key("space space space space space ctrl+p"));
        Picture filled;
        ASSERT_TRUE(WaitUntil(10, [&] {
            filled = Grab(ClientRect(window));
            return filled.Count(NotSky) > filled.width * filled.height / 5;
        })) << "no filled mountain drawn";
        out->terrain = SpanOf(filled, NotSky);
    }
};

// A length at 96 dpi, grown by `s`, within `slack` pixels.
void ExpectScaled(const char *what, int at96, double s, int now, int slack = 2)
{
    EXPECT_NEAR(now, at96 * s, slack) << what << ": " << at96 << " at 96 dpi";
}

TEST_P(DpiProgram, EverythingGrowsWithTheDesktopScale)
{
    const int dpi = GetParam();
    const double s = dpi / 96.0;
    Shown base, now;
    ASSERT_NO_FATAL_FAILURE(Measure(96, &base));
    ASSERT_NO_FATAL_FAILURE(Measure(dpi, &now));

    // The window's outer size is the program's 640 x 480 on this desktop.
    EXPECT_EQ(base.outer.width, 640);
    EXPECT_EQ(base.outer.height, 480);
    EXPECT_EQ(now.outer.width, (int)std::lround(640 * s));
    EXPECT_EQ(now.outer.height, (int)std::lround(480 * s));
    EXPECT_EQ(now.client.y - now.outer.y, (int)std::lround((base.client.y - base.outer.y) * s)) << "menu bar";
    ASSERT_GT(base.menuText, 8) << "no text in the bar";
    ExpectScaled("menu text height", base.menuText, s, now.menuText);

    ASSERT_EQ(now.opened.size(), base.opened.size());
    for (size_t i = 0; i < now.opened.size(); i++) {
        SCOPED_TRACE(opened[i].title);
        ExpectScaled("width", base.opened[i].width, s, now.opened[i].width);
        ExpectScaled("height", base.opened[i].height, s, now.opened[i].height);
    }
    // The box is as wide as its text, whose glyphs at a font size between
    // whole scales grow by whole pixels each: a few pixels in a hundred.
    ExpectScaled("message box width", base.exitBox.width, s, now.exitBox.width, 2 + base.exitBox.width * s / 40);
    ExpectScaled("message box height", base.exitBox.height, s, now.exitBox.height);

    // The picture is drawn for the client area's device pixels: the grid's
    // lines stay one pixel wide (an enlarged picture would have s^2 times
    // the green) and the grid and mountain lie where they lay, times s.
    EXPECT_NEAR(now.gridPixels, base.gridPixels * s, base.gridPixels * s * 0.25) << base.gridPixels << " at 96 dpi";
    ExpectScaled("grid left", base.grid.left, s, now.grid.left, 3);
    ExpectScaled("grid right", base.grid.right, s, now.grid.right, 3);
    ExpectScaled("grid top", base.grid.top, s, now.grid.top, 3);
    ExpectScaled("grid bottom", base.grid.bottom, s, now.grid.bottom, 3);
    // Each run's mountain is its own: it reaches across this window, as it
    // does across the 96-dpi one.
    EXPECT_GT(now.terrain.right - now.terrain.left, now.client.width / 2) << "the mountain is small";
    EXPECT_GT(now.terrain.bottom - now.terrain.top, now.client.height / 3) << "the mountain is low";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DpiProgram, ::testing::Values(120, 144, 192),
                         [](const ::testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "dpi"; });

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom); empty if none.
std::vector<long> FrameExtents(unsigned long window)
{
    std::vector<long> v;
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return v;
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 4)
        v.assign(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + 4);
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return v;
}

// Under openbox the outer size, its frame included, is the program's
// 640 x 480 on this desktop, the drawing area is the rest, and the frame
// starts at the origin, where the program puts it, also on a screen smaller
// than the window: its title bar is on the screen.
struct OpenboxDesktop {
    int dpi;
    const char *screen; // Xvfb's WxHxD
};

void PrintTo(const OpenboxDesktop &d, std::ostream *os) { *os << d.dpi << " dpi on " << d.screen; }

class DpiUnderOpenbox : public ::testing::TestWithParam<OpenboxDesktop> {};

// The part of `r` on the screen: the root window gives no pixels beyond it.
ScreenRect OnScreen(ScreenRect r)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return r;
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    XCloseDisplay(d);
    if (r.x < 0) {
        r.width += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        r.height += r.y;
        r.y = 0;
    }
    r.width = std::max(0, std::min(r.width, w - r.x));
    r.height = std::max(0, std::min(r.height, h - r.y));
    return r;
}

TEST_P(DpiUnderOpenbox, OuterSizeIncludesTheFrameAtTheOrigin)
{
    const double s = GetParam().dpi / 96.0;
    TestDesktop desktop(DesktopOptions{"openbox", GetParam().screen, GetParam().dpi});
    ASSERT_TRUE(desktop.Start()) << desktop.failure;
    pid_t pid = -1;
    [&] {
        pid = LaunchProgram(KURENOPI_BINARY);
        unsigned long window = WaitForWindow(mainTitle, 20);
        ASSERT_NE(window, 0u) << "main window did not appear";
        ASSERT_TRUE(WaitUntil(10, [&] { return Grab(OnScreen(ClientRect(window))).Count(Green) > 300; }))
            << "no grid";
        std::vector<long> frame;
        ScreenRect inner{};
        // The frame is final once the window has the size it leaves.
        bool settled = WaitUntil(5, [&] {
            frame = FrameExtents(window);
            inner = WindowRect(window);
            return frame.size() == 4 && inner.width + frame[0] + frame[1] == (int)std::lround(640 * s);
        });
        ASSERT_EQ(frame.size(), 4u) << "no frame extents";
        EXPECT_TRUE(settled);
        EXPECT_GT(frame[2], 0) << "openbox gives the window a caption";
        EXPECT_EQ(inner.width + frame[0] + frame[1], (int)std::lround(640 * s));
        EXPECT_EQ(inner.height + frame[2] + frame[3], (int)std::lround(480 * s));
        EXPECT_EQ(inner.x - frame[0], 0) << "frame's left edge";
        EXPECT_EQ(inner.y - frame[2], 0) << "frame's top edge: the title bar";
        ScreenRect client = ClientRect(window);
        EXPECT_EQ(client.width, inner.width);
        EXPECT_EQ(client.y - inner.y, (int)std::lround(25 * s)) << "menu bar";
        EXPECT_EQ(client.y + client.height, inner.y + inner.height);
    }();
    if (pid > 0 && IsRunning(pid))
        WaitForExit(pid, 0);
    desktop.Stop();
}

INSTANTIATE_TEST_SUITE_P(Desktops, DpiUnderOpenbox,
                         ::testing::Values(OpenboxDesktop{96, "1280x1024x24"}, OpenboxDesktop{192, "1280x1024x24"},
                                           OpenboxDesktop{192, "1024x768x24"}, OpenboxDesktop{96, "600x400x24"}),
                         [](const ::testing::TestParamInfo<OpenboxDesktop> &info) {
                             std::string screen = info.param.screen;
                             return std::to_string(info.param.dpi) + "dpi_on_" + screen.substr(0, screen.find('x', 5));
                         });

} // namespace
