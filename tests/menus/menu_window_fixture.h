// A real window of the platform layer with a menu bar, on the process's
// test desktop, for tests that drive its menu with xdotool and run the
// main loop as the program does.
#ifndef TESTS_MENU_WINDOW_FIXTURE_H
#define TESTS_MENU_WINDOW_FIXTURE_H

#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/support/test_desktop.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <unistd.h>

inline TestDesktop *const menuDesktop = UseTestDesktop();

class MenuWindowFixture : public ::testing::Test {
protected:
    HWND window = nullptr;
    std::string frame; // X window id, for xdotool

    static void SetUpTestSuite()
    {
        // A menu that never closes would hold the test inside FLTK's menu
        // loop: fail then, and take the X server down with the test.
        signal(SIGALRM, [](int) {
            if (menuDesktop->display.server > 0)
                kill(menuDesktop->display.server, SIGTERM);
            const char message[] = "stuck in a menu, giving up\n";
            if (write(2, message, sizeof message - 1) < 0) {
            }
            _exit(1);
        });
    }

    // Opens a `width` x `height` window of class `className` at the origin,
    // with `proc` and the menu `menuId`, and gives it the keyboard. Its
    // timer keeps GetMessage returning while a test waits.
    void OpenMenuWindow(WNDPROC proc, WORD menuId, const char *className, int width, int height)
    {
        alarm(60);
        HINSTANCE instance = GetModuleHandle(nullptr);
        WNDCLASSEX wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszMenuName = MAKEINTRESOURCE(menuId);
        wc.lpszClassName = className;
        RegisterClassEx(&wc);
        window = CreateWindowEx(0, className, className, WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                                instance, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        ASSERT_NE(GetMenu(window), nullptr);
        SetTimer(window, 1, 20, nullptr);
        PumpEvents(0.1);
        frame = std::to_string(FrameWindowId(window));
        ASSERT_NE(frame, "0");
    }

    void TearDown() override
    {
        alarm(0);
        if (window)
            DestroyWindow(window);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    // The main loop as the program runs it (through `accelerators` when
    // given), until `done` or a generous deadline that only guards against
    // a hang.
    bool RunLoopUntil(const std::function<bool()> &done, HACCEL accelerators = nullptr)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        MSG msg;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!GetMessage(&msg, nullptr, 0, 0))
                return false;
            if (!accelerators || !TranslateAccelerator(window, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        return true;
    }
};

#endif
