// Requests the X server refuses for reasons no vanished window explains:
// each kind is reported once on stderr, in one line, and the layer carries on.
#include "platform/testing/testing.h"
#include "tests/platform/platform_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(XErrors, EachKindIsReportedOnceInOneLineAndTheLayerCarriesOn)
{
    char path[] = "/tmp/kurenopi-x-errors-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    std::fflush(stderr);
    int saved = dup(2);
    dup2(file, 2);

    HWND window = OpenWindow(PlainClass());
    ASSERT_NE(window, nullptr);
    for (int round = 0; round < 3; ++round) {
        SendRefusedRequest(0);
        SendRefusedRequest(2); // expected: any window may be unmapped just before its focus
        SendRefusedRequest(1);
        SyncDisplay();
        PumpEvents(0.05);
        PumpEvents(0.05);
    }
    // Still at work: the window takes messages (a timer's) and goes.
    SetTimer(window, 7, 10, nullptr);
    bool ticked = PumpUntil([&] { return CountSeen(WM_TIMER, window) > 2; });
    DestroyWindow(window);

    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::vector<std::string> lines = Lines(path);
    unlink(path);

    EXPECT_TRUE(ticked);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("kurenopi: X error BadValue", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("kurenopi: X error BadPixmap", 0), 0u) << lines[1];
    EXPECT_NE(lines[0].find("X_CreatePixmap"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("X_FreePixmap"), std::string::npos) << lines[1];
}
