// What the layer rules must catch: a file of the program that declares one
// of the platform's own calls itself, past winapi.h, and makes it.
#include "platform/winapi.h"

int PlatformInit();

int StartEarly()
{
    ShowWindow(nullptr, SW_SHOW);
    return PlatformInit();
}
