// What the layer rules must let pass: a file of the program that makes only
// calls winapi.h declares.
#include "platform/winapi.h"

int StartAsTheProgramDoes()
{
    ShowWindow(nullptr, SW_SHOW);
    UpdateWindow(nullptr);
    return GetDpiForWindow(nullptr) > 0;
}
