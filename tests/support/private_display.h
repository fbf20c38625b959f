// A private Xvfb server for one test process, so that tests running side by
// side never see each other's windows.
#ifndef TESTS_PRIVATE_DISPLAY_H
#define TESTS_PRIVATE_DISPLAY_H

#include <string>
#include <sys/types.h>

struct PrivateDisplay {
    pid_t server = -1;
    std::string name; // ":N"
};

// Starts Xvfb (1280x1024x24, or `screen`, WxHxD) on a free display and sets
// DISPLAY; false on failure.
bool StartPrivateDisplay(PrivateDisplay &display, const std::string &screen = "1280x1024x24");
void StopPrivateDisplay(PrivateDisplay &display);

#endif
