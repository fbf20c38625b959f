// The built program's windows as the desktop and its tools see them, with
// no window manager and under openbox: titles that xdotool and pagers can
// read, dialogs and message boxes as modal dialogs of the main window, the
// main window's outer size, and iconifying and restoring it.
#include "tests/program_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>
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
    std::string command = "xdotool search --name '" + name + "' 2>/dev/null";
    FILE *out = popen(command.c_str(), "r");
    if (!out)
        return ids;
    unsigned long id;
    while (fscanf(out, "%lu", &id) == 1)
        ids.push_back(id);
    pclose(out);
    return ids;
}

bool Contains(const std::vector<unsigned long> &v, unsigned long x)
{
    for (unsigned long y : v)
        if (y == x)
            return true;
    return false;
}

// Param: true under openbox, false with no window manager.
class Desktop : public Program, public ::testing::WithParamInterface<bool> {
protected:
    bool UnderOpenbox() const override { return GetParam(); }
};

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
    {"About box", "ﾊﾞｰｼﾞｮﾝ情報", "alt+slash", "Return", 1},
    {"heights dialog", "高さの初期設定", "alt+s h", "Escape", 1},
    {"division dialog", "分割の設定", "alt+s s", "Escape", 1},
    {"material dialog", "材質の設定", "alt+s o", "Escape", 1},
    {"colour dialog", "色の設定", "alt+v c", "Escape", 1},
    {"exit box", "Exit", "Escape", "n", 0},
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
            if (GetParam()) {
                // What openbox offers the user. It keeps minimise on every
                // dialog whatever the hints say (it never lets them remove a
                // button), so only maximise and resize can be checked.
                std::vector<long> actions = LongProperty(x.d, w, "_NET_WM_ALLOWED_ACTIONS");
                EXPECT_FALSE(actions.empty());
                // Openbox offers close on every window whatever the hints;
                // the exit box ignores it.
                if (k.closable) {
                    EXPECT_TRUE(x.HasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
                }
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
    unsigned long top = x.TopLevel(window);
    ASSERT_NE(top, 0u);
    ScreenRect outer = WindowRect(top);
    EXPECT_EQ(outer.x, 0);
    EXPECT_EQ(outer.y, 0);
    EXPECT_EQ(outer.width, 640);
    EXPECT_EQ(outer.height, 480);

    ScreenRect inner = WindowRect(window);
    std::vector<long> frame = LongProperty(x.d, window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    if (GetParam()) {
        ASSERT_EQ(frame.size(), 4u);
        EXPECT_GT(frame[2], 0) << "openbox gives the window a caption";
        EXPECT_EQ(inner.width + frame[0] + frame[1], 640);
        EXPECT_EQ(inner.height + frame[2] + frame[3], 480);
    } else {
        EXPECT_TRUE(frame.empty());
        EXPECT_EQ(inner.width, 640);
        EXPECT_EQ(inner.height, 480);
    }
    // The drawing area is what the menu bar leaves, all of it drawn.
    ScreenRect client = ClientRect(window);
    EXPECT_EQ(client.width, inner.width);
    EXPECT_GT(client.y, inner.y);
    EXPECT_EQ(client.y + client.height, inner.y + inner.height);
    Picture p = Grab(client);
    EXPECT_GT(p.Count(Sky), p.width * p.height / 2);
}

// Iconified the window goes, and restored it draws the whole picture again
// at its old size: the size messages of both reached the program.
TEST_P(Desktop, IconifyAndRestoreBringTheWholePictureBack)
{
    const std::string id = std::to_string(window);
    ScreenRect before = ClientRect(window);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With a manager the user iconifies; without one an iconified window
        // is an unmapped one.
        ASSERT_TRUE(Xdo(std::string(GetParam() ? "windowminimize" : "windowunmap") + " --sync " + id));
        EXPECT_TRUE(WaitForNoWindow(mainTitle, 5)) << "still shown";
        Xdo("sleep 0.3");
        EXPECT_TRUE(IsRunning(pid));
        ASSERT_TRUE(Xdo(std::string(GetParam() ? "windowactivate" : "windowmap") + " --sync " + id));
        ASSERT_NE(WaitForWindow(mainTitle, 5), 0u) << "not shown again";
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

INSTANTIATE_TEST_SUITE_P(WindowManager, Desktop, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "UnderOpenbox" : "NoWindowManager");
                         });
