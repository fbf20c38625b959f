// Real keyboard and mouse input (xdotool, XTEST) against real windows on a
// private X server: key and character messages, mouse messages in client
// coordinates, and message boxes answered from the keyboard while the
// owner's timer keeps ticking.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Input moves the one pointer and keyboard focus of a display: each test
// process gets a server of its own.
TestDesktop *const desktop = UseTestDesktop();

// FSHIFT | FCONTROL | FALT as GetKeyState reports them.
UINT ModifiersHeld()
{
    return (GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
           (GetKeyState(VK_MENU) < 0 ? FALT : 0);
}

struct KeyMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT modifiers;
};

class Input : public WindowTest {
protected:
    std::vector<KeyMessage> keys;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        window = OpenWindow(MenuClass(), 100, 100);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return x.Viewable(ClientWindowId(window)); }));
        ASSERT_TRUE(Xdo("windowfocus --sync " + std::to_string(FrameWindowId(window))));
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window; })) << "window did not get the focus";
        seen.clear();
    }
    // The program's loop, noting each key message with the modifiers it carried.
    bool Loop(const std::function<bool()> &done)
    {
        return PumpUntil([&] {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSCHAR)
                    keys.push_back({msg.message, msg.wParam, msg.lParam, ModifiersHeld()});
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            return done();
        });
    }
    std::string Describe()
    {
        std::string out;
        char line[80];
        for (const KeyMessage &k : keys) {
            snprintf(line, sizeof line, "[%#x %#lx %#lx] ", k.message, (unsigned long)k.wParam,
                     (unsigned long)k.lParam);
            out += line;
        }
        return out;
    }
    int Client(int *cx, int *cy, int *w, int *h)
    {
        RECT r;
        GetClientRect(window, &r);
        *w = r.right;
        *h = r.bottom;
        return ClientScreenOrigin(window, cx, cy);
    }
    bool MoveTo(int rootX, int rootY)
    {
        return Xdo("mousemove --sync " + std::to_string(rootX) + " " + std::to_string(rootY));
    }
    // Handles everything the server has sent so far, motion included (FLTK
    // keeps only the last of the moves it finds queued together).
    void Settle()
    {
        SyncDisplay();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
};

