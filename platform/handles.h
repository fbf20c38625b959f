// Handles of windows, device contexts, dialog controls, menus and GL
// contexts: numbers, never addresses, so that a stale or made-up handle
// names nothing, and a handle of one kind is refused where another kind is
// expected. The kind sits in the low four bits, a serial number above it:
// each kind has its own number space. The owner of each kind keeps the
// table from serial number to record and looks every handle up through
// HandleSerial, so every call checks the handles it is given.
#ifndef PLATFORM_HANDLES_H
#define PLATFORM_HANDLES_H

#include <cstdint>

enum HandleKind : uintptr_t {
    HANDLE_WINDOW = 1,
    HANDLE_DEVICE_CONTEXT = 2, // a window's; shares the window's serial
    HANDLE_CONTROL = 3,        // a dialog control; not a window of the queue
    HANDLE_MENU = 4,
    HANDLE_GL_CONTEXT = 5,
};

// Far from null and from small integers (resource ids travel in pointers).
enum : uintptr_t { HANDLE_BASE = 0x100000, HANDLE_KIND_BITS = 4, HANDLE_KIND_MASK = 0xF };

// The handle of `kind` numbered `serial` (1 and up), as the handle type H.
template <typename H> H MakeHandle(HandleKind kind, uintptr_t serial)
{
    return reinterpret_cast<H>(HANDLE_BASE + ((serial << HANDLE_KIND_BITS) | kind));
}

// The serial number of `handle` when it is a handle of `kind`; 0 for null,
// a handle of another kind, or a number that is no handle at all.
inline uintptr_t HandleSerial(const void *handle, HandleKind kind)
{
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value < HANDLE_BASE || ((value - HANDLE_BASE) & HANDLE_KIND_MASK) != kind)
        return 0;
    return (value - HANDLE_BASE) >> HANDLE_KIND_BITS;
}

#endif
