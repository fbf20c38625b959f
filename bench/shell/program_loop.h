// The program in this process, as it runs in its own: its main window made
// by its own code, and its own message loop (RunMessageLoop), which runs on
// a stack of its own beside the benchmark's. The benchmark lets the loop run
// until the main window has handled its next message (Step), then looks at
// what that did; every message the loop hands the window passes through a
// procedure in front of the program's, which clocks it.
#ifndef BENCH_SHELL_PROGRAM_LOOP_H
#define BENCH_SHELL_PROGRAM_LOOP_H

#include "platform/winapi.h"

#include <chrono>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A timer tick that drew: from the procedure's start to its end.
struct Frame {
    Clock::time_point start, end;
};

// What the loop has handed the main window since the start.
struct LoopLog {
    std::vector<Frame> frames;          // drawing ticks since the benchmark last cleared them
    unsigned long messages = 0, timerMessages = 0, keyUps = 0;
    Clock::time_point lastTaken, lastHandled; // the last message's handling began and ended
    int boxes = 0;                      // message boxes asked for (a refused subdivision asks for one)
};
extern LoopLog loopLog;
extern HWND mainWindow;

// Makes the main window as the program does and shows it; its message boxes
// open no window (nothing modal stops the loop) but are counted. 0 if the
// window could not be made.
int OpenProgram();
// Runs the program's loop until the main window has handled one message.
void Step();
// Until `n` more frames are drawn, or until `d` has passed; a loop that
// draws no frame in ten seconds makes the bench refuse.
void StepFrames(size_t n);
void StepFor(Clock::duration d);
// Destroys the window and lets the loop take its quit message and return.
void CloseProgram();

// The program's commands, as its menu sends them.
void Command(WORD id);
// A handled command shuts the drawing gate until the next message left to
// the default handling (the key's release, in use). No input follows a
// command sent from here, so the gate is opened as that release would.
void OpenGate();

// Display modes by bits: 1 filled, 2 lit, 4 fog, 8 normals.
std::string ModeName(int bits);
void SetMode(int bits);
// Reset, `levels` subdivisions (0: 3 x 3, 6: 129 x 129), then the mode.
void SetScene(int levels, int bits);
bool SceneIs(int levels, int bits);
int CurrentMode();
int Side();

#endif
