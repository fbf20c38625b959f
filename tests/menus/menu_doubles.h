// Stand-ins for what the accelerators ask of the window layer (the calls
// TranslateAcceleratorWith is given), so that the matching can be tested
// without windows or a keyboard: the command is recorded instead of
// delivered, and the modifiers held are the test's.
#ifndef TESTS_MENU_DOUBLES_H
#define TESTS_MENU_DOUBLES_H

#include <vector>

#include "platform/messages/messages.h"

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

extern std::vector<RecordedMessage> recordedMessages; // what the accelerators sent
extern UINT heldModifiers; // FSHIFT | FCONTROL | FALT: the keys the accelerators find held
extern const AcceleratorCalls acceleratorDoubles;

#endif
