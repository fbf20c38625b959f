// Test entry for tests that need an X display and no window manager: each
// process gets the test desktop, a private Xvfb of its own. Listing the
// tests starts none.
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    UseTestDesktop();
    return RUN_ALL_TESTS();
}
