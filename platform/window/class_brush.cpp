// The class background brush: with no rendering context drawing on it, the
// client area shows the brush wherever nothing was drawn, as the default
// erase does on the original platform. The X server paints it, as the
// window's background, on every expose.
#include "platform/window/window.h"

#include "platform/gl/gl.h"
#include "platform/resources/resources.h"
#include "platform/x11/desktop.h"

#include <FL/Fl_Window.H>

void PaintClassBackground(HWND window)
{
    WindowRecord *rec = FindWindowRecord(window);
    if (!rec || !rec->client || !rec->client->shown())
        return;
    const ClassRecord *c = FindClass(rec->className.c_str());
    if (!c || !c->wc.hbrBackground || ContextDrawsOn(window)) {
        SetXBackground(rec->client, 0, 0); // what is drawn stays
        return;
    }
    SetXBackground(rec->client, 1, BrushColour(c->wc.hbrBackground));
}
