// A window manager on the test's private X server, for the tests that check
// what a managed window looks like to the desktop: openbox, mutter (GNOME's,
// which keeps minimised windows mapped), metacity (which lets the Motif
// hints take buttons away) or i3 (which tiles, and floats dialogs).
#ifndef TESTS_WINDOW_MANAGER_H
#define TESTS_WINDOW_MANAGER_H

#include <string>
#include <sys/types.h>

struct WindowManager {
    pid_t pid = -1;
    std::string name;   // the one that runs
    std::string config; // a configuration file written for it, if any
};

// Starts the window manager `name` ("openbox", "mutter", "metacity" or "i3") on
// $DISPLAY and waits until it answers requests; false, with what it said on
// stderr, if it is unknown, not installed or does not come up.
bool StartWindowManager(WindowManager &manager, const std::string &name = "openbox");
void StopWindowManager(WindowManager &manager);

// The running manager has told a new window of `d` the frame it would give
// it, within `seconds`: it has taken every event sent to it before.
bool AnswersFrameExtentsRequest(struct _XDisplay *d, double seconds);

#endif