TEST_F(Input, KeysBecomeKeyAndCharacterMessages)
{
    const UINT none = 0;
    struct {
        const char *keys;
        UINT down, vk, charMessage;
        unsigned character;
        UINT modifiers;
    } cases[] = {
        {"space", WM_KEYDOWN, VK_SPACE, WM_CHAR, ' ', 0},
        {"Return", WM_KEYDOWN, VK_RETURN, WM_CHAR, '\r', 0},
        {"Escape", WM_KEYDOWN, VK_ESCAPE, WM_CHAR, 0x1B, 0},
        {"ctrl+p", WM_KEYDOWN, 'P', WM_CHAR, 0x10, FCONTROL},
        {"a", WM_KEYDOWN, 'A', WM_CHAR, 'a', 0},
        {"shift+a", WM_KEYDOWN, 'A', WM_CHAR, 'A', FSHIFT},
        {"7", WM_KEYDOWN, '7', WM_CHAR, '7', 0},
        {"slash", WM_KEYDOWN, VK_OEM_2, WM_CHAR, '/', 0},
        {"shift+slash", WM_KEYDOWN, VK_OEM_2, WM_CHAR, '?', FSHIFT},
        {"alt+slash", WM_SYSKEYDOWN, VK_OEM_2, WM_SYSCHAR, '/', FALT},
        {"Tab", WM_KEYDOWN, VK_TAB, WM_CHAR, '\t', 0},
        {"Left", WM_KEYDOWN, VK_LEFT, none, 0, 0},
        {"Delete", WM_KEYDOWN, VK_DELETE, none, 0, 0},
        {"F10", WM_SYSKEYDOWN, VK_F10, none, 0, 0},
    };
    // F10 alone asks for the menu bar once released (the window's own
    // handling declines it here); no other key does.
    int menuAsked = 0;
    onMessage = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, bool *handled) -> LRESULT {
        if (message == WM_SYSCOMMAND) {
            *handled = true;
            menuAsked += (wParam & 0xFFF0) == SC_KEYMENU && lParam == 0;
        }
        return 0;
    };
    for (const auto &c : cases) {
        keys.clear();
        menuAsked = 0;
        UINT up = c.down == WM_KEYDOWN ? WM_KEYUP : WM_SYSKEYUP;
        ASSERT_TRUE(Xdo(std::string("key --clearmodifiers ") + c.keys)) << c.keys;
        // With Alt let go first, the other key's release is a plain key-up.
        auto isUp = [&](const KeyMessage &k) {
            return (k.message == up || (c.modifiers == FALT && k.message == WM_KEYUP)) && k.wParam == c.vk;
        };
        auto released = [&] {
            for (const KeyMessage &k : keys)
                if (isUp(k))
                    return true;
            return false;
        };
        ASSERT_TRUE(Loop(released)) << c.keys << ": no key-up; " << Describe();
        bool f10 = c.vk == VK_F10;
        if (f10) {
            EXPECT_TRUE(Loop([&] { return menuAsked > 0; })) << "F10 did not ask for the menu bar";
        }
        Loop([] { return true; });
        EXPECT_EQ(menuAsked, f10 ? 1 : 0) << c.keys;
        size_t i = 0;
        while (i < keys.size() && !(keys[i].message == c.down && keys[i].wParam == c.vk))
            i++;
        ASSERT_LT(i, keys.size()) << c.keys << ": no key-down";
        const KeyMessage &down = keys[i];
        EXPECT_EQ(LOWORD(down.lParam), 1) << c.keys << ": repeat count";
        EXPECT_EQ((down.lParam >> 31) & 1, 0) << c.keys;
        EXPECT_EQ((down.lParam >> 30) & 1, 0) << c.keys << ": first press";
        EXPECT_EQ((down.lParam >> 29) & 1, c.modifiers == FALT ? 1 : 0) << c.keys << ": Alt context bit";
        EXPECT_EQ(down.modifiers, c.modifiers) << c.keys;
        ASSERT_LT(i + 1, keys.size());
        const KeyMessage &next = keys[i + 1];
        if (c.charMessage) {
            EXPECT_EQ(next.message, c.charMessage) << c.keys << ": character right after its key";
            EXPECT_EQ(next.wParam, c.character) << c.keys;
        } else {
            EXPECT_NE(next.message, (UINT)WM_CHAR) << c.keys << ": no character for this key";
            EXPECT_NE(next.message, (UINT)WM_SYSCHAR) << c.keys;
        }
        for (const KeyMessage &k : keys) {
            if (isUp(k)) {
                EXPECT_EQ((unsigned long)(k.lParam >> 30) & 3, 3ul) << c.keys << ": key-up transition bits";
            }
        }
    }
    EXPECT_TRUE(IsWindow(window)) << "Escape must not close the window";
    EXPECT_EQ(GetFocus(), window) << "Tab and arrows must not move the focus";
}

// Keys typed faster than the loop runs are read in one go: each still
// carries its own modifiers and character.
TEST_F(Input, KeysReadTogetherKeepTheirOwnModifiers)
{
    ASSERT_TRUE(Xdo("key ctrl+p shift+p p ctrl+shift+p"));
    std::vector<KeyMessage> downs;
    std::vector<WPARAM> chars;
    ASSERT_TRUE(Loop([&] {
        downs.clear();
        chars.clear();
        for (const KeyMessage &k : keys) {
            if (k.message == WM_KEYDOWN && k.wParam == 'P')
                downs.push_back(k);
            if (k.message == WM_CHAR)
                chars.push_back(k.wParam);
        }
        return downs.size() == 4 && chars.size() == 4;
    })) << Describe();
    const UINT modifiers[4] = {FCONTROL, FSHIFT, 0, FCONTROL | FSHIFT};
    const WPARAM typed[4] = {0x10, 'P', 'p', 0x10};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(downs[i].modifiers, modifiers[i]) << i;
        EXPECT_EQ(chars[i], typed[i]) << i;
    }
}

