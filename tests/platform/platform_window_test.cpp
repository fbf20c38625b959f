// Windows made by CreateWindowEx: creation and size messages, the title and
// the menu bar, the GL context usable from WM_CREATE on, the close box and
// the show states.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/platform/platform_fixture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace {

// The 24 is the colour depth and the 16 the depth buffer's bits, which the drawing test asks GL
// about again.
const PIXELFORMATDESCRIPTOR glFormat = {
    sizeof(PIXELFORMATDESCRIPTOR), 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

// Holds what happened inside WM_CREATE so that the test can check it once CreateWindowEx has
// returned. The defaults stand for nothing made and nothing bound, so a handler that never ran
// fails the checks.
struct GlSetUp {
    HDC dc = nullptr;
    HGLRC context = nullptr;
    int format = 0;
    BOOL bound = FALSE;
    GLenum error = GL_NO_ERROR;
};

// What the program does in WM_CREATE.
void MakeContext(HWND window, GlSetUp *gl)
{
    // The order matters: a context can be created only once the device context has a pixel format,
    // and the GL calls below need that context current. The clear colour and depth test are
    // context state, so they still hold when the test draws later.
    gl->dc = GetDC(window);
    gl->format = ChoosePixelFormat(gl->dc, &glFormat);
    SetPixelFormat(gl->dc, gl->format, &glFormat);
    gl->context = wglCreateContext(gl->dc);
    gl->bound = wglMakeCurrent(gl->dc, gl->context);
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    gl->error = glGetError();
}

// Fixture whose clean-up also covers a GL context, whether or not the test has already destroyed
// the window or deleted the context.
class Frame : public WindowTest {
protected:
    GlSetUp gl;

    void TearDown() override
    {
        // Goes first: tests install handlers that capture their own locals by reference, and those
        // are gone by now, while DestroyWindow below still sends messages.
        onMessage = nullptr;
        if (IsWindow(window))
            DestroyWindow(window);
        // A test that deletes the context itself sets this to null, so that it is not deleted
        // twice. It is unbound before it is deleted.
        if (gl.context) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(gl.context);
        }
        WindowTest::TearDown();
    }
    // A window whose procedure builds the GL context in WM_CREATE.
    HWND OpenWithContext(const char *className, int show, int x = 0, int y = 0, const char *title = "platform test")
    {
        // The handler stays installed after this function returns, so it captures the fixture and
        // none of the locals here. WM_CREATE arrives inside CreateWindowEx, so `gl` is filled by
        // the time that call returns.
        onMessage = [this](HWND w, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
            if (m == WM_CREATE)
                MakeContext(w, &gl);
            return 0;
        };
        HWND w = CreateWindowEx(0, className, title, WS_OVERLAPPEDWINDOW, x, y, 640, 480, nullptr, nullptr,
                                GetModuleHandle(nullptr), nullptr);
        // A `show` of 0 leaves the window hidden, for tests that check GL before the first show.
        if (w && show)
            ShowWindow(w, show);
        return w;
    }
};

TEST_F(Frame, CreateRunsWithTheHandleAndSizeComesBeforeTheFirstShow)
{
    HWND inCreate = nullptr;
    CREATESTRUCT copy = {};
    int param = 5;
    onMessage = [&](HWND w, UINT m, WPARAM, LPARAM l, bool *) -> LRESULT {
        if (m == WM_CREATE) {
            inCreate = w;
            EXPECT_TRUE(IsWindow(w)) << "the handle is live in WM_CREATE";
            // The structure is copied because the pointer is good only while the message is being
            // handled. The checks after creation compare lpCreateParams with the address of
            // `param`, not its value.
            if (l)
                copy = *reinterpret_cast<const CREATESTRUCT *>(l);
        }
        return 0;
    };
    window = CreateWindowEx(0, PlainClass(), "t", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                            GetModuleHandle(nullptr), &param);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(inCreate, window);
    EXPECT_EQ(copy.lpCreateParams, &param);
    EXPECT_EQ(copy.cx, 640);
    EXPECT_EQ(copy.cy, 480);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].message, (UINT)WM_CREATE) << "WM_CREATE is the first message";

    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_GT(client.right, 0);
    EXPECT_GT(client.bottom, 0);
    EXPECT_TRUE(LastSizeIs(SIZE_RESTORED, client.right, client.bottom)) << "WM_SIZE before ShowWindow";
    // Counted after the size message of creation, so any WM_SIZE that showing adds makes the later
    // comparison fail.
    int sizes = CountSeen(WM_SIZE);

    ShowWindow(window, SW_SHOW);
    GetClientRect(window, &client);
    EXPECT_TRUE(LastSizeIs(SIZE_RESTORED, client.right, client.bottom));
    EXPECT_EQ(CountSeen(WM_SIZE), sizes) << "showing at the same size reports no new size";
}

