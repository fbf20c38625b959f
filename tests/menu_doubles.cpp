/*
 * Defines the window-layer functions that the menu code calls. Sends and posts go into one shared
 * list in call order, the modifiers come from a global the test sets, and the rest do nothing or
 * return a fixed value.
 */
#include "tests/menu_doubles.h"

#include "platform/x11/desktop.h"
#include "platform/messages/messages.h"
#include "platform/window/window.h"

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

UINT KeyModifiersOf(const MSG *)
{
    // The message is ignored, so a test sets heldModifiers before the call.
    return heldModifiers;
}

std::vector<QueuedKeyPress> TakeQueuedKeyPresses(HWND) { return {}; } // no queue here

int FltkKeyOfVirtualKey(unsigned) { return 0; }
