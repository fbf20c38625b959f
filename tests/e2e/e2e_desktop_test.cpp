// The built program's windows as the desktop and its tools see them, with
// no window manager and under four that behave differently (openbox;
// mutter, which keeps a minimised window mapped; metacity, which lets the
// Motif hints take buttons away; i3, which tiles, floats dialogs and has
// no iconic state): titles that xdotool and pagers can read, dialogs and
// message boxes as modal dialogs of the main window, the input focus in
// them, the GL failure box shown before the main window as its own, the
// main window's outer size and place, iconifying and restoring it, its
// icons and the answer to a ping.
//
// Where a row's premise does not hold under a manager, the row says so:
//   row                                      i3
//   allowed actions of dialogs               i3 sets no _NET_WM_ALLOWED_ACTIONS
//   640 x 480 outside at the origin          i3 tiles: the window takes its tile
//   iconify and restore                      i3 has no iconic state: skipped
//   GL failure box centred on the main       i3 tiles the main window once
//                                            mapped: the box is only within it
#include "tests/support/program_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The test's own connection for reading properties.
struct Props {
    Display *d = XOpenDisplay(nullptr);
    ~Props()
    {
        if (d)
            XCloseDisplay(d);
    }
    Atom A(const char *name) { return XInternAtom(d, name, False); }
    // The property's bytes and its type's name.
    std::string Text(unsigned long w, const char *name, std::string *type = nullptr)
    {
        Atom actual;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::string out;
        if (XGetWindowProperty(d, w, A(name), 0, 4096, False, AnyPropertyType, &actual, &format, &count, &after,
                               &data) == Success &&
            data && format == 8)
            out.assign(reinterpret_cast<char *>(data), count);
        if (data)
            XFree(data);
        if (type) {
            char *typeName = actual ? XGetAtomName(d, actual) : nullptr;
            *type = typeName ? typeName : "";
            if (typeName)
                XFree(typeName);
        }
        return out;
    }
    // Every 32-bit item of a property, however long (the icons are).
    std::vector<long> AllLongs(unsigned long w, const char *name)
    {
        Atom actual;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(d, w, A(name), 0, 1 << 22, False, AnyPropertyType, &actual, &format, &count, &after,
                               &data) == Success &&
            data && format == 32)
            out.assign(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + count);
        if (data)
            XFree(data);
        return out;
    }
    bool HasAtom(unsigned long w, const char *property, const char *atom)
    {
        for (long v : LongProperty(d, w, property))
            if ((Atom)v == A(atom))
                return true;
        return false;
    }
    unsigned long TransientFor(unsigned long w)
    {
        Window owner = 0;
        return XGetTransientForHint(d, w, &owner) ? owner : 0;
    }
    // The window's ancestor just below the root: the manager's frame, or the
    // window itself when nothing manages it.
    unsigned long TopLevel(unsigned long w)
    {
        for (;;) {
            Window root, parent, *children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(d, w, &root, &parent, &children, &n))
                return 0;
            if (children)
                XFree(children);
            if (parent == root)
                return w;
            w = parent;
        }
    }
};

// What `xdotool search --name` prints: the ids of the windows it found.
std::vector<unsigned long> XdotoolSearch(const std::string &name)
{
    std::vector<unsigned long> ids;
    std::istringstream out(RunProgram({"xdotool", "search", "--name", name}).output);
    for (unsigned long id; out >> id;)
        ids.push_back(id);
    return ids;
}

bool Contains(const std::vector<unsigned long> &v, unsigned long x)
{
    for (unsigned long y : v)
        if (y == x)
            return true;
    return false;
}

// Param: the window manager, empty for none.
class Desktop : public Program, public ::testing::WithParamInterface<std::string> {
protected:
    std::string WindowManagerName() const override { return GetParam(); }
    bool Managed() const { return !GetParam().empty(); }
    bool Is(const char *name) const { return GetParam() == name; }
};


