// The shell through its real window: commands, the drawing gate, check marks,
// mouse rotation and the failure paths at start-up.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/grid.h"
#include "terrain/scene.h"
#include "tests/support/test_desktop.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// One X server of its own for the whole process: the tests read pixels off
// the screen, where other tests' windows must not show.
const TestDesktop *const desktop = UseTestDesktop();

struct BoxCall {
    std::string text, caption;
    UINT type;
};
std::vector<BoxCall> boxes;
int nextAnswer = IDOK;

int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    boxes.push_back({text ? text : "", caption ? caption : "", type});
    return nextAnswer;
}

class Shell : public ::testing::Test {
protected:
    HWND window = nullptr;
    HACCEL accelerators = nullptr;

    void SetUp() override
    {
        boxes.clear();
        nextAnswer = IDOK;
        SetMessageBoxHook(RecordBox);
    }
    void Open()
    {
        HINSTANCE instance = GetModuleHandle(nullptr);
        RegisterMainWindowClass(instance);
        ASSERT_EQ(CreateMainWindow(instance, SW_SHOW), 1);
        window = shell.mainWindow;
        ASSERT_NE(window, nullptr);
        accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
        Pump(50);
    }
    void TearDown() override
    {
        if (window && IsWindow(window))
            DestroyWindow(window);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        SetMessageBoxHook(nullptr);
        SetTimerFailure(0);
        SetGlContextFailure(0);
    }
    // Runs the real loop body for a while; false once the quit message came.
    bool Pump(int milliseconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        MSG msg;
        while (std::chrono::steady_clock::now() < end) {
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT)
                    return false;
                if (!TranslateAccelerator(window, accelerators, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void Command(WORD id) { SendMessage(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    bool Checked(WORD id) { return GetMenuState(GetMenu(window), id, MF_BYCOMMAND) == MF_CHECKED; }
    // Sky-coloured pixels of the client area as the X server shows it.
    int SkyPixels()
    {
        SyncDisplay();
        Picture p = Grab(WindowRect(ClientWindowId(window)));
        return p.Count([](const Rgb &c) { return c.r == 128 && c.g == 128 && c.b == 255; });
    }
};

} // namespace

TEST_F(Shell, StartUpStateAndTimer)
{
    Open();
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(scene.level, 0);
    EXPECT_EQ(scene.sigma, 10.0);
    EXPECT_EQ(scene.smoothness, 2.0);
    EXPECT_EQ(scene.shininess, 64.0);
    EXPECT_EQ(scene.rotX, 45.0);
    EXPECT_EQ(shell.drawingEnabled, 1);
    EXPECT_NE(shell.timerId, 0u);
    EXPECT_STREQ(shell.title, "くれのぴ ver.1.0");
    EXPECT_STREQ(shell.className, "MainMenu");
    EXPECT_TRUE(boxes.empty());
    for (WORD id : {CMD_TOGGLE_POLYGONS, CMD_TOGGLE_LIGHTING, CMD_TOGGLE_NORMALS, CMD_TOGGLE_FOG})
        EXPECT_FALSE(Checked(id)) << id;
}

TEST_F(Shell, TogglesFlipFlagAndCheckMarkTogether)
{
    Open();
    struct {
        WORD id;
        int *flag;
    } toggles[] = {{CMD_TOGGLE_POLYGONS, &scene.fillPolygons},
                   {CMD_TOGGLE_LIGHTING, &scene.lightingOn},
                   {CMD_TOGGLE_NORMALS, &scene.showNormals},
                   {CMD_TOGGLE_FOG, &scene.fogOn}};
    for (const auto &t : toggles) {
        shell.drawingEnabled = 1;
        Command(t.id);
        EXPECT_EQ(*t.flag, 1) << t.id;
        EXPECT_TRUE(Checked(t.id)) << t.id;
        EXPECT_EQ(shell.drawingEnabled, 0) << t.id;
        Command(t.id);
        EXPECT_EQ(*t.flag, 0) << t.id;
        EXPECT_FALSE(Checked(t.id)) << t.id;
    }
}

TEST_F(Shell, DrawingGate)
{
    Open();
    SendMessage(window, WM_MENUSELECT, MAKEWPARAM(CMD_TOGGLE_FOG, MF_HILITE), (LPARAM)GetMenu(window));
    EXPECT_EQ(shell.drawingEnabled, 0);
    SendMessage(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), (LPARAM)GetMenu(window));
    EXPECT_EQ(shell.drawingEnabled, 1);
    SendMessage(window, WM_MENUSELECT, MAKEWPARAM(3, MF_POPUP | MF_HILITE), (LPARAM)GetMenu(window));
    EXPECT_EQ(shell.drawingEnabled, 0);
    SendMessage(window, WM_MENUSELECT, MAKEWPARAM(3, MF_POPUP | MF_HILITE), 0);
    EXPECT_EQ(shell.drawingEnabled, 1);

    // An unknown command leaves the gate as it was, whichever way it stood.
    shell.drawingEnabled = 0;
    Command(40000);
    EXPECT_EQ(shell.drawingEnabled, 0);
    shell.drawingEnabled = 1;
    Command(40000);
    EXPECT_EQ(shell.drawingEnabled, 1);

    // A handled command closes it, and the key release after it reopens it.
    Command(CMD_ZOOM_IN);
    EXPECT_EQ(shell.drawingEnabled, 0);
    SendMessage(window, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(shell.drawingEnabled, 1);
}

TEST_F(Shell, Zoom)
{
    Open();
    Command(CMD_ZOOM_IN);
    EXPECT_DOUBLE_EQ(scene.zoom, 1.2);
    for (int k = 0; k < 20; ++k)
        Command(CMD_ZOOM_OUT);
    EXPECT_NEAR(scene.zoom, 0.1, 1e-9);
    Command(CMD_ZOOM_IN);
    EXPECT_NEAR(scene.zoom, 0.3, 1e-9);
    Command(CMD_ZOOM_IN);
    EXPECT_NEAR(scene.zoom, 0.5, 1e-9);
}

TEST_F(Shell, SeventhSubdivisionIsRefusedWithItsMessage)
{
    Open();
    for (int k = 0; k < 6; ++k)
        Command(CMD_SUBDIVIDE);
    EXPECT_EQ(scene.vertexCount, 129 * 129);
    EXPECT_TRUE(boxes.empty());
    TerrainGrid grid = scene.grid;
    Command(CMD_SUBDIVIDE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "これ以上の分割は出来ません");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].type, (UINT)(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(scene.grid, grid);
    EXPECT_EQ(scene.vertexCount, 129 * 129);
}

TEST_F(Shell, ResetClearsTogglesAndCheckMarksButKeepsSettings)
{
    Open();
    Command(CMD_TOGGLE_FOG);
    Command(CMD_TOGGLE_NORMALS);
    Command(CMD_SUBDIVIDE);
    Command(CMD_SUBDIVIDE);
    Command(CMD_ZOOM_IN);
    scene.rotX = 100;
    scene.sigma = 42;
    Command(CMD_RESET);
    EXPECT_EQ(scene.fogOn, 0);
    EXPECT_EQ(scene.showNormals, 0);
    EXPECT_FALSE(Checked(CMD_TOGGLE_FOG));
    EXPECT_FALSE(Checked(CMD_TOGGLE_NORMALS));
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(scene.level, 0);
    EXPECT_EQ(scene.rotX, 45.0);
    EXPECT_EQ(scene.zoom, 1.0);
    EXPECT_EQ(scene.sigma, 42.0);
}

TEST_F(Shell, KeysReachCommandsThroughTheAccelerators)
{
    Open();
    MSG msg = {window, WM_KEYDOWN, VK_SPACE, 1, 0, {0, 0}};
    ASSERT_EQ(TranslateAccelerator(window, accelerators, &msg), 1);
    EXPECT_EQ(scene.vertexCount, 25);
    msg.wParam = VK_RETURN;
    ASSERT_EQ(TranslateAccelerator(window, accelerators, &msg), 1);
    EXPECT_EQ(scene.vertexCount, 9);
}

TEST_F(Shell, ExitAsksAndOnlyYesDestroys)
{
    Open();
    nextAnswer = IDNO;
    Command(CMD_EXIT);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "終了しますか？");
    EXPECT_EQ(boxes[0].caption, "Exit");
    EXPECT_EQ(boxes[0].type, (UINT)(MB_YESNO | MB_ICONWARNING));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(Pump(50));

    nextAnswer = IDYES;
    Command(CMD_EXIT);
    EXPECT_FALSE(IsWindow(window));
    MSG msg;
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 0); // the quit message
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(Shell, CloseBoxDestroysWithoutAsking)
{
    Open();
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(Pump(100));
}

TEST_F(Shell, DragRotatesFromThePressPositionAndWraps)
{
    Open();
    struct {
        double rotX, rotY;
        int pressX, pressY, moveX, moveY;
        WPARAM keys;
        double expectX, expectY;
    } drags[] = {
        {45, 0, 100, 100, 100, 130, MK_LBUTTON, 55, 0},       // down: rotX grows, 3 px a degree
        {45, 0, 100, 100, 160, 100, MK_LBUTTON, 45, 20},      // right: rotY grows
        {350, 10, 100, 100, 100, 160, MK_LBUTTON, 10, 10},    // 370 wraps to 10
        {45, 10, 200, 100, 110, 100, MK_LBUTTON, 45, 340},    // -20 wraps to 340
        {45, 0, 100, 100, 100, 130, MK_LBUTTON | MK_CONTROL, 45, 0},
        {45, 0, 100, 100, 100, 130, MK_LBUTTON | MK_SHIFT, 45, 0},
        {45, 0, 100, 100, 100, 130, MK_LBUTTON | MK_RBUTTON, 45, 0},
        {45, 0, 100, 100, 100, 130, 0, 45, 0},
    };
    for (const auto &d : drags) {
        scene.rotX = d.rotX;
        scene.rotY = d.rotY;
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(d.pressX, d.pressY));
        SendMessage(window, WM_MOUSEMOVE, d.keys, MAKELPARAM(d.moveX + 5, d.moveY + 7));
        SendMessage(window, WM_MOUSEMOVE, d.keys, MAKELPARAM(d.moveX, d.moveY)); // from the press, not the last move
        EXPECT_NEAR(scene.rotX, d.expectX, 1e-9) << d.rotX << " " << d.keys;
        EXPECT_NEAR(scene.rotY, d.expectY, 1e-9) << d.rotY << " " << d.keys;
    }
}

TEST_F(Shell, TimerDrawsTheSkyWhileTheGateIsOpen)
{
    Open();
    RECT client;
    GetClientRect(window, &client);
    int area = (client.right - client.left) * (client.bottom - client.top);
    EXPECT_TRUE(WaitUntil(5, [&] { Pump(20); return SkyPixels() > area / 2; }));
}

// Frames counted as they are swapped: a tick while a menu item is
// highlighted draws none, the close message lets the next tick draw again.
TEST_F(Shell, ATickWhileTheGateIsShutDrawsNothing)
{
    Open();
    HMENU view = GetSubMenu(GetMenu(window), 2);
    struct {
        const char *what;
        WPARAM wParam;
        LPARAM lParam;
        int draws;
    } steps[] = {
        {"item highlighted", MAKEWPARAM(CMD_ZOOM_IN, MF_HILITE), (LPARAM)view, 0},
        {"title highlighted", MAKEWPARAM(2, MF_HILITE | MF_POPUP), (LPARAM)GetMenu(window), 0},
        {"menu closed", MAKEWPARAM(0, 0xFFFF), 0, 1},
    };
    for (const auto &step : steps) {
        SendMessage(window, WM_MENUSELECT, step.wParam, step.lParam);
        unsigned long frames = FramesShown(), ticks = TimerTicks();
        // The timer's own ticks, and nothing else that would open the gate:
        // a few of them, and where they draw a few frames, however long a
        // loaded machine takes for them.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        MSG msg;
        while (std::chrono::steady_clock::now() < end &&
               (TimerTicks() <= ticks + 3 || (step.draws && FramesShown() <= frames + 3))) {
            while (PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE))
                DispatchMessage(&msg);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        SendMessage(window, WM_TIMER, shell.timerId, 0);
        EXPECT_GT(TimerTicks(), ticks + 3) << step.what << ": the timer did not tick";
        if (step.draws)
            EXPECT_GT(FramesShown(), frames + 3) << step.what;
        else
            EXPECT_EQ(FramesShown(), frames) << step.what << ": a tick drew while the gate was shut";
    }
}

TEST_F(Shell, NoTimerWarnsAndNeverDraws)
{
    SetTimerFailure(1);
    Open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "タイマの作成に失敗しました");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].type, (UINT)(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(shell.timerId, 0u);
    ASSERT_TRUE(Pump(300));
    EXPECT_EQ(SkyPixels(), 0) << "a frame was drawn";
    // The same window does draw once a tick comes: the check above can fail.
    SendMessage(window, WM_TIMER, 0, 0);
    EXPECT_TRUE(WaitUntil(5, [&] { Pump(20); return SkyPixels() > 0; }));
}

TEST_F(Shell, NoRenderingContextWarnsAndCarriesOn)
{
    SetGlContextFailure(1);
    Open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "OpenGL の描画コンテキストを作成できませんでした");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_TRUE(IsWindow(window));
    ASSERT_TRUE(Pump(200)); // ticks arrive and nothing crashes
    Command(CMD_SUBDIVIDE);
    Command(CMD_TOGGLE_LIGHTING);
    Command(CMD_RESET);
    SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    ASSERT_TRUE(Pump(100));
    EXPECT_EQ(scene.vertexCount, 9);
}

