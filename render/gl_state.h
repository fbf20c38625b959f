// Fixed GL state that a reset restores, and the viewport, projection and
// light position that follow the window's size.
#ifndef RENDER_GL_STATE_H
#define RENDER_GL_STATE_H

#include "platform/winapi.h"

// Clear colour, shading, light 0 and fog parameters; needs a current context.
void ResetGlState();

// Viewport, perspective and eye-fixed light 0 for the window's client area.
void SetupProjection(HWND window);

#endif
