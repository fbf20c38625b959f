// Test entry for tests that need an X display: each process gets a private
// Xvfb of its own, so that nothing else on a shared display can get in the
// way of its windows, and a bare ctest needs no DISPLAY. Listing the tests
// needs none.
#include "tests/private_display.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    bool listing = ::testing::GTEST_FLAG(list_tests);
    PrivateDisplay display;
    if (!listing && !StartPrivateDisplay(display)) {
        std::fprintf(stderr, "no private X server (Xvfb)\n");
        return 1;
    }
    int result = RUN_ALL_TESTS();
    StopPrivateDisplay(display);
    return result;
}