// The real box this time, shown while the main window is made and before
// it is shown: it is the main window's own (transient for it, as the
// window is once shown) and centred where the window shows. A thread of
// the test, on a connection of its own, sees it and answers it by key
// while the box holds CreateMainWindow.
TEST_F(Shell, TheGlFailureBoxIsTheMainWindowsOwnAndOverIt)
{
    struct Seen {
        unsigned long box = 0, owner = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool focused = false;
    } seen;
    std::thread user([&seen] {
        Display *d = XOpenDisplay(nullptr);
        if (!d)
            return;
        Window root = DefaultRootWindow(d);
        WaitUntil(30, [&] {
            Window r, p, *children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(d, root, &r, &p, &children, &n))
                return false;
            for (unsigned int i = 0; i < n && !seen.box; i++) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                    NetWmName(d, children[i]) == "Error")
                    seen.box = children[i];
            }
            if (children)
                XFree(children);
            return seen.box != 0;
        });
        if (seen.box) {
            Window owner = 0, child;
            if (XGetTransientForHint(d, seen.box, &owner))
                seen.owner = owner;
            XWindowAttributes a;
            XGetWindowAttributes(d, seen.box, &a);
            XTranslateCoordinates(d, seen.box, root, 0, 0, &seen.x, &seen.y, &child);
            seen.width = a.width;
            seen.height = a.height;
            seen.focused = WaitUntil(10, [&] {
                Window focus = None;
                int revert;
                XGetInputFocus(d, &focus, &revert);
                return focus == seen.box;
            });
            // Typed where the keyboard is; without it, closed so that the test goes on.
            if (seen.focused)
                Key("Return");
            else
                SendCloseRequest(d, seen.box);
            XFlush(d);
        }
        XCloseDisplay(d);
    });
    SetMessageBoxHook(nullptr);
    SetGlContextFailure(1);
    Open();
    user.join();
    ASSERT_NE(seen.box, 0u) << "no box";
    EXPECT_TRUE(seen.focused) << "the box had not the keyboard";
    EXPECT_TRUE(IsWindow(window));
    unsigned long frame = FrameWindowId(window);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(seen.owner, frame) << "not transient for the main window";
    SyncDisplay();
    ScreenRect m = WindowRect(frame);
    EXPECT_NEAR(seen.x + seen.width / 2, m.x + m.width / 2, 2) << "not centred on the main window";
    EXPECT_NEAR(seen.y + seen.height / 2, m.y + m.height / 2, 2);
}

