#include "platform/winapi.h"

#undef KillTimer

BOOL KillWindowTimer(HWND window, UINT_PTR id)
{
    if (KillTimer(window, id))
        return TRUE;
    // What SetTimer returned for a window's timer 0.
    return window && id == 1 && KillTimer(window, 0);
}
