// The application shell: main window, its procedure, commands and the state
// that lives outside the scene record.
#ifndef SHELL_SHELL_H
#define SHELL_SHELL_H

#include "platform/winapi.h"

// Where a left-button drag began.
struct DragStart {
    double x, y;       // the pointer, in device pixels
    double rotX, rotY; // the scene's rotation then, in degrees
};

// Everything the shell keeps between messages (the scene keeps the rest).
struct ShellState {
    HINSTANCE instance;     // the program's, from WinMain
    HWND mainWindow;        // null until WM_CREATE
    UINT_PTR timerId;       // the drawing timer, 0 while none is set
    int drawingEnabled;     // a timer tick draws only while this is 1
    DragStart dragStart;    // of the drag under way
    char title[100];        // the main window's title (a string resource)
    char className[100];    // its window class's name (a string resource)
    HDC deviceContext;      // the main window's, from WM_CREATE until it is destroyed
    HGLRC renderingContext; // made on WM_CREATE; null when none could be made
};

extern ShellState shell; // win_main.cpp

ATOM RegisterMainWindowClass(HINSTANCE instance);
int CreateMainWindow(HINSTANCE instance, int showCommand);
int RunMessageLoop(HACCEL accelerators);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND; returns 1 when the command was one of ours.
int HandleCommand(HWND window, WORD command);

// Left-button drag rotation from the press position, at 3 pixels a degree
// at 96 dpi: on a larger scale, as many more device pixels as the scale.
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
