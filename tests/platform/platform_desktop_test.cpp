// The window layer as a desktop meets it, on a private X server with no
// window manager or (built with UNDER_OPENBOX) under openbox: the outer size
// and the size messages of showing, iconifying, restoring and maximising,
// timers held while minimised, legacy titles, and the class brush.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace {

TestDesktop *const desktop = UseTestDesktop(UNDER_OPENBOX ? "openbox" : "");

const bool managed = UNDER_OPENBOX;

class Desktop : public WindowTest {
protected:
    bool Shown() { return PumpUntil([&] { return x.Viewable(ClientWindowId(window)); }); }
    std::string Utf8Property(unsigned long w, const char *name)
    {
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::string out;
        if (XGetWindowProperty(x.display, w, XInternAtom(x.display, name, False), 0, 1024, False,
                               XInternAtom(x.display, "UTF8_STRING", False), &type, &format, &count, &after,
                               &data) == Success &&
            data && type == XInternAtom(x.display, "UTF8_STRING", False))
            out.assign(reinterpret_cast<char *>(data), count);
        if (data)
            XFree(data);
        return out;
    }
};

} // namespace

// The outer rectangle is what CreateWindowEx was given, at its position;
// the client area is the rest, and the first size message already says so.
TEST_F(Desktop, OuterSizeIsTheSizeAskedForAndTheFirstSizeMessageIsFinal)
{
    window = OpenWindow(MenuClass(), 0, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(PumpUntil([&] {
        RECT r;
        return GetWindowRect(window, &r) && r.left == 0 && r.top == 0 && r.right == 640 && r.bottom == 480;
    })) << "outer rectangle";
    PumpUntil([] { return false; }, 0.3); // the manager's frame has come, if any
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    int fx, fy, fw, fh;
    ASSERT_TRUE(x.Geometry(FrameWindowId(window), &fx, &fy, &fw, &fh));
    // The FLTK window inside the frame: its left and top edges are the
    // frame's widths, and the client area spans it below the menu bar.
    EXPECT_EQ(client.right, fw);
    EXPECT_LT(client.bottom, fh);
    EXPECT_GE(fx, outer.left);
    EXPECT_LE(fx + fw, outer.right);
    EXPECT_GE(fy, outer.top);
    EXPECT_LE(fy + fh, outer.bottom);
    if (managed) {
        EXPECT_LT(fw, 640);
        EXPECT_GT(fy, 0) << "the caption is above the window";
    } else {
        EXPECT_EQ(fw, 640);
        EXPECT_EQ(fh, 480);
        EXPECT_EQ(fx, 0);
        EXPECT_EQ(fy, 0);
    }
    int sizes = 0;
    for (const Seen &s : seen)
        if (s.message == WM_SIZE && s.hwnd == window) {
            sizes++;
            EXPECT_EQ(LOWORD(s.lParam), client.right);
            EXPECT_EQ(HIWORD(s.lParam), client.bottom);
        }
    EXPECT_EQ(sizes, 1) << "the program saw a size other than the final one";
}

// Iconified and restored by the program, by the user (what a task bar
// does) and by a manager that keeps minimised windows mapped, then
// maximised: each reports its kind and the client size, and a minimised
// window's timer stays quiet until it is back.
TEST_F(Desktop, IconifyRestoreAndMaximiseReportTheirSizes)
{
    window = OpenWindow(PlainClass(), 40, 40);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Shown());
    RECT normal;
    GetClientRect(window, &normal);
    ASSERT_GT(normal.right, 0);
    ASSERT_EQ(SetTimer(window, 7, 10, nullptr), 7u);
    ASSERT_TRUE(PumpUntil([&] { return CountSeen(WM_TIMER, window) > 3; }));
    unsigned long frame = FrameWindowId(window);

    enum How { BY_PROGRAM, BY_USER, KEPT_MAPPED };
    struct Way {
        const char *name;
        How how;
    } ways[] = {{"ShowWindow", BY_PROGRAM}, {"the user", BY_USER}, {"a manager that keeps it mapped", KEPT_MAPPED}};
    // What mutter does: the window stays mapped, and WM_STATE and
    // _NET_WM_STATE say it is minimised. Played here with no manager to
    // overrule the properties.
    auto SetManagerState = [&](long state) {
        Atom wmState = XInternAtom(x.display, "WM_STATE", False);
        long value[2] = {state, 0};
        XChangeProperty(x.display, frame, wmState, wmState, 32, PropModeReplace, (unsigned char *)value, 2);
        Atom hidden = XInternAtom(x.display, "_NET_WM_STATE_HIDDEN", False);
        XChangeProperty(x.display, frame, XInternAtom(x.display, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, (unsigned char *)&hidden, state == IconicState ? 1 : 0);
        XSync(x.display, False);
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        if (way.how == KEPT_MAPPED && managed)
            continue;
        if (way.how == BY_PROGRAM) {
            ShowWindow(window, SW_MINIMIZE);
        } else if (way.how == KEPT_MAPPED) {
            SetManagerState(IconicState);
        } else if (managed) {
            XIconifyWindow(x.display, frame, DefaultScreen(x.display));
            XSync(x.display, False);
        } else {
            XUnmapWindow(x.display, frame);
            XSync(x.display, False);
        }
        ASSERT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_MINIMIZED, 0, 0); })) << "not reported minimised";
        RECT r;
        GetClientRect(window, &r);
        EXPECT_EQ(r.right, 0);
        EXPECT_EQ(r.bottom, 0);
        // A manager may say so (WM_STATE) a moment before it unmaps the window.
        if (way.how == KEPT_MAPPED)
            EXPECT_TRUE(x.Viewable(frame));
        else
            EXPECT_TRUE(PumpUntil([&] { return !x.Viewable(frame); })) << "minimised but still on screen";
        PumpUntil([] { return false; }, 0.1); // a tick already due may still come
        int ticks = CountSeen(WM_TIMER, window);
        PumpUntil([] { return false; }, 0.3);
        EXPECT_EQ(CountSeen(WM_TIMER, window), ticks) << "the timer ticked while minimised";

        if (way.how == BY_PROGRAM) {
            ShowWindow(window, SW_RESTORE);
        } else if (way.how == KEPT_MAPPED) {
            SetManagerState(NormalState);
        } else {
            XMapWindow(x.display, frame); // asks the manager to deiconify
            XSync(x.display, False);
        }
        ASSERT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_RESTORED, normal.right, normal.bottom); }))
            << "not reported restored";
        ticks = CountSeen(WM_TIMER, window);
        EXPECT_TRUE(PumpUntil([&] { return CountSeen(WM_TIMER, window) > ticks + 3; })) << "timer not back";
    }

    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_TRUE(PumpUntil([&] {
        const Seen *s = LastSize();
        return s && s->wParam == SIZE_MAXIMIZED && LOWORD(s->lParam) > normal.right &&
               HIWORD(s->lParam) > normal.bottom;
    })) << "maximising not reported";
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_RESTORED, normal.right, normal.bottom); }));
}