TEST_F(Shell, OutOfMemoryRefusesTheSubdivisionAndKeepsDrawingTheOldTerrain)
{
    Open();
    Command(CMD_SUBDIVIDE);
    Command(CMD_SUBDIVIDE);
    TerrainGrid grid = scene.grid;
    long rows = LiveGridRows();
    SetGridRowBudget(10); // the 17 x 17 grid needs 17 rows
    Command(CMD_SUBDIVIDE);
    SetGridRowBudget(-1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "これ以上の分割は出来ません");
    EXPECT_EQ(scene.grid, grid);
    EXPECT_EQ(scene.vertexCount, 81);
    EXPECT_EQ(LiveGridRows(), rows);

    // The old terrain is still drawn: not all sky, and not nothing.
    SendMessage(window, WM_KEYUP, VK_SPACE, 0); // the key release reopens the gate
    RECT client;
    GetClientRect(window, &client);
    int area = (client.right - client.left) * (client.bottom - client.top);
    EXPECT_TRUE(WaitUntil(5, [&] {
        Pump(20);
        int sky = SkyPixels();
        return sky > area / 3 && sky < area - 500;
    }));
    Command(CMD_SUBDIVIDE); // memory is back: it goes through
    EXPECT_EQ(scene.vertexCount, 17 * 17);
}
