// The main window on desktops of several scales: as large to the eye, the
// same hand movement (more device pixels on a larger scale) turning the
// terrain as far, and a change of scale followed.
// Between cases the layer forgets the scale it read, as a program started
// anew would, so the cases also run in one process.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "shell/shell.h"
#include "terrain/scene.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Desktop {
    int xftDpi;     // what the desktop sets
    UINT windowDpi; // what the program is told: the desktop's, never below 96
};

void PrintTo(const Desktop &d, std::ostream *os) { *os << d.xftDpi << " dpi"; }

class DragAtDpi : public ::testing::TestWithParam<Desktop> {
protected:
    HWND window = nullptr;
    void SetUp() override
    {
        // The process's one desktop, set to the case's scale.
        static TestDesktop desktop;
        if (!desktop.Up()) {
            ASSERT_TRUE(desktop.Start()) << desktop.failure;
        }
        ASSERT_TRUE(desktop.resources.SetDpi(GetParam().xftDpi));
        ForgetDesktopScale();
        HINSTANCE instance = GetModuleHandle(nullptr);
        RegisterMainWindowClass(instance);
        ASSERT_EQ(CreateMainWindow(instance, SW_SHOW), 1);
        window = shell.mainWindow;
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        if (window && IsWindow(window))
            DestroyWindow(window);
    }
};

} // namespace

TEST_P(DragAtDpi, TheSameHandMovementTurnsAsFar)
{
    const Desktop &d = GetParam();
    ASSERT_EQ(GetDpiForWindow(window), d.windowDpi);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    // No window manager: no frame, so the outer size is the client's width
    // and its height with the menu bar.
    RECT outer;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.right - outer.left, (int)(640 * d.windowDpi / 96)) << "not sized at that scale";
    EXPECT_EQ(outer.bottom - outer.top, (int)(480 * d.windowDpi / 96));
    EXPECT_EQ(client.right, outer.right - outer.left);
    // Movements in 96-dpi pixels of four, whole device pixels at every case.
    struct {
        int dx, dy;
        double rotX, rotY;
    } drags[] = {
        {0, 24, 53, 0},      // down 24: rotX 8 degrees more
        {48, 0, 45, 16},     // right 48: rotY 16 more
        {-24, -12, 41, 352}, // up and left: rotY wraps
    };
    for (const auto &drag : drags) {
        scene.rotX = 45;
        scene.rotY = 0;
        const int pressX = 300, pressY = 200;
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pressX, pressY));
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON,
                    MAKELPARAM(pressX + drag.dx * (int)d.windowDpi / 96, pressY + drag.dy * (int)d.windowDpi / 96));
        EXPECT_NEAR(scene.rotX, drag.rotX, 1e-9) << drag.dx << ", " << drag.dy;
        EXPECT_NEAR(scene.rotY, drag.rotY, 1e-9) << drag.dx << ", " << drag.dy;
    }

    // Moved to a screen of twice the scale, the window takes the rectangle
    // the system suggests.
    const UINT doubled = 2 * d.windowDpi;
    RECT suggested = {40, 30, 40 + 2 * (outer.right - outer.left), 30 + 2 * (outer.bottom - outer.top)};
    EXPECT_EQ(SendMessage(window, WM_DPICHANGED, MAKEWPARAM(doubled, doubled), reinterpret_cast<LPARAM>(&suggested)),
              0);
    RECT now;
    ASSERT_TRUE(GetWindowRect(window, &now));
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DragAtDpi,
                         ::testing::Values(Desktop{72, 96}, Desktop{96, 96}, Desktop{120, 120}, Desktop{144, 144},
                                           Desktop{168, 168}, Desktop{192, 192}),
                         [](const ::testing::TestParamInfo<Desktop> &info) {
                             return std::to_string(info.param.xftDpi) + "dpi";
                         });