// The window's WM_STATE: 1 normal, 3 iconic, 0 none.
long WmState(Display *d, unsigned long window)
{
    Atom type = XInternAtom(d, "WM_STATE", False), actual;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long state = 0;
    if (XGetWindowProperty(d, window, type, 0, 2, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count >= 1)
        state = reinterpret_cast<long *>(data)[0];
    if (data)
        XFree(data);
    return state;
}

// The drawing area: the window's largest child, as ClientRect finds it.
unsigned long DrawingArea(Display *d, unsigned long window) { return LargestChild(d, window); }

bool Viewable(Display *d, unsigned long window)
{
    XWindowAttributes a;
    return XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable;
}

struct Kind {
    const char *name;
    const char *title;
    const char *open;  // keys typed at the main window
    const char *close; // keys typed at it once open
    int closable;      // a box with no cancel answer offers no close
};

// Every kind of window the program makes; the message box is the exit question.
const Kind kinds[] = {
    {"main window", mainTitle, nullptr, nullptr, 1},
    {"About box", aboutTitle, "alt+slash", "Return", 1},
    {"heights dialog", heightsTitle, "alt+s h", "Escape", 1},
    {"division dialog", divisionTitle, "alt+s s", "Escape", 1},
    {"material dialog", materialTitle, "alt+s o", "Escape", 1},
    {"colour dialog", colourTitle, "alt+v c", "Escape", 1},
    {"exit box", exitTitle, "Escape", "n", 0},
};

} // namespace

