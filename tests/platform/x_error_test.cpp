// Where the layer meets the X server's refusals and the process's faults:
// requests refused for reasons no vanished window explains, each kind
// reported once on stderr, in one line, while the layer carries on; the size
// the GL driver is given for a window that is gone; and the layer's fault
// handler, which hands each SIGSEGV, a sent one too, to the handler before it.
#include "platform/testing/testing.h"
#include "tests/platform/platform_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/mman.h>
#include <thread>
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

// The fault handler the program had before the layer's: the sanitizer's,
// which reports the fault and ends.
void Reported(int)
{
    const char line[] = "fault reported\n";
    ssize_t written = write(2, line, sizeof line - 1);
    (void)written;
    _exit(3);
}

// Several threads fault at once, as the GL driver's rasterizers do: each
// writes to a page it may not touch.
void FaultTogether()
{
    const int count = 16;
    void *page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        _exit(6);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&] {
            ready++;
            while (ready < count) {
            }
            *static_cast<volatile int *>(page) = 1;
        });
    for (std::thread &t : threads)
        t.join();
}

// In a death test's child: `Reported` as the handler before the layer's,
// the layer's installed with a window, then `segv`. Exit 5 if it returns.
[[noreturn]] void UnderTheLayer(void (*segv)())
{
    struct sigaction before = {};
    before.sa_handler = Reported;
    sigemptyset(&before.sa_mask);
    sigaction(SIGSEGV, &before, nullptr);
    if (!OpenWindow(PlainClass()))
        _exit(4);
    segv();
    _exit(5);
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

// Mesa's software path takes the sizes of a refused query as the window's:
// a drawing area another client destroyed is, to it, an empty window.
TEST(XErrors, TheGlDriverIsToldAGoneWindowIsEmpty)
{
    HWND window = OpenWindow(PlainClass());
    ASSERT_NE(window, nullptr);
    unsigned int width = 0, height = 0;
    EXPECT_EQ(GeometryOfAGoneWindow(0xdead, &width, &height), 0);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    DestroyWindow(window);
}

// With the display's server alive, the layer's fault handler hands each
// fault to the handler before it; a fault of a second thread, met while the
// first is in the layer's handler, must not meet the default action, which
// would end the program with no report.
TEST(XErrorsDeathTest, FaultsOfManyThreadsAtOnceReachTheHandlerBefore)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int round = 0; round < 5; ++round)
        EXPECT_EXIT(UnderTheLayer(FaultTogether), ::testing::ExitedWithCode(3), "fault reported");
}

// A SIGSEGV another process sends is no fault: it reaches the handler
// before at once, as it would without the layer.
TEST(XErrorsDeathTest, ASentSegvReachesTheHandlerBefore)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(UnderTheLayer([] { kill(getpid(), SIGSEGV); }), ::testing::ExitedWithCode(3), "fault reported");
}