// Input read in one go and taken a message at a time: GetKeyState tells
// each message's own moment (the keys as its event left them), whatever
// was pressed or released after it; GetAsyncKeyState tells the keyboard as
// it is now.
class KeyState : public Input {
protected:
    int cx = 0, cy = 0;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Input::SetUp());
        int w, h;
        ASSERT_TRUE(Client(&cx, &cy, &w, &h));
        ASSERT_TRUE(MoveTo(cx + 10, cy + 10));
        Settle();
    }
    void TearDown() override
    {
        Xdo("keyup shift keyup ctrl mouseup 1");
        Input::TearDown();
    }
    std::string Move(int x, int y) { return " mousemove --sync " + std::to_string(cx + x) + " " + std::to_string(cy + y); }
    // The input of `keys` (none for "") read together, then each key and mouse message
    // taken, with the keys held as GetKeyState then tells them:
    // "move", "down:P C" (P pressed with Ctrl held), ... ; one line each.
    std::string TakeOneByOne(const std::string &keys, const std::function<void(const MSG &)> &each = nullptr)
    {
        if (!keys.empty() && !Xdo(keys))
            return "xdotool failed";
        SyncDisplay(); // everything the server has for us is read before the first is taken
        std::string out;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (each)
                each(msg);
            std::string name = Name(msg);
            if (!name.empty()) {
                std::string held = std::string(GetKeyState(VK_CONTROL) < 0 ? "C" : "") +
                                   (GetKeyState(VK_SHIFT) < 0 ? "S" : "") + (GetKeyState(VK_MENU) < 0 ? "A" : "") +
                                   (GetKeyState(VK_LBUTTON) < 0 ? "L" : "");
                out += name + (held.empty() ? "" : " " + held) + "\n";
            }
            DispatchMessage(&msg);
        }
        return out;
    }
    static std::string Name(const MSG &msg)
    {
        auto key = [](WPARAM vk) -> std::string {
            switch (vk) {
            case VK_CONTROL: return "Ctrl";
            case VK_SHIFT: return "Shift";
            case VK_MENU: return "Alt";
            default: return std::string(1, (char)vk);
            }
        };
        switch (msg.message) {
        case WM_MOUSEMOVE: return "move";
        case WM_LBUTTONDOWN: return "press";
        case WM_LBUTTONUP: return "release";
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return "down:" + key(msg.wParam);
        case WM_KEYUP:
        case WM_SYSKEYUP: return "up:" + key(msg.wParam);
        default: return "";
        }
    }
};

TEST_F(KeyState, EachMessageTakenTellsTheKeysAsItsEventLeftThem)
{
    struct {
        const char *what;
        std::string keys;
        const char *taken;
    } cases[] = {
        {"Ctrl pressed and released between two moves", Move(20, 20) + " keydown ctrl keyup ctrl" + Move(30, 30),
         "move\ndown:Ctrl C\nup:Ctrl\nmove\n"},
        {"Shift held across a click and a move", " keydown shift mousedown 1" + Move(40, 40) + " mouseup 1 keyup shift",
         "down:Shift S\npress SL\nmove SL\nrelease S\nup:Shift\n"},
        {"the same key with Ctrl, then without", " keydown ctrl keydown p keyup p keyup ctrl keydown p keyup p",
         "down:Ctrl C\ndown:P C\nup:P C\nup:Ctrl\ndown:P\nup:P\n"},
        {"Alt let go before the key", " keydown alt keydown p keyup alt keyup p" + Move(50, 50),
         "down:Alt A\ndown:P A\nup:Alt\nup:P\nmove\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TakeOneByOne(c.keys), c.taken) << c.what;
        Settle();
    }
}

// What the program took last decides GetKeyState; the keyboard now is
// GetAsyncKeyState's.
TEST_F(KeyState, MessagesQueuedBeforeAChangeKeepTheStateOfTheirMoment)
{
    std::string taken;
    // Shift goes down after the move was read and is still down: the move
    // was made without it.
    taken = TakeOneByOne(Move(20, 20) + " keydown shift", [](const MSG &msg) {
        if (msg.message == WM_MOUSEMOVE) {
            EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "the move was made before Shift went down";
            EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0) << "Shift is down now";
        }
    });
    EXPECT_EQ(taken, "move\ndown:Shift S\n");
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // Let go, and not yet taken: the program still has Shift down. (The
    // server has the release once xdotool is through.)
    ASSERT_TRUE(Xdo("keyup shift"));
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0) << "Shift is up now";
    EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "the release is not taken yet";
    EXPECT_EQ(TakeOneByOne(""), "up:Shift\n");
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// A message's time is when its input was read: never later than the clock
// when the program takes it, however much came in one go.
TEST_F(KeyState, BurstsKeepTheTimeTheyWereReadAt)
{
    std::string keys;
    for (int i = 0; i < 40; i++)
        keys += " keydown p keyup p";
    int taken = 0;
    std::string ahead;
    TakeOneByOne(keys, [&](const MSG &msg) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP)
            return;
        taken++;
        int32_t early = (int32_t)(msg.time - GetTickCount());
        if (early > 0 && ahead.empty())
            ahead = "message " + std::to_string(taken) + " stamped " + std::to_string(early) + " ms ahead";
    });
    EXPECT_EQ(taken, 80);
    EXPECT_EQ(ahead, "");
}

