// Shared by the window-layer tests: window classes whose procedure records
// every message, and bounded loops that run the message loop until
// something has happened.
#ifndef TESTS_PLATFORM_FIXTURE_H
#define TESTS_PLATFORM_FIXTURE_H

#include "platform/winapi.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything the recording procedure received, in order.
extern std::vector<Seen> seen;
// Optional: runs first for every message; set *handled to skip the default.
extern std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool *handled)> onMessage;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registered once: "PlatformTest" without a menu, "PlatformMenuTest" with menu 109.
const char *PlainClass();
const char *MenuClass();

HWND OpenWindow(const char *className, int x = 0, int y = 0, int show = SW_SHOW);

// The message loop as the program runs it, until `done` holds or `seconds`
// have passed; returns done().
bool PumpUntil(const std::function<bool()> &done, double seconds = 10);

int CountSeen(UINT message, HWND window = nullptr);
// Index of the first message at or after `from`, or -1.
int FindSeen(UINT message, size_t from = 0);
// The last of these messages (to this window, if one is given), or null.
const Seen *LastSeen(UINT message, HWND window = nullptr);

// The test's own X connection, for what a window manager or a user does;
// unlike the probe's, it leaves X error handling to the window layer.
class XConnection {
public:
    Display *display;
    XConnection();
    ~XConnection();
    std::string Title(unsigned long window);
    void AskToClose(unsigned long window); // as the close box does
    void Resize(unsigned long window, int w, int h);
    bool Viewable(unsigned long window);
    // Position in root coordinates and size; false for no window.
    bool Geometry(unsigned long window, int *x, int *y, int *w, int *h);
};

// The window tests' fixture: the test's own connection, nothing seen and no
// hook at the start; at the end no hook and no GL failure armed, the test's
// window destroyed and the queue emptied.
class WindowTest : public ::testing::Test {
protected:
    HWND window = nullptr;
    XConnection x;
    void SetUp() override;
    void TearDown() override;
    // The window's last WM_SIZE, or null; and whether it was of this kind and size.
    const Seen *LastSize() const;
    bool LastSizeIs(WPARAM kind, int w, int h) const;
};

#endif