// Every title property, the legacy ones included, is UTF-8, after showing
// and after each SetWindowText.
TEST_F(Desktop, TitlesAreUtf8InEveryTitleProperty)
{
    window = CreateWindowEx(0, PlainClass(), "くれのぴ ver.1.0", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                            nullptr, GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(Shown());
    for (const char *title : {"くれのぴ ver.1.0", "別の題", "", "ascii only"}) {
        SCOPED_TRACE(title);
        if (std::string(title) != "くれのぴ ver.1.0") {
            ASSERT_TRUE(SetWindowText(window, title));
        }
        SyncDisplay();
        for (const char *property : {"WM_NAME", "WM_ICON_NAME", "_NET_WM_NAME", "_NET_WM_ICON_NAME"})
            EXPECT_EQ(Utf8Property(FrameWindowId(window), property), title) << property;
    }
}

// With no rendering context to draw it, the client area shows the class
// brush: a window without a pixel format, and one whose context could not
// be made (as the program's window when that fails).
TEST_F(Desktop, ClassBrushPaintsTheClientAreaWithNoRenderingContext)
{
    static const char *const className = "DesktopBrushTest";
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = className;
    RegisterClassEx(&wc);
    const PIXELFORMATDESCRIPTOR format = {
        sizeof(PIXELFORMATDESCRIPTOR), 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA,
        24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

    for (int withFormat = 0; withFormat < 2; ++withFormat) {
        SCOPED_TRACE(withFormat ? "pixel format, no context" : "no pixel format");
        window = CreateWindowEx(0, className, "brush", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                                GetModuleHandle(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        if (withFormat) {
            HDC dc = GetDC(window);
            ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format));
            SetGlContextFailure(1);
            EXPECT_EQ(wglCreateContext(dc), nullptr);
            SetGlContextFailure(0);
        }
        ShowWindow(window, SW_SHOW);
        ASSERT_TRUE(Shown());
        unsigned long client = ClientWindowId(window);
        auto white = [&] {
            int cx, cy, cw, ch;
            if (!x.Geometry(client, &cx, &cy, &cw, &ch) || cw < 10 || ch < 10)
                return false;
            XImage *image = XGetImage(x.display, DefaultRootWindow(x.display), cx, cy, cw, ch, AllPlanes, ZPixmap);
            if (!image)
                return false;
            int whites = 0;
            for (int py = 0; py < ch; py += 4)
                for (int px = 0; px < cw; px += 4)
                    whites += (XGetPixel(image, px, py) & 0xFFFFFF) == 0xFFFFFF;
            XDestroyImage(image);
            return whites == ((ch + 3) / 4) * ((cw + 3) / 4);
        };
        EXPECT_TRUE(PumpUntil(white, 5)) << "the client area is not the white brush";
        DestroyWindow(window);
    }
}
