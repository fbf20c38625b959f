// Every process a test or a bench starts (its X server, a window manager,
// the program under test, xclip, a background xdotool loop, a helper whose
// output it reads): started by one function, and bound to end with the
// process that started it.
#ifndef TESTS_HELPER_PROCESS_H
#define TESTS_HELPER_PROCESS_H

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Where a started process's standard streams go.
struct ChildStreams {
    bool quiet = true;             // stdin, stdout and stderr on /dev/null; else this process's own
    int input = -1;                // stdin from this descriptor instead
    const char *output = nullptr;  // stdout and stderr into this file (made or emptied)
    const char *errors = nullptr;  // stderr alone into this existing file (emptied)
    int outputTo = -1;             // stdout into this descriptor instead (and stderr, with errorsToo)
    bool errorsToo = false;
};

// Forks a child that gets SIGTERM when this process ends, however that ends
// (so that nothing is left holding ctest's pipes or a display), sets its
// streams and runs `body`, then _exits with 127. Descriptors not marked
// close-on-exec stay open in it. The pid, or -1.
pid_t StartChild(const std::function<void()> &body, const ChildStreams &streams = {});
// StartChild running `argv[0]` (from PATH when it has no slash).
pid_t StartProgram(const std::vector<std::string> &argv, const ChildStreams &streams = {});

// Waits up to `seconds` for a started process to end; its exit status, or
// -1 on time-out (the process is then killed), or -2 if it died by a signal.
int WaitForExit(pid_t pid, double seconds);
// Whether a started process still runs. One that has ended is left for
// WaitForExit to reap, so that how it ended can still be told.
bool IsRunning(pid_t pid);
// How a started process stands, in words: "running", "exit status 1",
// "killed by signal 11 (Segmentation fault)", or that WaitForExit found it
// still running and killed it.
std::string ProcessState(pid_t pid);

// A program run to its end and what it printed.
struct ProgramRun {
    int status = -1;    // as WaitForExit gives it; -1 also when it could not be started
    std::string output; // its stdout (and stderr, with `withErrors`)
};
// Runs `argv` through StartProgram (each word goes to it as it is: no shell,
// so nothing to quote), stdin on /dev/null, stderr there too unless
// `withErrors` puts it into the output. One still running after `seconds`
// is killed: a helper waiting on a window that never comes fails the test
// instead of hanging it.
ProgramRun RunProgram(const std::vector<std::string> &argv, double seconds = 30, bool withErrors = false);

// A quiet program beside the one under test; with `output`, its stdout and
// stderr go to that file (openbox says why it gives up on stdout).
pid_t StartHelper(const std::vector<std::string> &argv, const char *output = nullptr);
// Asks it to end and reaps it; one that does not go within two seconds is
// killed. Sets `pid` to -1; nothing to do when it is not above 0.
void StopHelper(pid_t &pid);

#endif