TEST_F(Input, MouseMessagesComeInClientCoordinatesAndOnlyOverTheClientArea)
{
    int cx, cy, w, h;
    ASSERT_TRUE(Client(&cx, &cy, &w, &h));
    ASSERT_TRUE(MoveTo(cx + 100, cy + 50));
    ASSERT_TRUE(PumpUntil([&] {
        const Seen *m = LastSeen(WM_MOUSEMOVE);
        return m && m->lParam == MAKELPARAM(100, 50);
    })) << "move over the client area not seen";
    int move = FindSeen(WM_MOUSEMOVE);
    ASSERT_GT(move, 0);
    EXPECT_EQ(seen[move - 1].message, (UINT)WM_SETCURSOR);
    EXPECT_EQ(seen[move - 1].wParam, (WPARAM)window);
    EXPECT_EQ(seen[move - 1].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));

    seen.clear();
    ASSERT_TRUE(Xdo("mousedown 1"));
    ASSERT_TRUE(PumpUntil([&] { return LastSeen(WM_LBUTTONDOWN) != nullptr; }));
    int down = FindSeen(WM_LBUTTONDOWN);
    EXPECT_EQ(seen[down].lParam, MAKELPARAM(100, 50));
    EXPECT_EQ(seen[down].wParam, (WPARAM)MK_LBUTTON);
    ASSERT_GT(down, 0);
    EXPECT_EQ(seen[down - 1].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));

    ASSERT_TRUE(MoveTo(cx + 130, cy + 80));
    ASSERT_TRUE(PumpUntil([&] {
        const Seen *m = LastSeen(WM_MOUSEMOVE);
        return m && m->lParam == MAKELPARAM(130, 80) && m->wParam == MK_LBUTTON;
    })) << "drag not seen with MK_LBUTTON alone";

    // Out past the right edge, over the menu bar, and back in.
    ASSERT_TRUE(MoveTo(cx + w + 40, cy + 80));
    Settle();
    ASSERT_TRUE(MoveTo(cx + 50, cy - 8));
    Settle();
    ASSERT_TRUE(MoveTo(cx + 30, cy + h + 30)); // below the window
    Settle();
    ASSERT_TRUE(Xdo("keydown ctrl"));
    ASSERT_TRUE(MoveTo(cx + 60, cy + 70));
    ASSERT_TRUE(PumpUntil([&] {
        const Seen *m = LastSeen(WM_MOUSEMOVE);
        return m && m->lParam == MAKELPARAM(60, 70);
    })) << "back inside not seen";
    EXPECT_EQ(LastSeen(WM_MOUSEMOVE)->wParam, (WPARAM)(MK_LBUTTON | MK_CONTROL));
    ASSERT_TRUE(Xdo("keyup ctrl"));
    for (const Seen &s : seen) {
        if (s.message == WM_MOUSEMOVE) {
            EXPECT_TRUE(LOWORD(s.lParam) < w && HIWORD(s.lParam) < h)
                << "move outside the client area delivered: " << LOWORD(s.lParam) << "," << HIWORD(s.lParam);
        }
    }

    ASSERT_TRUE(Xdo("mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return LastSeen(WM_LBUTTONUP) != nullptr; }));
    EXPECT_EQ(LastSeen(WM_LBUTTONUP)->lParam, MAKELPARAM(60, 70));
    EXPECT_EQ(LastSeen(WM_LBUTTONUP)->wParam & MK_LBUTTON, 0u);

    seen.clear();
    ASSERT_TRUE(Xdo("click 3"));
    ASSERT_TRUE(PumpUntil([&] { return LastSeen(WM_RBUTTONUP) != nullptr; }));
    ASSERT_NE(LastSeen(WM_RBUTTONDOWN), nullptr);
    EXPECT_EQ(LastSeen(WM_RBUTTONDOWN)->wParam, (WPARAM)MK_RBUTTON);
    EXPECT_EQ(LastSeen(WM_RBUTTONUP)->wParam, 0u);
}

// A quick drag read in one go (press, move, release) still reports the
// move with the button held, between the press and the release.
TEST_F(Input, DragReadTogetherKeepsItsMove)
{
    int cx, cy, w, h;
    ASSERT_TRUE(Client(&cx, &cy, &w, &h));
    ASSERT_TRUE(MoveTo(cx + 40, cy + 40));
    Settle();
    seen.clear();
    ASSERT_TRUE(Xdo("mousedown 1 mousemove --sync " + std::to_string(cx + 90) + " " + std::to_string(cy + 120) +
                    " mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return LastSeen(WM_LBUTTONUP) != nullptr; }));
    int down = FindSeen(WM_LBUTTONDOWN), up = FindSeen(WM_LBUTTONUP);
    ASSERT_GE(down, 0);
    bool dragged = false;
    for (int i = down; i < up; i++)
        dragged = dragged || (seen[i].message == WM_MOUSEMOVE && seen[i].wParam == MK_LBUTTON &&
                              seen[i].lParam == MAKELPARAM(90, 120));
    EXPECT_TRUE(dragged) << "the move of the drag was lost";
    EXPECT_EQ(seen[down].lParam, MAKELPARAM(40, 40));
    EXPECT_EQ(seen[up].lParam, MAKELPARAM(90, 120));
}

TEST_F(Input, FocusChangesActivateAndDeactivate)
{
    HWND other = OpenWindow(PlainClass(), 800, 100);
    ASSERT_TRUE(PumpUntil([&] { return x.Viewable(FrameWindowId(other)); }));
    for (int round = 0; round < 2; round++) {
        HWND to = round ? window : other, from = round ? other : window;
        ASSERT_TRUE(Xdo("windowfocus --sync " + std::to_string(FrameWindowId(from))));
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == from; }));
        seen.clear();
        ASSERT_TRUE(Xdo("windowfocus --sync " + std::to_string(FrameWindowId(to))));
        ASSERT_TRUE(PumpUntil([&] { return CountSeen(WM_SETFOCUS, to) > 0; })) << round;
        EXPECT_EQ(CountSeen(WM_KILLFOCUS, from), 1) << round;
        ASSERT_NE(LastSeen(WM_ACTIVATE, from), nullptr) << round;
        EXPECT_EQ(LOWORD(LastSeen(WM_ACTIVATE, from)->wParam), (WORD)WA_INACTIVE);
        ASSERT_NE(LastSeen(WM_ACTIVATE, to), nullptr) << round;
        EXPECT_EQ(LOWORD(LastSeen(WM_ACTIVATE, to)->wParam), (WORD)WA_ACTIVE);
        EXPECT_EQ(GetFocus(), to);
    }
    DestroyWindow(other);
}

