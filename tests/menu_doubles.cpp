#include "tests/menu_doubles.h"

#include "platform/frozen_picture.h"
#include "platform/internal.h"

std::vector<RecordedMessage> recordedMessages;
UINT heldModifiers;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    recordedMessages.push_back({false, window, message, wParam, lParam});
    return 0;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    recordedMessages.push_back({true, window, message, wParam, lParam});
    return TRUE;
}

void PostCursorMessageUnderPointer() {}

int KeepFrozenPicture(HWND) { return 0; }
void PutBackFrozenPicture(HWND) {}
void DropFrozenPicture(HWND) {}

int PlatformInit()
{
    return 1;
}

SHORT GetKeyState(int virtualKey)
{
    UINT modifier = 0;
    if (virtualKey == VK_SHIFT)
        modifier = FSHIFT;
    else if (virtualKey == VK_CONTROL)
        modifier = FCONTROL;
    else if (virtualKey == VK_MENU)
        modifier = FALT;
    return (SHORT)((heldModifiers & modifier) ? 0x8000 : 0);
}

std::vector<QueuedKeyPress> TakeQueuedKeyPresses(HWND) { return {}; } // no queue here

int FltkKeyOfVirtualKey(unsigned) { return 0; }
