// The program binary and the floor windows started as processes of their
// own, each with its window found on the screen.
#ifndef BENCH_SHELL_LAUNCHED_WINDOWS_H
#define BENCH_SHELL_LAUNCHED_WINDOWS_H

#include <sys/types.h>

#include <string>

extern const char *const mainTitle, *const gridTitle, *const minimalTitle;

// Started with the drawing area's size, and where the window goes, as
// arguments (the floors take them; the program ignores its command line).
// With `countsFile`, the wait counter counts into it.
pid_t LaunchSized(const char *path, int width, int height, int x = 0, int y = 0, const std::string &countsFile = "");

struct Launched {
    const char *path = "", *title = "";
    pid_t pid = -1;
    unsigned long frame = 0, drawing = 0; // its top-level window and the GL area in it
    int width = 0, height = 0;           // the GL area's
    std::string counts;                  // the wait counter's file
};

// Started, its window up and its GL area found; a process that ended or
// showed no window makes the bench refuse.
Launched Start(const char *path, const char *title, int width, int height, int x = 0, int y = 0);
// Refuses unless it still runs; `during` says what it was doing.
void CheckRunning(const Launched &l, const char *during);
// Stops it and waits until its window is gone.
void Stop(Launched &l);

#endif
