// The X side of the layer's record.
#include "platform/x11/x11_internal.h"

#include "platform/layer_state.h"

X11State &X11()
{
    X11State *&x = Layer().x11;
    if (!x)
        x = new X11State();
    return *x;
}
