// The application shell: main window, its procedure, commands and the state
// that lives outside the scene record.
#ifndef SHELL_SHELL_H
#define SHELL_SHELL_H

#include "platform/winapi.h"

struct DragStart {
    double x, y;
    double rotX, rotY;
};

struct ShellState {
    HINSTANCE instance;
    HWND mainWindow;
    UINT_PTR timerId;
    int drawingEnabled; // a timer tick draws only while this is 1
    DragStart dragStart;
    char title[100];
    char className[100];
};

extern ShellState shell;

ATOM RegisterMainWindowClass(HINSTANCE instance);
int CreateMainWindow(HINSTANCE instance, int showCommand);
int RunMessageLoop(HACCEL accelerators);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND; returns 1 when the command was one of ours.
int HandleCommand(HWND window, WORD command);

// Left-button drag rotation from the press position, at 3 pixels a degree
// of the window's 96-dpi size.
void RotateFromDrag(HWND window, WPARAM keys, LPARAM position);
double WrapAngle(double degrees);

// Rendering context of the main window, for its whole life.
void CreateGlContext(HWND window);
void DestroyGlContext(HWND window);
void ReleaseMainDeviceContext(HWND window);
// GL calls are made only while the context exists: without one the program
// runs on, drawing nothing.
int HaveRenderingContext();

#endif