// Maximising covers the screen: on a private server it disturbs no one.
TEST_F(Input, ResizeAndShowStatesReportTheClientSize)
{
    RECT client;
    GetClientRect(window, &client);
    int bar = 480 - client.bottom;
    ASSERT_EQ(client.right, 640);
    ASSERT_GT(bar, 0);

    x.Resize(FrameWindowId(window), 700, 500);
    EXPECT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_RESTORED, 700, 500 - bar); })) << "resize not reported";
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 700);
    EXPECT_EQ(client.bottom, 500 - bar);

    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_MINIMIZED, 0, 0); }));
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);

    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_RESTORED, 700, 500 - bar); }));

    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_TRUE(PumpUntil([&] {
        const Seen *s = LastSize();
        return s && s->wParam == SIZE_MAXIMIZED && LOWORD(s->lParam) > 700 && HIWORD(s->lParam) > 500;
    })) << "maximising not reported";
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(PumpUntil([&] { return LastSizeIs(SIZE_RESTORED, 700, 500 - bar); }));
}

// --- message boxes ---

TEST_F(Input, MessageBoxAnswersFromTheKeyboardWhileTheOwnerKeepsTicking)
{
    // A Yes/No box has no cancel: Escape, Alt+F4 and the close box do
    // nothing to it, and the key after them answers. An OK box takes each
    // of them as OK.
    struct {
        UINT type;
        bool close; // the close box first
        const char *key;
        int expected;
    } cases[] = {
        {MB_OK | MB_ICONWARNING, false, "Return", IDOK},
        {MB_OK | MB_ICONWARNING, false, "Escape", IDOK},
        {MB_OK | MB_ICONWARNING, false, "space", IDOK},
        {MB_OK | MB_ICONWARNING, true, "", IDOK},
        {MB_YESNO | MB_ICONWARNING, false, "Return", IDYES},
        {MB_YESNO | MB_ICONWARNING, false, "n", IDNO},
        {MB_YESNO | MB_ICONWARNING, false, "y", IDYES},
        {MB_YESNO | MB_ICONWARNING, false, "Escape Return", IDYES},
        {MB_YESNO | MB_ICONWARNING, false, "alt+F4 Return", IDYES},
        {MB_YESNO | MB_ICONWARNING, true, "Return", IDYES},
        {MB_YESNO | MB_ICONWARNING, false, "Tab Return", IDNO},
        {MB_YESNO | MB_ICONWARNING, false, "Tab space", IDNO},
        // The box's keys count whatever modifiers are held.
        {MB_OK | MB_ICONWARNING, false, "ctrl+Return", IDOK},
        {MB_YESNO | MB_ICONWARNING, false, "Tab ctrl+Return", IDNO},
        {MB_YESNO | MB_ICONWARNING, false, "ctrl+n", IDNO},
    };
    int cx, cy, w, h;
    ASSERT_TRUE(Client(&cx, &cy, &w, &h));
    int fx, fy, fw, fh;
    ASSERT_TRUE(x.Geometry(FrameWindowId(window), &fx, &fy, &fw, &fh));
    int round = 0;
    for (const auto &c : cases) {
        round++;
        int boxTicks = 0;
        bool answered = false, clicked = false;
        std::string caption;
        int bx = 0, by = 0, bw = 0, bh = 0;
        onMessage = [&](HWND, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
            HWND box = ActiveMessageBox();
            if (m != WM_TIMER || !box || !x.Viewable(FrameWindowId(box)))
                return 0;
            boxTicks++;
            if (boxTicks == 1) {
                PostMessage(window, WM_USER + 7, 0, 0);
            } else if (boxTicks == 2 && !clicked) {
                clicked = true; // the owner takes no clicks while the box is open
                MoveTo(cx + 20 + round, cy + h - 20); // --sync waits for a real move
                Xdo("click 1");
            } else if (boxTicks >= 5 && !answered) {
                answered = true;
                caption = x.Title(FrameWindowId(box));
                x.Geometry(FrameWindowId(box), &bx, &by, &bw, &bh);
                if (c.close)
                    x.AskToClose(FrameWindowId(box));
                if (*c.key)
                    Xdo("windowfocus --sync " + std::to_string(FrameWindowId(box)) + " key --delay 20 " + c.key);
            }
            return 0;
        };
        UINT_PTR timer = SetTimer(window, 1, 10, nullptr);
        ASSERT_NE(timer, 0u);
        seen.clear();
        int result = MessageBox(window, "終了しますか？", "Exit", c.type);
        size_t duringBox = seen.size();
        EXPECT_EQ(result, c.expected) << c.key;
        EXPECT_TRUE(answered) << c.key;
        EXPECT_GE(boxTicks, 5) << "the owner's timer stopped during the box";
        EXPECT_EQ(ActiveMessageBox(), nullptr);
        EXPECT_EQ(caption, "Exit");
        EXPECT_NEAR(bx + bw / 2, fx + fw / 2, 2) << "box not centred on its owner";
        EXPECT_NEAR(by + bh / 2, fy + fh / 2, 2);
        EXPECT_GT(CountSeen(WM_USER + 7), 0) << "posted message not dispatched during the box";
        EXPECT_EQ(CountSeen(WM_LBUTTONDOWN), 0) << "the owner took a click while the box was open";
        EXPECT_EQ(CountSeen(WM_KEYDOWN), 0) << "the owner took the box's key";
        onMessage = nullptr;
        // A cursor message follows, so that a paused picture resumes.
        EXPECT_TRUE(PumpUntil([&] {
            for (size_t i = duringBox; i < seen.size(); i++)
                if (seen[i].message == WM_SETCURSOR && seen[i].hwnd == window)
                    return true;
            return false;
        })) << "no WM_SETCURSOR after the box closed";
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == window; })) << "the owner did not get the focus back";
        KillTimer(window, timer);
    }
}

