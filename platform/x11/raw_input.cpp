// X events read before FLTK makes its own of them: every pointer motion as
// a move of its own, keys no keyboard can send dropped, and the keycode of
// the key event being handled.
#include "platform/x11/x11_internal.h"

#include "platform/messages/messages.h"
#include "platform/window/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/XKBlib.h>

// FLTK folds all the motion it reads in one go into a single move sent
// afterwards, with the state of the last event read: a press, a move and a
// release read together would lose the drag. Each motion event becomes its
// own WM_MOUSEMOVE here instead, in order with the button messages.
int HandleRawMotion(void *event, void *)
{
    const XEvent *e = static_cast<const XEvent *>(event);
    if (e->type != MotionNotify)
        return 0;
    // FLTK's subwindows leave pointer events to their top-level window.
    Fl_Window *native = fl_find(e->xmotion.window);
    WindowRecord *r = FindRecordOfNative(native);
    if (!r || !r->client || !r->client->shown())
        return 0;
    int x = e->xmotion.x, y = e->xmotion.y;
    if (native == r->native) {
        x -= r->client->x();
        y -= r->client->y();
    } else if (native != r->client) {
        return 0;
    }
    if (x < 0 || y < 0 || x >= r->client->w() || y >= r->client->h())
        return 0; // outside the client area, perhaps dragged out under the implicit grab
    unsigned state = e->xmotion.state;
    WPARAM keys = ((state & ShiftMask) ? MK_SHIFT : 0) | ((state & ControlMask) ? MK_CONTROL : 0) |
                  ((state & Button1Mask) ? MK_LBUTTON : 0) | ((state & Button2Mask) ? MK_MBUTTON : 0) |
                  ((state & Button3Mask) ? MK_RBUTTON : 0);
    UINT held = ((state & ShiftMask) ? FSHIFT : 0) | ((state & ControlMask) ? FCONTROL : 0) |
                ((state & Mod1Mask) ? FALT : 0);
    PostInputMessage(r->handle, WM_SETCURSOR, (WPARAM)r->handle, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), 0, held);
    PostInputMessage(r->handle, WM_MOUSEMOVE, keys, MAKELPARAM(x, y), 0, held);
    return 0; // FLTK still tracks the pointer for itself
}

// A key event with a keycode outside the display's range (0 among them)
// comes from a client's XSendEvent, never from a keyboard; the input
// method reads past its tables on one. It goes no further than here.
int DropImpossibleKeys(void *event, void *)
{
    const XEvent *e = static_cast<const XEvent *>(event);
    if (e->type != KeyPress && e->type != KeyRelease)
        return 0;
    KeyEventState &input = X11().keys;
    if (input.lowestKeycode < 0)
        XDisplayKeycodes(fl_display, &input.lowestKeycode, &input.highestKeycode);
    return (int)e->xkey.keycode < input.lowestKeycode || (int)e->xkey.keycode > input.highestKeycode;
}

unsigned KeycodeOfCurrentEvent()
{
    if (fl_xevent && (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease))
        return fl_xevent->xkey.keycode;
    return 0;
}

void RepeatKeysAsPresses() { XkbSetDetectableAutoRepeat(fl_display, True, nullptr); }
