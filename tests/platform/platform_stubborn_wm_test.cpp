// Under a window manager that takes the screen, says it answers frame-extent
// and state requests, and then ignores every one of them: no frame, no
// extents, no iconifying. The window layer must go on as if none ran.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/support/helper_process.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Xlib's default error handler ends the process. Here a request on a window its client has just
// destroyed is dropped and the loop goes on.
int IgnoreErrors(Display *, XErrorEvent *) { return 0; }

// Maps what asks to be mapped and configures what asks to be configured;
// everything else it drops.
[[noreturn]] void RunStubbornManager(int ready)
{
    Display *d = XOpenDisplay(nullptr);
    // Leaving before the ready byte is written closes the pipe, so the read in SetUp returns 0 and
    // its assertion fails instead of waiting.
    if (!d)
        _exit(1);
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(d);
    // Substructure redirection on the root is what makes a client the window manager: the server
    // now sends other clients' map and configure requests here as events instead of carrying them
    // out.
    XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);
    Window check = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    // A client believes in a manager only if the root names a window and that window names itself,
    // hence the same property twice. Properties of format 32 are passed as arrays of long, which
    // Window and Atom already are.
    XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&check, 1);
    XChangeProperty(d, check, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                    (unsigned char *)&check, 1);
    // These are the promises the loop below breaks: it answers no client message and writes no
    // extents. The count given with the property must match this array.
    Atom supported[] = {XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False),
                        XInternAtom(d, "_NET_FRAME_EXTENTS", False), XInternAtom(d, "_NET_WM_STATE", False),
                        XInternAtom(d, "_NET_WM_STATE_MODAL", False)};
    XChangeProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    (unsigned char *)supported, 4);
    XSetSelectionOwner(d, XInternAtom(d, "WM_S0", False), check, CurrentTime);
    // The server must have taken in all of the above before the ready byte goes out, or a test
    // could open its window with no manager in place.
    XSync(d, False);
    char c = 1;
    if (write(ready, &c, 1) != 1)
        _exit(1);
    close(ready);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapRequest) {
            XMapWindow(d, e.xmaprequest.window);
        } else if (e.type == ConfigureRequest) {
            // Each field is copied, but value_mask decides which ones the server reads, so the
            // client gets just what it asked for.
            XWindowChanges changes;
            changes.x = e.xconfigurerequest.x;
            changes.y = e.xconfigurerequest.y;
            changes.width = e.xconfigurerequest.width;
            changes.height = e.xconfigurerequest.height;
            changes.border_width = e.xconfigurerequest.border_width;
            changes.sibling = e.xconfigurerequest.above;
            changes.stack_mode = e.xconfigurerequest.detail;
            XConfigureWindow(d, e.xconfigurerequest.window, (unsigned)e.xconfigurerequest.value_mask, &changes);
        }
        XFlush(d);
    }
}

// On the test desktop, set up first and taken down last.
TestDesktop *const desktop = UseTestDesktop();

// Googletest sets environments up in the order they were added and takes them down in reverse.
// This one is registered below `desktop`, so the manager starts on a display that is already
// there.
class StubbornManager : public ::testing::Environment {
public:
    // Stays -1 until a child runs. TearDown tests for it because kill(-1) would signal every
    // process this user may signal.
    pid_t manager = -1;
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ChildStreams own;
        own.quiet = false;
        manager = StartChild(
            [&] {
                close(fds[0]);
                RunStubbornManager(fds[1]);
            },
            own);
        // With this copy of the write end left open, a child that died early would never show as
        // end of file and the read would hang.
        close(fds[1]);
        char c = 0;
        ASSERT_EQ(read(fds[0], &c, 1), 1) << "the stand-in manager did not start";
        close(fds[0]);
    }
    void TearDown() override
    {
        if (manager > 0) {
            kill(manager, SIGKILL);
            waitpid(manager, nullptr, 0);
        }
    }
};
::testing::Environment *const stubborn = ::testing::AddGlobalTestEnvironment(new StubbornManager);

class Stubborn : public WindowTest {};

} // namespace

TEST_F(Stubborn, NoFrameExtentsLeaveTheWindowTheWholeSizeAndNoIconifyLeavesItRunning)
{
    window = OpenWindow(PlainClass(), 0, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return x.Viewable(ClientWindowId(window)); }));
    // No frame came: the window is all of the 640 x 480.
    RECT outer, client;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 480);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    int fx, fy, fw, fh;
    ASSERT_TRUE(x.Geometry(FrameWindowId(window), &fx, &fy, &fw, &fh));
    EXPECT_EQ(fw, 640);
    EXPECT_EQ(fh, 480);

    // Iconifying is refused: the window stays as it was and its timer runs.
    ASSERT_EQ(SetTimer(window, 3, 10, nullptr), 3u);
    ShowWindow(window, SW_MINIMIZE);
    // The condition is never true, so this pumps for the full half second and gives a wrong
    // minimise time to show.
    PumpUntil([] { return false; }, 0.5);
    for (const Seen &s : seen) {
        if (s.message == WM_SIZE && s.hwnd == window) {
            EXPECT_NE(s.wParam, (WPARAM)SIZE_MINIMIZED) << "reported minimised while still shown";
        }
    }
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_TRUE(x.Viewable(FrameWindowId(window)));
    // Ticks from before the minimise prove nothing, so four more than this count are asked for.
    int ticks = CountSeen(WM_TIMER, window);
    EXPECT_TRUE(PumpUntil([&] { return CountSeen(WM_TIMER, window) > ticks + 3; })) << "the timer stopped";
    ShowWindow(window, SW_RESTORE);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
}
