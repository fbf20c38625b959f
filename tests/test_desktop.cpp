/*
 * Brings up a private X server and then, where one is named, a window manager on it, and takes
 * them down in the reverse order.
 */
#include "tests/test_desktop.h"

#include "tests/x11_probe.h"

void TestDesktop::SetUp()
{
    ASSERT_TRUE(StartPrivateDisplay(display)) << "no private X server (Xvfb)";
    if (!managerName.empty()) {
        ASSERT_TRUE(StartWindowManager(manager, managerName)) << managerName << " did not start";
    }
}

void TestDesktop::TearDown()
{
    // The probe's connection goes before its server does.
    DisconnectProbe();
    StopWindowManager(manager);
    StopPrivateDisplay(display);
}

TestDesktop *UseTestDesktop(const std::string &manager)
{
    auto *desktop = new TestDesktop(manager);
    ::testing::AddGlobalTestEnvironment(desktop);
    // GoogleTest owns and deletes the registered environment, so callers must not.
    return desktop;
}
