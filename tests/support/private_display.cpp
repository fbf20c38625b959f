#include "tests/support/private_display.h"

#include "tests/support/helper_process.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

bool StartPrivateDisplay(PrivateDisplay &display, const std::string &screen)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // The server keeps the writing end only. -noreset: by default the server
    // resets whenever its last client leaves, and a client still in its
    // connection set-up just then is hung up on (openbox or the program
    // started while a probe's short connection closes; a few in a hundred
    // on a loaded machine).
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_t pid = StartHelper({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                             "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (pid < 0 || number.empty()) {
        StopHelper(pid);
        return false;
    }
    display.server = pid;
    display.name = ":" + number;
    setenv("DISPLAY", display.name.c_str(), 1);
    return true;
}

void StopPrivateDisplay(PrivateDisplay &display)
{
    StopHelper(display.server);
}
