// A window manager (openbox) on the test's private X server, for the tests
// that check what a managed window looks like to the desktop.
#ifndef TESTS_WINDOW_MANAGER_H
#define TESTS_WINDOW_MANAGER_H

#include <sys/types.h>

struct WindowManager {
    pid_t pid = -1;
};

// Starts openbox on $DISPLAY and waits until it answers requests; false,
// with what it said on stderr, if it is not installed or does not come up.
bool StartWindowManager(WindowManager &manager);
void StopWindowManager(WindowManager &manager);

#endif
