// Accelerator tables: key messages from the main loop turned into commands.
#include "platform/messages/messages.h"

#include "platform/layer_state.h"
#include "platform/resources/resources.h"

struct AccelRecord {
    const AcceleratorResource *resource;
};

// Tables are shared: every load of one resource gives the same handle.
HACCEL LoadAccelerators(HINSTANCE, LPCSTR name)
{
    const AcceleratorResource *resource = FindAcceleratorResource(name);
    if (!resource)
        return nullptr;
    if (!Layer().resources.accelerators)
        Layer().resources.accelerators = new AccelRecord[programResources.acceleratorCount]();
    AccelRecord *table = &Layer().resources.accelerators[resource - programResources.accelerators];
    table->resource = resource;
    return table;
}

static const ACCEL *MatchingEntry(const AcceleratorResource *table, const MSG *msg, const AcceleratorCalls &calls)
{
    const UINT modifierBits = FSHIFT | FCONTROL | FALT;
    // The modifiers as of the message last taken: the loop hands each one here as it takes it.
    UINT held = ModifiersOfKeyState(calls.keyState);
    int keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    int character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (msg->message == WM_SYSCHAR)
        held |= FALT; // a system character is typed with Alt by definition
    for (int i = 0; i < table->count; i++) {
        const ACCEL &entry = table->entries[i];
        if (entry.fVirt & FVIRTKEY) {
            // Virtual keys need exactly the entry's modifiers: Ctrl+Shift+P is not Ctrl+P.
            if (keyDown && entry.key == msg->wParam && (entry.fVirt & modifierBits) == held)
                return &entry;
        } else if (character && entry.key == msg->wParam) {
            // Characters already carry Shift (and Ctrl) in the code; only Alt counts.
            if (((entry.fVirt & FALT) != 0) == ((held & FALT) != 0))
                return &entry;
        }
    }
    return nullptr;
}

int TranslateAcceleratorWith(HWND window, HACCEL table, MSG *msg, const AcceleratorCalls &calls)
{
    if (!window || !table || !table->resource || !msg)
        return 0;
    const ACCEL *entry = MatchingEntry(table->resource, msg, calls);
    if (!entry)
        return 0;
    calls.send(window, WM_COMMAND, MAKEWPARAM(entry->cmd, 1), 0);
    return 1;
}

int TranslateAccelerator(HWND window, HACCEL table, MSG *msg)
{
    return TranslateAcceleratorWith(window, table, msg, {GetKeyState, SendMessage});
}