// A box another client destroys ends as if closed, and whatever the user
// types at the owner afterwards reaches it, even when the program reads
// the destruction and the key in one go (a busy program does).
TEST_F(Input, KeysTypedAfterAVanishedBoxReachItsOwner)
{
    for (UINT type : {(UINT)(MB_OK | MB_ICONWARNING), (UINT)(MB_YESNO | MB_ICONWARNING)}) {
        bool destroyed = false;
        onMessage = [&](HWND, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
            HWND box = ActiveMessageBox();
            if (m != WM_TIMER || destroyed || !box || !x.Viewable(FrameWindowId(box)))
                return 0;
            destroyed = true;
            // All of it while the program is busy here: it reads the
            // destruction, the focus and the key together afterwards.
            Xdo("windowclose " + std::to_string(FrameWindowId(box)));
            Xdo("windowfocus --sync " + std::to_string(FrameWindowId(window)) + " key Escape");
            return 0;
        };
        UINT_PTR timer = SetTimer(window, 1, 10, nullptr);
        ASSERT_NE(timer, 0u);
        int result = MessageBox(window, "終了しますか？", "Exit", type);
        KillTimer(window, timer);
        onMessage = nullptr;
        ASSERT_TRUE(destroyed);
        EXPECT_EQ(result, type == (UINT)(MB_OK | MB_ICONWARNING) ? IDOK : IDNO) << "a vanished box answers as its close box";
        EXPECT_EQ(ActiveMessageBox(), nullptr);
        keys.clear();
        EXPECT_TRUE(Loop([&] {
            for (const KeyMessage &k : keys)
                if (k.message == WM_KEYDOWN && k.wParam == VK_ESCAPE)
                    return true;
            return false;
        })) << "the key typed after the box went was lost: " << Describe();
    }
}

