// The desktop a display test runs on: an X server of its own (so that
// nothing else on a shared display gets in the way of its windows, and a
// bare ctest needs no DISPLAY) and, where the test asks, a window manager,
// a screen of some size and a desktop scale on it.
//
// Most test programs have one per process, set up before their first test
// and taken down after their last (UseTestDesktop). A fixture that needs a
// fresh desktop for each test, or two in one test (one program measured at
// two scales), starts and stops one of its own. Stop may come while a
// program still runs on it: the server going away is a case tested too.
//
// The scale is read once per process by the window layer, so a test of
// the layer at several scales runs one case per process (ctest does).
#ifndef TESTS_TEST_DESKTOP_H
#define TESTS_TEST_DESKTOP_H

#include "tests/support/desktop_dpi.h"
#include "tests/support/private_display.h"
#include "tests/support/window_manager.h"

#include <gtest/gtest.h>

#include <string>

struct DesktopOptions {
    std::string manager;                 // "openbox", "mutter", "metacity" or "i3"; empty for none
    std::string screen = "1280x1024x24"; // Xvfb's WxHxD
    int dpi = 0;                         // Xft.dpi in the X resources; 0 leaves them unset
};

class TestDesktop : public ::testing::Environment {
public:
    explicit TestDesktop(const DesktopOptions &options = {}) : options(options) {}
    explicit TestDesktop(const std::string &manager) { options.manager = manager; }
    void SetUp() override;
    void TearDown() override { Stop(); }

    // False, saying why in `failure`, when a part did not come up (the
    // parts that did are stopped again).
    bool Start();
    // Everything goes, the probe's connection first; nothing to do when down.
    void Stop();
    bool Up() const { return display.server > 0; }

    DesktopOptions options;
    PrivateDisplay display; // DISPLAY names it once started
    WindowManager manager;  // not running where none was named
    DesktopResources resources;
    std::string failure;
};

// Registers the process's desktop (call once, at namespace scope or in main).
TestDesktop *UseTestDesktop(const DesktopOptions &options = {});
TestDesktop *UseTestDesktop(const std::string &manager);

#endif
