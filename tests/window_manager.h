// A window manager on the test's private X server, for the tests that check
// what a managed window looks like to the desktop: openbox, mutter (GNOME's,
// which keeps minimised windows mapped) or metacity (which lets the Motif
// hints take buttons away).
#ifndef TESTS_WINDOW_MANAGER_H
#define TESTS_WINDOW_MANAGER_H

#include <string>
#include <sys/types.h>

struct WindowManager {
    pid_t pid = -1;
    std::string name; // the one that runs
};

// Starts the window manager `name` ("openbox", "mutter" or "metacity") on
// $DISPLAY and waits until it answers requests; false, with what it said on
// stderr, if it is unknown, not installed or does not come up.
bool StartWindowManager(WindowManager &manager, const std::string &name = "openbox");
void StopWindowManager(WindowManager &manager);

#endif