TEST_P(Desktop, EveryWindowIsFoundByItsTitleAndDialogsAreModalDialogsOfTheMainWindow)
{
    Props x;
    ASSERT_NE(x.d, nullptr);
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        unsigned long w = window;
        if (k.open) {
            Type(k.open);
            w = WaitForWindow(k.title, 10);
            ASSERT_NE(w, 0u) << "did not open";
        }
        EXPECT_TRUE(Contains(XdotoolSearch(k.title), w)) << "xdotool search --name does not find it";
        // Instance and class, as ICCCM asks of every top-level window.
        EXPECT_EQ(x.Text(w, "WM_CLASS"), std::string("kurenopi\0Kurenopi\0", 18));
        for (const char *property : {"WM_NAME", "WM_ICON_NAME", "_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
            std::string type;
            EXPECT_EQ(x.Text(w, property, &type), k.title) << property;
            EXPECT_EQ(type, "UTF8_STRING") << property;
        }
        if (k.open) {
            EXPECT_EQ(x.TransientFor(w), window) << "not transient for the main window";
            EXPECT_TRUE(x.HasAtom(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"));
            EXPECT_TRUE(x.HasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
            // Motif: functions given (flag 1) and only move (4) and, where
            // the window has a cancel answer, close (32).
            std::vector<long> motif = LongProperty(x.d, w, "_MOTIF_WM_HINTS");
            ASSERT_GE(motif.size(), 3u);
            EXPECT_TRUE(motif[0] & 1);
            EXPECT_EQ(motif[1], k.closable ? 4 | 32 : 4);
            if (Managed() && !Is("i3")) {
                // What the manager offers the user. Openbox keeps minimise
                // and close on every dialog whatever the hints say (the exit
                // box ignores a close); mutter and metacity take away what
                // the hints leave out.
                std::vector<long> actions = LongProperty(x.d, w, "_NET_WM_ALLOWED_ACTIONS");
                EXPECT_FALSE(actions.empty());
                if (k.closable || Is("openbox")) {
                    EXPECT_TRUE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
                } else {
                    EXPECT_FALSE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
                }
                EXPECT_EQ(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MINIMIZE"), Is("openbox"));
                EXPECT_TRUE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MOVE"));
                EXPECT_FALSE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_HORZ"));
                EXPECT_FALSE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT"));
                EXPECT_FALSE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"));
            }
            Focus(w);
            Key(k.close);
            ASSERT_TRUE(WaitForNoWindow(k.title, 10)) << "did not close";
        } else {
            EXPECT_EQ(x.TransientFor(w), 0u);
            EXPECT_FALSE(x.HasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
        }
    }
    EXPECT_TRUE(IsRunning(pid));
}

// 640 x 480 is the whole window, frame and caption included, at the origin.
TEST_P(Desktop, MainWindowIs640By480OutsideAtTheOrigin)
{
    Props x;
    ASSERT_NE(x.d, nullptr);
    ScreenRect inner = WindowRect(window);
    std::vector<long> frame = LongProperty(x.d, window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    if (Is("i3")) {
        // A tiling manager gives the window its tile, the whole screen here;
        // what it is given is still drawn whole, below.
        EXPECT_GT(inner.width, 640);
        EXPECT_GT(inner.height, 480);
    } else if (Managed()) {
        ASSERT_EQ(frame.size(), 4u);
        EXPECT_GT(frame[2], 0) << "the manager gives the window a caption";
        // The frame the user sees; mutter's and metacity's own X window
        // round it is larger by borders that only take the pointer.
        EXPECT_EQ(inner.x - frame[0], 0);
        EXPECT_EQ(inner.y - frame[2], 0);
        EXPECT_EQ(inner.width + frame[0] + frame[1], 640);
        EXPECT_EQ(inner.height + frame[2] + frame[3], 480);
        if (Is("openbox")) {
            ScreenRect outer = WindowRect(x.TopLevel(window));
            EXPECT_EQ(outer.x, 0);
            EXPECT_EQ(outer.y, 0);
            EXPECT_EQ(outer.width, 640);
            EXPECT_EQ(outer.height, 480);
        }
    } else {
        EXPECT_TRUE(frame.empty());
        EXPECT_EQ(x.TopLevel(window), window);
        EXPECT_EQ(inner.x, 0);
        EXPECT_EQ(inner.y, 0);
        EXPECT_EQ(inner.width, 640);
        EXPECT_EQ(inner.height, 480);
    }
    // The drawing area is what the menu bar leaves, all of it drawn.
    ScreenRect client = ClientRect(window);
    EXPECT_EQ(client.width, inner.width);
    EXPECT_GT(client.y, inner.y);
    EXPECT_EQ(client.y + client.height, inner.y + inner.height);
    // Mutter fades a window in as it maps it.
    EXPECT_TRUE(WaitUntil(5, [&] {
        Picture p = Grab(client);
        return p.Count(Sky) > p.width * p.height / 2;
    }));
}

// Iconified, the window draws nothing, whether the manager unmaps it or
// (mutter) keeps it mapped and says so in WM_STATE; restored, it draws the
// whole picture again at its old size: the size messages of both reached
// the program.
TEST_P(Desktop, IconifyAndRestoreBringTheWholePictureBack)
{
    if (Is("i3"))
        GTEST_SKIP() << "i3 has no iconic state: it ignores the request to iconify";
    Props x;
    ASSERT_NE(x.d, nullptr);
    const std::string id = std::to_string(window);
    const unsigned long client = DrawingArea(x.d, window);
    ASSERT_NE(client, 0u);
    ScreenRect before = ClientRect(window);
    ASSERT_GT(PicturesDrawn(client, 30, 1), 0) << "not drawing while shown";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With a manager the user iconifies; without one an iconified window
        // is an unmapped one.
        ASSERT_TRUE(Xdo(std::string(Managed() ? "windowminimize" : "windowunmap") + " --sync " + id));
        if (Managed()) {
            EXPECT_TRUE(WaitUntil(5, [&] { return WmState(x.d, window) == IconicState; })) << "not iconic";
        }
        // Mutter keeps it mapped; the others unmap it.
        if (Is("mutter")) {
            EXPECT_TRUE(Viewable(x.d, window)) << "mutter unmapped it";
        } else {
            EXPECT_TRUE(WaitForNoWindow(mainTitle, 5)) << "still shown";
        }
        // From when the program has read the iconify, for a hundred periods
        // of its timer, to an answer that its loop turned meanwhile.
        EXPECT_EQ(PicturesBetweenPings(window, client, 1.0), 0) << "drawing while minimised";
        EXPECT_TRUE(IsRunning(pid));
        ASSERT_TRUE(Xdo(std::string(Managed() ? "windowactivate" : "windowmap") + " --sync " + id));
        ASSERT_NE(WaitForWindow(mainTitle, 5), 0u) << "not shown again";
        if (Managed()) {
            EXPECT_TRUE(WaitUntil(5, [&] { return WmState(x.d, window) == NormalState; })) << "still iconic";
        }
        ScreenRect after = ClientRect(window);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        // A viewport left at 0 x 0 would show the sky alone.
        EXPECT_TRUE(Shows([](const Picture &p) { return p.Count(Green) > 300; })) << "grid not drawn after the restore";
        EXPECT_TRUE(WaitUntil(5, [&] {
            Picture p = Grab(ClientRect(window));
            return p.Count(Sky) > p.width * p.height / 2;
        }));
    }
    Type("Escape");
    EXPECT_NE(WaitForWindow("Exit", 5), 0u) << "the program does not answer after the restore";
}

// _NET_WM_ICON holds the icon at every size the desktop's icon set has,
// each the same picture as that set's file of its size, not one size
// scaled: task switchers take the size they show.
TEST_P(Desktop, TheWindowCarriesTheIconAtEverySize)
{
    Props x;
    ASSERT_NE(x.d, nullptr);
    std::vector<long> v = x.AllLongs(window, "_NET_WM_ICON");
    std::map<long, std::vector<unsigned long>> pictures; // by width
    for (size_t i = 0; i + 2 <= v.size();) {
        long w = v[i], h = v[i + 1];
        ASSERT_EQ(w, h) << "not square";
        ASSERT_GT(w, 0);
        ASSERT_LE(i + 2 + (size_t)(w * h), v.size()) << "picture cut short";
        EXPECT_EQ(pictures.count(w), 0u) << w << " twice";
        pictures[w].assign(v.begin() + (long)i + 2, v.begin() + (long)i + 2 + w * h);
        i += 2 + (size_t)(w * h);
    }
    std::vector<long> sizes;
    for (auto &p : pictures)
        sizes.push_back(p.first);
    EXPECT_EQ(sizes, (std::vector<long>{16, 24, 32, 48, 64, 128, 256}));
    for (auto &p : pictures) {
        SCOPED_TRACE(p.first);
        const std::string png = std::string(KURENOPI_SOURCE_DIR "/resources/icons/hicolor/kurenopi-") +
                                std::to_string(p.first) + ".png";
        ProgramRun converted = RunProgram({"convert", png, "rgba:-"});
        ASSERT_EQ(converted.status, 0) << png;
        ASSERT_EQ(converted.output.size(), p.second.size() * 4) << png;
        const unsigned char *rgba = reinterpret_cast<const unsigned char *>(converted.output.data());
        int differing = 0;
        for (size_t k = 0; k < p.second.size(); ++k) {
            unsigned long argb = ((unsigned long)rgba[4 * k + 3] << 24) | ((unsigned long)rgba[4 * k] << 16) |
                                 ((unsigned long)rgba[4 * k + 1] << 8) | rgba[4 * k + 2];
            differing += (p.second[k] & 0xFFFFFFFFul) != argb;
        }
        EXPECT_EQ(differing, 0) << "not the picture of that size";
    }
}

// The manager's ping (WM_PROTOCOLS, _NET_WM_PING) comes back to the root
// window with its timestamp and window, as from a program whose loop turns.
TEST_P(Desktop, PingIsAnswered)
{
    Props x;
    ASSERT_NE(x.d, nullptr);
    Atom protocols = x.A("WM_PROTOCOLS"), ping = x.A("_NET_WM_PING");
    Atom *listed = nullptr;
    int count = 0;
    bool offered = false;
    if (XGetWMProtocols(x.d, window, &listed, &count)) {
        for (int i = 0; i < count; i++)
            offered |= listed[i] == ping;
        XFree(listed);
    }
    EXPECT_TRUE(offered) << "WM_PROTOCOLS lacks _NET_WM_PING";
    Window root = DefaultRootWindow(x.d);
    XSelectInput(x.d, root, SubstructureNotifyMask);
    for (long stamp : {1000L, 2000L}) {
        SendPing(x.d, window, stamp);
        bool answered = WaitUntil(5, [&] {
            while (XPending(x.d)) {
                XEvent r;
                XNextEvent(x.d, &r);
                if (r.type == ClientMessage && r.xclient.window == root && r.xclient.message_type == protocols &&
                    (Atom)r.xclient.data.l[0] == ping && r.xclient.data.l[1] == stamp &&
                    (unsigned long)r.xclient.data.l[2] == window)
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(answered) << "no answer to the ping of " << stamp;
    }
    EXPECT_TRUE(IsRunning(pid));
}

namespace {

// Who has the keyboard: the X input focus and, under a manager, the window
// it calls active. A manager's change of focus carrying an older time than
// a change made before it is dropped by the server, so the two can differ.
struct FocusState {
    unsigned long focus = 0, active = 0;
};

FocusState ReadFocus(Display *d)
{
    FocusState s;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    s.focus = focus;
    std::vector<long> active = LongProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW");
    s.active = active.empty() ? 0 : (unsigned long)active[0];
    return s;
}

} // namespace

// Ten openings of the dialogs and boxes in turn, each typed at the main
// window as the other rows do (after xdotool gave it the focus, with no
// time): while one is open the keyboard is its, and once it is gone the
// main window's again.
TEST_P(Desktop, AnOpenDialogHasTheFocusEveryTime)
{
    Props x;
    ASSERT_NE(x.d, nullptr);
    auto on = [&](unsigned long w) {
        return WaitUntil(10, [&] {
            FocusState s = ReadFocus(x.d);
            return s.focus == w && (!Managed() || s.active == w);
        });
    };
    for (int opening = 0; opening < 10; ++opening) {
        const Kind &k = kinds[1 + opening % (sizeof kinds / sizeof kinds[0] - 1)];
        SCOPED_TRACE(std::string(k.name) + ", opening " + std::to_string(opening + 1));
        Type(k.open);
        unsigned long w = WaitForWindow(k.title, 10);
        ASSERT_NE(w, 0u) << "did not open";
        bool focused = on(w);
        FocusState s = ReadFocus(x.d);
        ASSERT_TRUE(focused) << "the focus is not on it: X focus 0x" << std::hex << s.focus << ", active 0x"
                             << s.active << ", main window 0x" << window;
        // Typed where the focus is: it closes only if the focus is its.
        ASSERT_TRUE(Key(k.close));
        ASSERT_TRUE(WaitForNoWindow(k.title, 10)) << "did not close";
        focused = on(window);
        s = ReadFocus(x.d);
        ASSERT_TRUE(focused) << "the main window did not get the focus back: X focus 0x" << std::hex << s.focus
                             << ", active 0x" << s.active;
    }
    EXPECT_TRUE(IsRunning(pid));
}

// The GL failure box comes while the main window is made, before it is
// shown: it is the main window's own (transient for it) all the same, and
// over it. The program reaches it as users do, under an address-space
// limit that leaves no room for the GL driver.
class GlFailureBox : public Desktop {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDesktop()); }
};

// The window's rectangle with the frame its manager gives it.
ScreenRect OuterRect(Display *d, unsigned long window)
{
    ScreenRect inner = WindowRect(window);
    std::vector<long> frame = LongProperty(d, window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    if (frame.size() != 4)
        return inner;
    return {inner.x - (int)frame[0], inner.y - (int)frame[2], inner.width + (int)(frame[0] + frame[1]),
            inner.height + (int)(frame[2] + frame[3])};
}

TEST_P(GlFailureBox, IsTheMainWindowsOwnAndOverIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit; shell_tests reach the box "
                    "through the layer's switch";
#endif
    Props x;
    ASSERT_NE(x.d, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeErrors());
    // The child inherits the limit; this process has its own back at once.
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    struct rlimit limited = before;
    limited.rlim_cur = (rlim_t)150 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    pid = LaunchProgram(KURENOPI_BINARY, errors);
    setrlimit(RLIMIT_AS, &before);
    ASSERT_GT(pid, 0);

    unsigned long box = WaitForWindow("Error", 30);
    ASSERT_NE(box, 0u) << "no GL failure box";
    unsigned long owner = x.TransientFor(box);
    // The box's rectangle with its frame, and the frame's uneven part: the
    // layer centres the box it makes, and managers put their frames round
    // it in their own ways (mutter 48 above the box, openbox over where it
    // was asked to be), so a box is centred on its owner within that part.
    ScreenRect inner = WindowRect(box), b = OuterRect(x.d, box);
    const int slackX = std::abs((inner.x - b.x) - (b.x + b.width - inner.x - inner.width)) / 2 + 2;
    const int slackY = std::abs((inner.y - b.y) - (b.y + b.height - inner.y - inner.height)) / 2 + 2;
    EXPECT_TRUE(x.HasAtom(box, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
    // Answered where the keyboard is: the box has it.
    ASSERT_TRUE(WaitUntil(10, [&] { return ReadFocus(x.d).focus == box; })) << "the box has not the focus";
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(WaitForNoWindow("Error", 10));
    window = WaitForWindow(mainTitle, 30);
    ASSERT_NE(window, 0u) << "no main window";

    EXPECT_EQ(owner, window) << "not transient for the main window";
    ScreenRect m = OuterRect(x.d, window);
    int bx = b.x + b.width / 2, by = b.y + b.height / 2;
    EXPECT_TRUE(bx > m.x && bx < m.x + m.width && by > m.y && by < m.y + m.height)
        << "box at " << b.x << "," << b.y << " " << b.width << "x" << b.height << ", main window at " << m.x << ","
        << m.y << " " << m.width << "x" << m.height;
    if (!Is("i3")) {
        EXPECT_NEAR(bx, m.x + m.width / 2, slackX) << "not centred on the main window";
        EXPECT_NEAR(by, m.y + m.height / 2, slackY);
    }
    ASSERT_TRUE(IsRunning(pid));
    EndsThroughTheExitBox(errors);
}

namespace {

std::string ManagerName(const ::testing::TestParamInfo<std::string> &info)
{
    return info.param.empty() ? std::string("NoWindowManager") : "Under_" + info.param;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(WindowManager, Desktop, ::testing::Values("", "openbox", "mutter", "metacity", "i3"),
                         ManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManager, GlFailureBox, ::testing::Values("", "openbox", "mutter", "metacity", "i3"),
                         ManagerName);
