// The desktop a display test runs on: an X server of its own (so that
// nothing else on a shared display gets in the way of its windows, and a
// bare ctest needs no DISPLAY) and, where the test names one, a window
// manager on it. One per test process, set up before its first test and
// taken down after its last.
#ifndef TESTS_TEST_DESKTOP_H
#define TESTS_TEST_DESKTOP_H

#include "tests/private_display.h"
#include "tests/window_manager.h"

#include <gtest/gtest.h>

#include <string>

class TestDesktop : public ::testing::Environment {
public:
    // `manager`: "openbox", "mutter" or "metacity"; empty for none.
    explicit TestDesktop(const std::string &manager = "") : managerName(manager) {}
    void SetUp() override;
    void TearDown() override;

    PrivateDisplay display; // DISPLAY names it once set up
    WindowManager manager;  // not running where none was named

private:
    std::string managerName;
};

// Registers the process's desktop (call once, at namespace scope or in main).
TestDesktop *UseTestDesktop(const std::string &manager = "");

#endif
