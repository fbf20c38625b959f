// The layer's one state record.
#include "platform/layer_state.h"

#include "platform/window/window.h" // the window classes are kept by value

#include <FL/Enumerations.H>

LayerState &Layer()
{
    static LayerState *state = [] {
        LayerState *s = new LayerState();
        s->resources.arrowCursor.shape = FL_CURSOR_DEFAULT;
        s->resources.whiteBrush.colour = FL_WHITE;
        return s;
    }();
    return *state;
}
