// Stand-ins for the window layer under the menu and accelerator code, so the
// matching and the menu records can be tested without windows: messages are
// recorded instead of delivered, and the key modifiers are set by the test.
#ifndef TESTS_MENU_DOUBLES_H
#define TESTS_MENU_DOUBLES_H

#include <vector>

#include "platform/winapi.h"

struct RecordedMessage {
    bool posted; // PostMessage rather than SendMessage
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

extern std::vector<RecordedMessage> recordedMessages;
extern UINT heldModifiers; // what GetKeyState reports held: FSHIFT | FCONTROL | FALT

#endif
