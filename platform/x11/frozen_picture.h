// The picture a client area showed when its menu opened, kept to be put
// back on exposes until the program draws its next frame: the program draws
// nothing while a menu is open, and X keeps no copy of what a popup covered.
#ifndef PLATFORM_X11_FROZEN_PICTURE_H
#define PLATFORM_X11_FROZEN_PICTURE_H

#include "platform/winapi.h"

// Copies what the client area of `window` shows now (the part on screen);
// replaces an earlier copy. 0 when there is nothing to copy.
int KeepFrozenPicture(HWND window);
// Puts the copy back on the client area, if there is one and the area still
// has its size (a resized area waits for its next frame instead).
void PutBackFrozenPicture(HWND window);
// Forgets the copy: a frame was drawn, or the client area goes away.
void DropFrozenPicture(HWND window);

#endif