TEST_F(Frame, TitleIsShownInUtf8)
{
    const char *title = "くれのぴ ver.1.0";
    window = CreateWindowEx(0, PlainClass(), title, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                            GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // The title can be read only once there is a frame window to ask.
    ASSERT_TRUE(PumpUntil([&] { return FrameWindowId(window) != 0; }));
    EXPECT_EQ(x.Title(FrameWindowId(window)), title);
    ASSERT_TRUE(SetWindowText(window, "別の題"));
    // The new title reaches the X server on its own time, so it is polled for up to five seconds
    // rather than read once.
    ASSERT_TRUE(PumpUntil([&] { return x.Title(FrameWindowId(window)) == "別の題"; }, 5));
}

// 640 x 480 is the outer size: with a window manager its frame comes off
// it, with none the window is all of it. The menu bar fills the top of the
// window and the client area the rest.
TEST_F(Frame, ClassMenuSitsAboveTheClientArea)
{
    window = OpenWindow(MenuClass());
    ASSERT_NE(window, nullptr);
    EXPECT_NE(GetMenu(window), nullptr) << "the class's menu 109";
    RECT outer;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);
    int fx = 0, fy = 0, fw = 0, fh = 0;
    // Waits for a real width, since the geometry may not be settled right after opening.
    ASSERT_TRUE(PumpUntil([&] { return x.Geometry(FrameWindowId(window), &fx, &fy, &fw, &fh) && fw > 0; }));
    RECT client;
    GetClientRect(window, &client);
    // The bar takes height only: the client area keeps the full width and loses something, but
    // less than 80 pixels, from the height.
    EXPECT_EQ(client.right, fw);
    EXPECT_LT(client.bottom, fh);
    EXPECT_GT(client.bottom, fh - 80);
    int cx = 0, cy = 0;
    ASSERT_TRUE(PumpUntil([&] { return ClientScreenOrigin(window, &cx, &cy) == 1; }));
    ASSERT_TRUE(x.Geometry(FrameWindowId(window), &fx, &fy, &fw, &fh));
    EXPECT_EQ(cx, fx);
    // The client rectangle starts at 0, so its bottom is its height and what is left of the window
    // is the bar. In a window 480 high with a client height of 455, the client area must start 25
    // pixels down.
    EXPECT_EQ(cy - fy, fh - client.bottom) << "the client area starts below the bar";

    // The counterpart without a class menu: the client area must then fill the whole window.
    HWND plain = OpenWindow(PlainClass());
    EXPECT_EQ(GetMenu(plain), nullptr);
    GetClientRect(plain, &client);
    ASSERT_TRUE(PumpUntil([&] { return x.Geometry(FrameWindowId(plain), &fx, &fy, &fw, &fh) && fw > 0; }));
    EXPECT_EQ(client.bottom, fh);
    EXPECT_EQ(client.right, fw);
    DestroyWindow(plain);
}

