// Mouse rotation on desktops of several scales: the same hand movement,
// which is more device pixels on a larger scale, turns the terrain as far.
// Between cases the layer forgets the scale it read, as a program started
// anew would, so the cases also run in one process.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "shell/shell.h"
#include "terrain/scene.h"
#include "tests/test_desktop.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Desktop {
    int xftDpi;      // what the desktop sets
    UINT windowDpi;  // what the window is sized for: half steps of 96
    int pixels;      // device pixels of a 30-pixel drag at 96 dpi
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
    EXPECT_EQ(client.right, (int)(640 * d.windowDpi / 96)) << "not sized at that scale";
    struct {
        int dx, dy; // the hand's movement, in 96-dpi pixels
        double rotX, rotY;
    } drags[] = {
        {0, 30, 55, 0},   // down 30: rotX 10 degrees more
        {60, 0, 45, 20},  // right 60: rotY 20 more
        {-30, -12, 41, 350}, // up and left: rotY wraps
    };
    for (const auto &drag : drags) {
        scene.rotX = 45;
        scene.rotY = 0;
        const int pressX = 300, pressY = 200;
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pressX, pressY));
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON,
                    MAKELPARAM(pressX + drag.dx * d.pixels / 30, pressY + drag.dy * d.pixels / 30));
        EXPECT_NEAR(scene.rotX, drag.rotX, 1e-9) << drag.dx << ", " << drag.dy;
        EXPECT_NEAR(scene.rotY, drag.rotY, 1e-9) << drag.dx << ", " << drag.dy;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, DragAtDpi,
                         ::testing::Values(Desktop{96, 96, 30}, Desktop{120, 144, 45}, Desktop{144, 144, 45},
                                           Desktop{192, 192, 60}),
                         [](const ::testing::TestParamInfo<Desktop> &info) {
                             return std::to_string(info.param.xftDpi) + "dpi";
                         });
