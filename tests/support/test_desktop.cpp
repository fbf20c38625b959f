/*
 * Brings up a private X server, then the scale in its resources, then the window manager, going on
 * only while nothing has failed. A part that fails leaves its reason in `failure`, which doubles
 * as the success flag.
 */
#include "tests/support/test_desktop.h"

#include "tests/support/x11_probe.h"

void TestDesktop::SetUp() { ASSERT_TRUE(Start()) << failure; }

bool TestDesktop::Start()
{
    failure.clear();
    if (!StartPrivateDisplay(display, options.screen))
        failure = "no private X server (Xvfb " + options.screen + ")";
    else if (options.dpi > 0 && !resources.SetDpi(options.dpi))
        failure = "the desktop's scale could not be set";
    else if (!options.manager.empty() && !StartWindowManager(manager, options.manager))
        failure = options.manager + " did not start";
    if (failure.empty())
        return true;
    // Stop runs after a partial start too, so it meets parts that never came up.
    Stop();
    return false;
}

void TestDesktop::Stop()
{
    // Every connection goes before its server does.
    DisconnectProbe();
    resources.Release();
    StopWindowManager(manager);
    StopPrivateDisplay(display);
}

TestDesktop *UseTestDesktop(const DesktopOptions &options)
{
    auto *desktop = new TestDesktop(options);
    ::testing::AddGlobalTestEnvironment(desktop);
    return desktop;
}

TestDesktop *UseTestDesktop(const std::string &manager)
{
    DesktopOptions options;
    options.manager = manager;
    return UseTestDesktop(options);
}
