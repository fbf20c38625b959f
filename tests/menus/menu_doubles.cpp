/*
 * Answers the accelerator code's two calls from globals: key states from the modifiers the test
 * set, and sends by appending to a list the test clears and reads.
 */
#include "tests/menus/menu_doubles.h"

std::vector<RecordedMessage> recordedMessages;
UINT heldModifiers;

namespace {

LRESULT RecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    recordedMessages.push_back({window, message, wParam, lParam});
    return 0;
}

SHORT HeldKeyState(int virtualKey)
{
    UINT modifier = 0;
    if (virtualKey == VK_SHIFT)
        modifier = FSHIFT;
    else if (virtualKey == VK_CONTROL)
        modifier = FCONTROL;
    else if (virtualKey == VK_MENU)
        modifier = FALT;
    // GetKeyState marks a held key with the top bit.
    return (SHORT)((heldModifiers & modifier) ? 0x8000 : 0);
}

} // namespace

const AcceleratorCalls acceleratorDoubles = {HeldKeyState, RecordMessage};
