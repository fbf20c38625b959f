/*
 * Logs what window procedures receive and runs the message loop until a condition holds. Windows
 * of the classes registered here deliver to RecordingProc, which appends to the global log that
 * the counting and searching functions read back. The log and the hook are shared by all those
 * windows, so SetUp resets both before a test.
 */
#include "tests/platform/platform_fixture.h"

#include "platform/testing/testing.h"

#include <X11/Xlib.h>

#include <chrono>

std::vector<Seen> seen;
std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool *)> onMessage;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Logged before the hook runs, so a hook finds its own message already in the log, and handled
    // messages are kept too.
    seen.push_back({window, message, wParam, lParam});
    if (onMessage) {
        bool handled = false;
        LRESULT r = onMessage(window, message, wParam, lParam, &handled);
        if (handled)
            return r;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

static const char *Register(const char *name, LPCSTR menu)
{
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszMenuName = menu;
    wc.lpszClassName = name;
    RegisterClassEx(&wc); // 0 the second time: the class is there already
    return name;
}

const char *PlainClass() { return Register("PlatformTest", nullptr); }
const char *MenuClass() { return Register("PlatformMenuTest", MAKEINTRESOURCE(109)); }

HWND OpenWindow(const char *className, int x, int y, int show)
{
    HWND w = CreateWindowEx(0, className, "platform test", WS_OVERLAPPEDWINDOW, x, y, 640, 480, nullptr, nullptr,
                            GetModuleHandle(nullptr), nullptr);
    if (w && show)
        ShowWindow(w, show);
    return w;
}

bool PumpUntil(const std::function<bool()> &done, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    MSG msg;
    for (;;) {
        // Checked before the clock and before a message is taken: a condition that already holds
        // dispatches nothing, and one met by the last message still counts after the deadline.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else {
            PumpEvents(0.005);
        }
    }
}

int CountSeen(UINT message, HWND window)
{
    int n = 0;
    for (const Seen &s : seen)
        n += s.message == message && (!window || s.hwnd == window);
    return n;
}

int FindSeen(UINT message, size_t from)
{
    for (size_t i = from; i < seen.size(); i++)
        if (seen[i].message == message)
            return (int)i;
    return -1;
}

// The pointer leads into the vector, so the next recorded message or a clear may invalidate it.
const Seen *LastSeen(UINT message, HWND window)
{
    // The test comes before the decrement: three entries give 2, 1, 0, and an empty log ends at
    // once without wrapping.
    for (size_t i = seen.size(); i-- > 0;)
        if (seen[i].message == message && (!window || seen[i].hwnd == window))
            return &seen[i];
    return nullptr;
}

XConnection::XConnection() : display(XOpenDisplay(nullptr)) {}

XConnection::~XConnection()
{
    if (display)
        XCloseDisplay(display);
}

std::string XConnection::Title(unsigned long window) { return NetWmName(display, window); }

void XConnection::AskToClose(unsigned long window) { SendCloseRequest(display, window); }

void XConnection::Resize(unsigned long window, int w, int h)
{
    XResizeWindow(display, window, w, h);
    XSync(display, False);
}

bool XConnection::Viewable(unsigned long window)
{
    XWindowAttributes a;
    // IsViewable also needs every ancestor mapped, so a mapped window inside an unmapped frame
    // gives false.
    return window && XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

bool XConnection::Geometry(unsigned long window, int *x, int *y, int *w, int *h)
{
    XWindowAttributes a;
    if (!window || !XGetWindowAttributes(display, window, &a))
        return false;
    ::Window child;
    // The attributes' own x and y are relative to the parent, which may be a manager's frame, so
    // the origin is translated to the root.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y, &child);
    *w = a.width;
    *h = a.height;
    return true;
}

void WindowTest::SetUp()
{
    ASSERT_NE(x.display, nullptr) << "no X display";
    seen.clear();
    onMessage = nullptr;
}

void WindowTest::TearDown()
{
    // Cleared before DestroyWindow, whose messages would otherwise call a hook that may refer to
    // locals of the finished test.
    onMessage = nullptr;
    SetGlContextFailure(0);
    if (IsWindow(window))
        DestroyWindow(window);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

const Seen *WindowTest::LastSize() const
{
    return LastSeen(WM_SIZE, window);
}

bool WindowTest::LastSizeIs(WPARAM kind, int w, int h) const
{
    const Seen *s = LastSize();
    // The client size is packed in lParam: 0x01E00280 is width 0x280 = 640 and height 0x1E0 = 480.
    return s && s->wParam == kind && LOWORD(s->lParam) == w && HIWORD(s->lParam) == h;
}
