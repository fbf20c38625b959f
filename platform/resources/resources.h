// The program's resource table (platform/resource.h) looked up by number,
// and what its handles stand for: icons as pictures, the cursor as FLTK's,
// the brush as a colour.
#ifndef PLATFORM_RESOURCES_RESOURCES_H
#define PLATFORM_RESOURCES_RESOURCES_H

#include "platform/resource.h"

class Fl_RGB_Image;

// Look-ups by identifier; null when absent. A name that is not an integer
// resource is never found: the program names every resource by number.
const StringResource *FindStringResource(UINT id);
const MenuResource *FindMenuResource(LPCSTR name);
const AcceleratorResource *FindAcceleratorResource(LPCSTR name);
const IconResource *FindIconResource(LPCSTR name);
const DialogResource *FindDialogResource(LPCSTR name);

// The picture of an icon from LoadIcon, for Fl_Window::icon(s); owned by the
// icon (never delete it). Null for a null handle.
Fl_RGB_Image *IconImage(HICON icon);
// The icon's picture at `size` x `size` pixels: its own picture of that size
// (icon resources may hold several), else its first one scaled. Owned by the
// icon as above.
Fl_RGB_Image *IconImageOfSize(HICON icon, int size);
// Every picture the icon's resource holds (square ones), in the table's
// order, at most `most`; returns how many. Owned by the icon as above.
int IconPictures(HICON icon, Fl_RGB_Image **images, int most);
// X11/X.h defines CursorShape as a number: an x11/ file that includes this
// after an X header has it undone here.
#ifdef CursorShape
#undef CursorShape
#endif
// The FLTK cursor shape (an Fl_Cursor value) of a cursor from LoadCursor.
int CursorShape(HCURSOR cursor);
// The FLTK colour (an Fl_Color value) of a brush from GetStockObject.
unsigned BrushColour(HBRUSH brush);
// Copies `text` into `buffer` as LoadString does: at most bufferMax - 1
// bytes, never part of a UTF-8 sequence, always terminated. Returns the
// bytes copied (0 for a null text or buffer, or bufferMax <= 0).
int CopyTruncatedText(const char *text, LPSTR buffer, int bufferMax);

#endif