TEST_F(Frame, ContextMadeInCreateDrawsOnceShown)
{
    // Away from the corner where windows of tests running alongside appear,
    // so that what reaches the screen is this window's.
    window = OpenWithContext(PlainClass(), 0, 630, 530);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(gl.format, 1);
    ASSERT_NE(gl.context, nullptr);
    EXPECT_TRUE(gl.bound);
    EXPECT_EQ(gl.error, (GLenum)GL_NO_ERROR) << "GL calls in WM_CREATE, before the window is shown";
    EXPECT_EQ(wglGetCurrentDC(), gl.dc);

    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return x.Viewable(ClientWindowId(window)); }));
    RECT client;
    GetClientRect(window, &client);
    // Set from the client area as it is now, since the context was first bound before the window
    // was shown.
    glViewport(0, 0, client.right, client.bottom);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unsigned char pixel[3] = {0, 0, 0};
    // Read before SwapBuffers, because the back buffer's contents are undefined after a swap.
    glReadBuffer(GL_BACK);
    glReadPixels(client.right / 2, client.bottom / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    // The clear colour in bytes: 0.25, 0.5 and 0.75 of 255 are 63.75, 127.5 and 191.25. The
    // tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(pixel[0], 64, 2);
    EXPECT_NEAR(pixel[1], 128, 2);
    EXPECT_NEAR(pixel[2], 191, 2);
    GLint depthBits = 0, doubleBuffer = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(doubleBuffer);
    EXPECT_TRUE(SwapBuffers(gl.dc));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // What reached the screen.
    XImage *image = XGetImage(x.display, ClientWindowId(window), client.right / 2, client.bottom / 2, 1, 1,
                              AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The shifts take the pixel to be packed as 8 bits each of red, green and blue, with blue
    // lowest.
    EXPECT_NEAR((int)((value >> 16) & 0xFF), 64, 2);
    EXPECT_NEAR((int)((value >> 8) & 0xFF), 128, 2);
    EXPECT_NEAR((int)(value & 0xFF), 191, 2);
}

TEST_F(Frame, PixelFormatsAndContextFailures)
{
    window = OpenWindow(PlainClass(), 0, 0, 0);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // The same request without PFD_SUPPORT_OPENGL must be turned down with format 0.
    PIXELFORMATDESCRIPTOR noGl = glFormat;
    noGl.dwFlags = PFD_DRAW_TO_WINDOW;
    EXPECT_EQ(ChoosePixelFormat(dc, &noGl), 0);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &glFormat), 0);
    EXPECT_EQ(wglCreateContext(dc), nullptr) << "no context before a pixel format is set";
    int format = ChoosePixelFormat(dc, &glFormat);
    ASSERT_EQ(format, 1);
    // A refused format must not spoil the device context: the valid one is set straight after and
    // has to succeed.
    EXPECT_FALSE(SetPixelFormat(dc, 99, &glFormat));
    EXPECT_TRUE(SetPixelFormat(dc, format, &glFormat));

    // The forced failure lasts until it is set back to 0, so it must be cleared before the context
    // that should succeed is created.
    SetGlContextFailure(1);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, nullptr)) << "binding nothing still succeeds";
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    SetGlContextFailure(0);
    gl.context = wglCreateContext(dc);
    ASSERT_NE(gl.context, nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, gl.context));
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_TRUE(wglMakeCurrent(dc, nullptr));
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_TRUE(wglDeleteContext(gl.context));
    // The handle is stale by now, so a second delete must report failure. The member is then
    // cleared to keep TearDown from trying again.
    EXPECT_FALSE(wglDeleteContext(gl.context));
    gl.context = nullptr;
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(Frame, DestroyingTheWindowWithItsContextCurrentIsSafe)
{
    window = OpenWithContext(PlainClass(), SW_SHOW);
    ASSERT_NE(gl.context, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return x.Viewable(ClientWindowId(window)); }));
    // Destroyed on purpose while the context is still current on it. `gl.dc` was saved in
    // WM_CREATE and outlives its window, so the swap below is given a dead device context.
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(wglGetCurrentDC(), nullptr) << "the context lets go of the dead window";
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_FALSE(SwapBuffers(gl.dc));
    glClear(GL_COLOR_BUFFER_BIT); // no context bound: must be harmless
    EXPECT_TRUE(wglDeleteContext(gl.context));
    gl.context = nullptr;
    EXPECT_TRUE(PumpUntil([] { return true; }));
}

TEST_F(Frame, CloseBoxClosesThroughTheDefaultProcedure)
{
    window = OpenWithContext(MenuClass(), SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return x.Viewable(FrameWindowId(window)); }));
    // The handler from OpenWithContext acts on WM_CREATE alone, so nothing in the test itself
    // destroys the window when the close request comes in.
    x.AskToClose(FrameWindowId(window));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << "close box did not destroy the window";
    // These are positions in the message record. The close must be known to be there first, since
    // a negative position would let the order check pass without it.
    int close = FindSeen(WM_CLOSE), destroy = FindSeen(WM_DESTROY);
    ASSERT_GE(close, 0);
    EXPECT_GT(destroy, close);
    EXPECT_EQ(CountSeen(WM_DESTROY), 1);
}

} // namespace