// Boxes without an owner sit mid-screen; long text is broken into lines
// (Japanese between any two characters) instead of widening the box.
TEST_F(Input, MessageBoxWithoutOwnerSitsMidScreenAndWrapsLongText)
{
    static XConnection *connection;
    static bool answered;
    static int bx, by, bw, bh;
    connection = &x;
    TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) {
        HWND box = ActiveMessageBox();
        if (answered || !box || !connection->Viewable(FrameWindowId(box)))
            return;
        answered = true;
        connection->Geometry(FrameWindowId(box), &bx, &by, &bw, &bh);
        Xdo("windowfocus --sync " + std::to_string(FrameWindowId(box)) + " key Return");
    };
    std::string longText;
    for (int i = 0; i < 12; i++)
        longText += "これ以上の分割は出来ません";
    struct {
        std::string text;
        int w, h;
    } boxes[] = {{"これ以上の分割は出来ません", 0, 0}, {longText, 0, 0}};
    for (auto &b : boxes) {
        answered = false;
        UINT_PTR timer = SetTimer(nullptr, 0, 10, proc);
        EXPECT_EQ(MessageBox(nullptr, b.text.c_str(), "Error", MB_OK | MB_ICONWARNING), IDOK);
        KillTimer(nullptr, timer);
        ASSERT_TRUE(answered);
        EXPECT_NEAR(bx + bw / 2, 1280 / 2, 2);
        EXPECT_NEAR(by + bh / 2, 1024 / 2, 2);
        b.w = bw;
        b.h = bh;
    }
    EXPECT_GT(boxes[0].w, 200);
    EXPECT_LT(boxes[1].w, 700) << "long text widened the box instead of wrapping";
    EXPECT_GT(boxes[1].w, boxes[0].w);
    EXPECT_GT(boxes[1].h, boxes[0].h + 30) << "long text not on several lines";
}

} // namespace
