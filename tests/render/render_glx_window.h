// A hidden double-buffered RGB window with a depth buffer and a current GLX
// context, for drawing with the real GL implementation (llvmpipe on Xvfb).
#ifndef TESTS_RENDER_GLX_WINDOW_H
#define TESTS_RENDER_GLX_WINDOW_H

// Opens the window on $DISPLAY and makes its context current; 0 on failure.
int OpenGlxWindow(int width, int height);
// Destroys the window and context; the X connection stays for the process.
void CloseGlxWindow();
void SwapGlxWindow();

#endif
