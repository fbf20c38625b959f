// The menu bar and accelerators of a real window on a private X server,
// driven with xdotool: the messages a window hears while its menu is used,
// and the commands keys become through the main loop.
#include <gtest/gtest.h>

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/window/window.h"
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "tests/support/helper_process.h"
#include "tests/menus/menu_window_fixture.h"

namespace {

// One message as the window procedure got it, with its parameters left packed so that tests can
// compare flags, positions and menu handles exactly.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Global, since the window procedure is a plain function that knows nothing of the fixture; SetUp
// empties it for each test.
std::vector<Heard> heard;
// Called from inside the window procedure. While a menu is open its own loop runs and RunLoopUntil
// does not get to check its condition, so this is where a test sends the next key or click.
std::function<void(const Heard &)> onMessage;

// Chooses what is recorded. WM_SETCURSOR and WM_CHAR are not the menu's: tests use them to see
// that the window is hearing other input again, or that a key got past the menu.
bool MenuMessage(UINT message)
{
    switch (message) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_COMMAND:
    case WM_SETCURSOR:
    case WM_CHAR:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (MenuMessage(message)) {
        // Recorded before the callback runs, so a callback that looks at `heard` finds the current
        // message as its last element.
        heard.push_back({message, wParam, lParam});
        if (onMessage)
            onMessage(heard.back());
    }
    // Recorded messages get the default handling too. The window itself acts on no command, so a
    // check mark that changed would be the menu's doing.
    return DefWindowProc(window, message, wParam, lParam);
}

// The base fixture's window with the program's main menu and accelerator table, plus the searches
// through `heard` that the tests share.
class MenuWindow : public MenuWindowFixture {
protected:
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;

    void SetUp() override
    {
        heard.clear();
        onMessage = nullptr;
        // An ASSERT inside OpenMenuWindow returns from that function alone; without this wrapper
        // SetUp would go on with a window that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenMenuWindow(TestWindowProc, IDM_MAIN_MENU, "MenuTest", 640, 480));
        menu = GetMenu(window);
        accelerators = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
        ASSERT_NE(accelerators, nullptr);
        ASSERT_TRUE(Xdo("windowfocus --sync " + frame));
        // Emptied a second time, so that nothing heard while the window opened and took the focus
        // counts as the test's.
        heard.clear();
    }
    void TearDown() override
    {
        // Comes before the window is destroyed: the callback refers to locals of a test body that
        // has already returned, and the base's TearDown still dispatches messages.
        onMessage = nullptr;
        MenuWindowFixture::TearDown();
    }
    // Hides the base's version, so that every test of this class runs its loop with the
    // accelerator table.
    bool RunLoopUntil(const std::function<bool()> &done) { return MenuWindowFixture::RunLoopUntil(done, accelerators); }

    // Gives the list's size when the message is absent. Callers compare with size(), and a loop
    // that starts from the result then does nothing.
    static size_t IndexOf(const std::vector<Heard> &list, UINT message, size_t from = 0)
    {
        for (size_t i = from; i < list.size(); i++)
            if (list[i].message == message)
                return i;
        return list.size();
    }

    bool CommandHeard() const { return IndexOf(heard, WM_COMMAND) < heard.size(); }
    // Searches from behind the first command, so cursor messages heard before or during the menu
    // do not count.
    bool CursorAfterCommand() const
    {
        size_t command = IndexOf(heard, WM_COMMAND);
        return command < heard.size() && IndexOf(heard, WM_SETCURSOR, command + 1) < heard.size();
    }

    // The menu messages from the first WM_ENTERMENULOOP to the command.
    std::vector<Heard> MenuSequence() const
    {
        std::vector<Heard> sequence;
        // Cursor and character messages are left out so that the tests can address menu messages
        // by position. A menu left without a command gives everything up to the end of `heard`.
        for (size_t i = IndexOf(heard, WM_ENTERMENULOOP); i < heard.size(); i++) {
            if (heard[i].message == WM_SETCURSOR || heard[i].message == WM_CHAR)
                continue;
            sequence.push_back(heard[i]);
            if (heard[i].message == WM_COMMAND)
                break;
        }
        return sequence;
    }

    // Looks for the FLTK bar among the window's children by type, not by place. Null when there is
    // no native window or no bar, which the tests assert against before using it.
    Fl_Menu_Bar *Bar() const
    {
        Fl_Window *native = NativeWindow(window);
        for (int i = 0; native && i < native->children(); i++)
            if (Fl_Menu_Bar *bar = dynamic_cast<Fl_Menu_Bar *>(native->child(i)))
                return bar;
        return nullptr;
    }
};


// Opening, highlighting, closing, then the chosen command, in this order.
void ExpectMenuSequence(const std::vector<Heard> &sequence, HMENU menu, int popupIndex, WORD command,
                        WORD inputFlag)
{
    // `popupIndex` is the popup's position on the bar; `inputFlag` is 0 for a menu worked by keys
    // and MF_MOUSESELECT for one worked by clicks.
    HMENU popup = GetSubMenu(menu, popupIndex);
    // The shortest full run is eight: enter, init, title, popup, one item, close, exit, command.
    // The ASSERT leaves before the fixed positions below are read.
    ASSERT_GE(sequence.size(), 8u);
    EXPECT_EQ(sequence[0].message, (UINT)WM_ENTERMENULOOP);
    EXPECT_EQ(sequence[1].message, (UINT)WM_INITMENU);
    EXPECT_EQ(sequence[1].wParam, (WPARAM)menu);
    EXPECT_EQ(sequence[2].message, (UINT)WM_MENUSELECT);
    // For a popup the low word is its position on the bar, where for an item it is the command.
    EXPECT_EQ(sequence[2].wParam, MAKEWPARAM(popupIndex, MF_POPUP | MF_HILITE | inputFlag));
    EXPECT_EQ(sequence[2].lParam, (LPARAM)menu);
    EXPECT_EQ(sequence[3].message, (UINT)WM_INITMENUPOPUP);
    EXPECT_EQ(sequence[3].wParam, (WPARAM)popup);
    EXPECT_EQ(sequence[3].lParam, MAKELPARAM(popupIndex, 0));
    // Item highlights in the popup, the chosen one last.
    size_t i = 4;
    // The closing WM_MENUSELECT has lParam 0, so the loop ends on it with `i` as its index. After
    // three highlights `i` is 7 and the sequence must be 10 long.
    for (; i < sequence.size() && sequence[i].message == WM_MENUSELECT && sequence[i].lParam != 0; i++) {
        EXPECT_EQ(sequence[i].lParam, (LPARAM)popup);
        // Highlights on the way may come from the pointer or the keys, so the mouse bit is masked
        // out here; the last one is held to `inputFlag` below.
        EXPECT_EQ(HIWORD(sequence[i].wParam) & ~MF_MOUSESELECT, (WORD)MF_HILITE);
    }
    ASSERT_GT(i, 4u) << "no item was highlighted";
    EXPECT_EQ(LOWORD(sequence[i - 1].wParam), command);
    EXPECT_EQ(HIWORD(sequence[i - 1].wParam), (WORD)(MF_HILITE | inputFlag));
    // Exactly three messages may follow the highlights: close, exit and command.
    ASSERT_EQ(sequence.size(), i + 3);
    EXPECT_EQ(sequence[i].message, (UINT)WM_MENUSELECT);
    // Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu has closed.
    EXPECT_EQ(sequence[i].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(sequence[i].lParam, 0);
    EXPECT_EQ(sequence[i + 1].message, (UINT)WM_EXITMENULOOP);
    EXPECT_EQ(sequence[i + 2].message, (UINT)WM_COMMAND);
    // A high word of 0 marks a menu's command; the same command from an accelerator has 1.
    EXPECT_EQ(sequence[i + 2].wParam, MAKEWPARAM(command, 0));
    EXPECT_EQ(sequence[i + 2].lParam, 0);
}

TEST_F(MenuWindow, AltSOpensSettingsAndTheKeyboardPicksAnItem)
{
    // Opening by keyboard already highlights position 0, so two Downs reach position 2, the
    // polygons item.
    onMessage = [&](const Heard &m) {
        if (m.message == WM_INITMENUPOPUP && m.wParam == (WPARAM)GetSubMenu(menu, 1))
            Xdo("key --delay 20 Down Down Return"); // from 高さの初期設定 to ポリゴンで描画
    };
    ASSERT_TRUE(Xdo("key alt+s"));
    ASSERT_TRUE(RunLoopUntil([&] { return CursorAfterCommand(); }));
    ExpectMenuSequence(MenuSequence(), menu, 1, CMD_TOGGLE_POLYGONS, 0);
    // The menu itself changes no check mark: the command's handler does.
    EXPECT_EQ(GetMenuState(menu, CMD_TOGGLE_POLYGONS, MF_BYCOMMAND), (UINT)MF_UNCHECKED);
}

// Keys typed quickly are read together with the one that opens the menu:
// those behind it are the menu's, as if typed once it was open, and none
// reaches the window afterwards.
TEST_F(MenuWindow, KeysTypedAheadOfTheMenuGoToIt)
{
    // All typed before the loop reads anything.
    ASSERT_TRUE(Xdo("key --delay 20 alt+v c"));
    SyncDisplay();
    ASSERT_TRUE(RunLoopUntil([&] { return CursorAfterCommand(); })) << "the typed-ahead key did not choose";
    // `c` is the mnemonic of 色の設定(&C) in popup 2. An item chosen by its letter must still be
    // reported as highlighted before the menu closes.
    ExpectMenuSequence(MenuSequence(), menu, 2, CMD_COLOUR_SETTINGS, 0);
    for (const Heard &h : heard)
        EXPECT_NE(h.message, (UINT)WM_CHAR) << "the menu's key reached the window: " << (char)h.wParam;
}

TEST_F(MenuWindow, ClickingFileThenItsItemPostsExit)
{
    // The second click waits for the popup's own message, as the item has no place on the screen
    // before that. Both positions count from the frame window's corner.
    onMessage = [&](const Heard &m) {
        if (m.message == WM_INITMENUPOPUP && m.wParam == (WPARAM)GetSubMenu(menu, 0))
            Xdo("mousemove --window " + frame + " 40 38 click 1"); // ｱﾌﾟﾘｹｰｼｮﾝの終了
    };
    ASSERT_TRUE(Xdo("mousemove --window " + frame + " 15 12 click 1"));
    ASSERT_TRUE(RunLoopUntil([&] { return CursorAfterCommand(); }));
    // Title and item were both clicked, so both highlights must carry the mouse flag.
    ExpectMenuSequence(MenuSequence(), menu, 0, CMD_EXIT, MF_MOUSESELECT);
}

// Runs an xdotool command over and over in the background until stopped.
struct Repeating {
    pid_t pid = -1;
    void Start(const std::string &args)
    {
        // The shell keeps repeating with a pause of 0.1 s, and the output of each round is thrown
        // away.
        std::string loop = "while :; do xdotool " + args + " >/dev/null 2>&1; sleep 0.1; done";
        ChildStreams own;
        own.quiet = false;
        pid = StartProgram({"/bin/sh", "-c", loop}, own);
    }
    void Stop()
    {
        // The guard matters: kill with a pid of -1 would signal every process it may. Since `pid`
        // goes back to -1 below, a second Stop does nothing.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // Ends the loop also when a failed ASSERT leaves the test early.
    ~Repeating() { Stop(); }
};

TEST_F(MenuWindow, PointingAtAnItemReportsItsHighlight)
{
    // The pointer goes over ｱﾌﾟﾘｹｰｼｮﾝの終了 (no click) by way of the client
    // area, again until the item is reported: a move made while the popup is
    // still being mapped can be lost.
    Repeating wiggle;
    onMessage = [&](const Heard &m) {
        if (m.message == WM_INITMENUPOPUP)
            wiggle.Start("mousemove --window " + frame + " 300 300 mousemove --window " + frame + " 40 38");
        if (m.message == WM_MENUSELECT && LOWORD(m.wParam) == CMD_EXIT) {
            // Stopped before the Escapes are typed, so that no new round moves the pointer back
            // onto the item while the menu is closing.
            wiggle.Stop();
            Xdo("key Escape Escape"); // the popup, then the bar
        }
    };
    ASSERT_TRUE(Xdo("mousemove --window " + frame + " 15 12 click 1"));
    ASSERT_TRUE(RunLoopUntil([&] { return IndexOf(heard, WM_EXITMENULOOP) < heard.size(); }));
    std::vector<Heard> sequence = MenuSequence();
    // No command ends this sequence, so it runs to the exit: enter, init, title, popup, item,
    // title, close and exit are the least it can hold.
    ASSERT_GE(sequence.size(), 8u);
    // Counted from the end, because the pointer may have caused further highlights before: the
    // last four are item, title, close and exit.
    const Heard &item = sequence[sequence.size() - 4];
    EXPECT_EQ(item.wParam, MAKEWPARAM(CMD_EXIT, MF_HILITE | MF_MOUSESELECT));
    EXPECT_EQ(item.lParam, (LPARAM)GetSubMenu(menu, 0));
    // Escape took the highlight back to the title, by the keyboard.
    EXPECT_EQ(sequence[sequence.size() - 3].wParam, MAKEWPARAM(0, MF_POPUP | MF_HILITE));
    EXPECT_EQ(sequence[sequence.size() - 2].wParam, MAKEWPARAM(0, 0xFFFF));
}

// The pointer moving the open menu to another title: Escape then goes back
// to that title on the bar, and the arrows count from it.
TEST_F(MenuWindow, EscapeAfterThePointerMovedReturnsToItsTitle)
{
    Fl_Menu_Bar *bar = Bar();
    ASSERT_NE(bar, nullptr);
    const Fl_Menu_Item *items = bar->menu();
    // A title is taken to be its measured text plus 16 wide, and the first to start at 3. With
    // texts of 60 and 50 the first title takes 76, the second 66, and the middle of the second is
    // at 3 + 76 + 33 = 112.
    int first = items[0].measure(nullptr, bar) + 16;
    // next() steps over the items of the first popup, so this is the second title and not the
    // first item.
    const Fl_Menu_Item *second = items[0].next();
    int secondX = 3 + first + (second->measure(nullptr, bar) + 16) / 2;
    Repeating wiggle;
    // Makes the second popup's step happen once, and keeps the last step from answering a
    // highlight that came before it.
    bool moved = false;
    onMessage = [&](const Heard &m) {
        // Goes back and forth between the two titles until the second popup opens, since a single
        // move can be lost.
        if (m.message == WM_INITMENUPOPUP && m.wParam == (WPARAM)GetSubMenu(menu, 0))
            wiggle.Start("mousemove --window " + frame + " 15 12 mousemove --window " + frame + " " +
                         std::to_string(secondX) + " 12");
        if (m.message == WM_INITMENUPOPUP && m.wParam == (WPARAM)GetSubMenu(menu, 1) && !moved) {
            moved = true;
            wiggle.Stop();
            // The pointer leaves the bar for the client area first, so that it does not rest on a
            // title when the keys take over.
            Xdo("mousemove --window " + frame + " 600 400 key Escape");
        }
        // The value is compared whole, so a highlight with MF_MOUSESELECT does not match: this
        // waits for the one that Escape brings back, not the one the pointer made.
        if (moved && m.message == WM_MENUSELECT && m.wParam == MAKEWPARAM(1, MF_POPUP | MF_HILITE))
            Xdo("key Right Escape"); // to 表示, then out
    };
    ASSERT_TRUE(Xdo("mousemove --window " + frame + " 15 12 click 1"));
    ASSERT_TRUE(RunLoopUntil([&] { return IndexOf(heard, WM_EXITMENULOOP) < heard.size(); }));
    std::vector<Heard> sequence = MenuSequence();
    ASSERT_GE(sequence.size(), 5u);
    // From the end again, as the pointer's part varies in length: title 1, title 2, close, exit.
    EXPECT_EQ(sequence[sequence.size() - 4].wParam, MAKEWPARAM(1, MF_POPUP | MF_HILITE)) << "back on 設定";
    EXPECT_EQ(sequence[sequence.size() - 3].wParam, MAKEWPARAM(2, MF_POPUP | MF_HILITE)) << "Right to 表示";
    EXPECT_EQ(sequence[sequence.size() - 2].wParam, MAKEWPARAM(0, 0xFFFF));
}

// A popup opened by a click has no item highlighted: Up starts from its
// last item, and Down then wraps round to the first.
TEST_F(MenuWindow, UpInAClickedPopupStartsFromItsLastItem)
{
    Fl_Menu_Bar *bar = Bar();
    ASSERT_NE(bar, nullptr);
    const Fl_Menu_Item *items = bar->menu();
    int first = items[0].measure(nullptr, bar) + 16;
    int secondX = 3 + first + (items[0].next()->measure(nullptr, bar) + 16) / 2;
    // Each highlight triggers the next key: Up must land on CMD_RESET, the last item, and Down
    // from there on CMD_HEIGHT_SETTINGS, the first. A wrong landing sends nothing more, and the
    // menu stays open.
    onMessage = [&](const Heard &m) {
        if (m.message == WM_INITMENUPOPUP && m.wParam == (WPARAM)GetSubMenu(menu, 1))
            Xdo("key Up");
        if (m.message == WM_MENUSELECT && LOWORD(m.wParam) == CMD_RESET)
            Xdo("key Down");
        if (m.message == WM_MENUSELECT && LOWORD(m.wParam) == CMD_HEIGHT_SETTINGS)
            Xdo("key Escape Escape");
    };
    ASSERT_TRUE(Xdo("mousemove --window " + frame + " " + std::to_string(secondX) + " 12 click 1"));
    ASSERT_TRUE(RunLoopUntil([&] { return IndexOf(heard, WM_EXITMENULOOP) < heard.size(); }));
    std::vector<Heard> sequence = MenuSequence();
    // Nine in all: enter, init, title, popup, last item, first item, title again, close, exit.
    ASSERT_EQ(sequence.size(), 9u);
    EXPECT_EQ(sequence[2].wParam, MAKEWPARAM(1, MF_POPUP | MF_HILITE | MF_MOUSESELECT));
    // The click opened the popup, but the flags follow the latest input, so there is no mouse flag
    // from here on.
    EXPECT_EQ(sequence[4].wParam, MAKEWPARAM(CMD_RESET, MF_HILITE)); // by the keyboard
    EXPECT_EQ(sequence[5].wParam, MAKEWPARAM(CMD_HEIGHT_SETTINGS, MF_HILITE));
    EXPECT_EQ(sequence[6].wParam, MAKEWPARAM(1, MF_POPUP | MF_HILITE));
    EXPECT_EQ(sequence[7].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_FALSE(CommandHeard());
}

TEST_F(MenuWindow, RightArrowMovesToTheNextPopup)
{
    onMessage = [&](const Heard &m) {
        if (m.message == WM_MENUSELECT && LOWORD(m.wParam) == CMD_EXIT)
            Xdo("key Right");
        if (m.message == WM_MENUSELECT && LOWORD(m.wParam) == CMD_HEIGHT_SETTINGS)
            Xdo("key Escape Escape");
    };
    ASSERT_TRUE(Xdo("key alt+f"));
    ASSERT_TRUE(RunLoopUntil([&] { return IndexOf(heard, WM_EXITMENULOOP) < heard.size(); }));
    std::vector<Heard> sequence = MenuSequence();
    // Eleven in all: enter, init, title 0, its popup and first item, title 1, its popup and first
    // item, title 1 again, close, exit. Moving between popups brings neither a close nor a second
    // enter.
    ASSERT_EQ(sequence.size(), 11u);
    EXPECT_EQ(sequence[2].wParam, MAKEWPARAM(0, MF_POPUP | MF_HILITE));
    EXPECT_EQ(sequence[3].wParam, (WPARAM)GetSubMenu(menu, 0));
    EXPECT_EQ(sequence[4].wParam, MAKEWPARAM(CMD_EXIT, MF_HILITE)); // the first item, highlighted on opening
    EXPECT_EQ(sequence[5].message, (UINT)WM_MENUSELECT);
    EXPECT_EQ(sequence[5].wParam, MAKEWPARAM(1, MF_POPUP | MF_HILITE));
    EXPECT_EQ(sequence[5].lParam, (LPARAM)menu);
    EXPECT_EQ(sequence[6].message, (UINT)WM_INITMENUPOPUP);
    EXPECT_EQ(sequence[6].lParam, MAKELPARAM(1, 0));
    EXPECT_EQ(sequence[7].wParam, MAKEWPARAM(CMD_HEIGHT_SETTINGS, MF_HILITE));
    EXPECT_EQ(sequence[7].lParam, (LPARAM)GetSubMenu(menu, 1));
    EXPECT_EQ(sequence[8].wParam, MAKEWPARAM(1, MF_POPUP | MF_HILITE)); // back on the bar
    EXPECT_EQ(sequence[9].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(sequence[10].message, (UINT)WM_EXITMENULOOP);
}

TEST_F(MenuWindow, EscapeClosesTheMenuWithoutACommand)
{
    onMessage = [&](const Heard &m) {
        if (m.message == WM_INITMENUPOPUP)
            Xdo("key Escape Escape"); // the popup, then the bar
    };
    ASSERT_TRUE(Xdo("key alt+v"));
    ASSERT_TRUE(RunLoopUntil([&] { return IndexOf(heard, WM_EXITMENULOOP) < heard.size(); }));
    // No command was chosen, so the sequence runs to the end of `heard` and its last two entries
    // are close and exit.
    std::vector<Heard> sequence = MenuSequence();
    ASSERT_GE(sequence.size(), 2u);
    EXPECT_EQ(sequence[sequence.size() - 2].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(sequence[sequence.size() - 2].lParam, 0);
    EXPECT_EQ(sequence[2].wParam, MAKEWPARAM(2, MF_POPUP | MF_HILITE)); // 表示
    // A later key shows the menu posted nothing meanwhile.
    ASSERT_TRUE(Xdo("key q"));
    ASSERT_TRUE(RunLoopUntil([&] { return IndexOf(heard, WM_CHAR) < heard.size(); }));
    EXPECT_FALSE(CommandHeard());
}

// A menu message as a word: what the window heard, in order.
std::string Token(const Heard &m)
{
    // Popups are named by the position in lParam, items by their command and titles by their
    // position, both from wParam.
    switch (m.message) {
    case WM_ENTERMENULOOP: return "enter";
    case WM_INITMENU: return "init";
    case WM_EXITMENULOOP: return "exit";
    case WM_INITMENUPOPUP: return "popup " + std::to_string(LOWORD(m.lParam));
    case WM_COMMAND: return "command " + std::to_string(LOWORD(m.wParam));
    case WM_CHAR: return "char " + std::string(1, (char)m.wParam);
    case WM_MENUSELECT:
        // Tested before the popup flag: 0xFFFF has every bit set, so a closing message would
        // otherwise read as a title.
        if (m.lParam == 0 && HIWORD(m.wParam) == 0xFFFF)
            return "close";
        // Position 1 with MF_POPUP | MF_HILITE gives "title 1"; with MF_MOUSESELECT added it gives
        // "title 1 mouse", so a highlight by the pointer cannot pass for one by the keys.
        return ((HIWORD(m.wParam) & MF_POPUP) ? "title " : "item ") + std::to_string(LOWORD(m.wParam)) +
               ((HIWORD(m.wParam) & MF_MOUSESELECT) ? " mouse" : "");
    // WM_SETCURSOR ends up here; the test below skips empty words.
    default: return "";
    }
}

// Keys typed as the menu goes, each step once the word before it was heard
// (the first at once), and every menu message the window then heard.
struct KeyboardMenuCase {
    const char *name;
    // A step waits until its word is the last one heard; an empty word waits for nothing.
    std::vector<std::pair<std::string, std::string>> steps; // heard word, then xdotool keys
    // The whole run in order. Its length also tells the loop when to stop waiting.
    std::vector<std::string> heard;
};

TEST_F(MenuWindow, KeyboardMenusAsOnTheOriginal)
{
    // Titles and popups go by position, 0 to 3, and items by command: 105 is the exit item and 104
    // the About box, while 32787 and 32780 are the first and last items of the settings popup. The
    // cases share one window, so each has to leave the menu closed for the next.
    const std::vector<KeyboardMenuCase> cases = {
        {"F10 selects the bar alone; Escape leaves",
         {{"", "F10"}, {"title 0", "Escape"}},
         {"enter", "init", "title 0", "close", "exit"}},
        {"a lone Alt selects the bar; Alt leaves",
         {{"", "alt"}, {"title 0", "alt"}},
         {"enter", "init", "title 0", "close", "exit"}},
        {"F10 leaves the bar too",
         {{"", "F10"}, {"title 0", "F10"}},
         {"enter", "init", "title 0", "close", "exit"}},
        {"Alt+H, Enter runs the About box's command",
         {{"", "alt+h"}, {"item 104", "Return"}},
         {"enter", "init", "title 3", "popup 3", "item 104", "close", "exit", "command 104"}},
        {"F10, Enter, Enter asks to exit",
         {{"", "F10"}, {"title 0", "Return"}, {"item 105", "Return"}},
         {"enter", "init", "title 0", "popup 0", "item 105", "close", "exit", "command 105"}},
        {"Left from the first title wraps to the last; Enter opens it",
         {{"", "F10"}, {"title 0", "Left"}, {"title 3", "Return"}, {"item 104", "Escape"}, {"title 3", "Escape"}},
         {"enter", "init", "title 0", "title 3", "popup 3", "item 104", "title 3", "close", "exit"}},
        {"Right goes round every title; Down opens",
         {{"", "F10"},
          {"title 0", "Right"},
          {"title 1", "Right"},
          {"title 2", "Right"},
          {"title 3", "Right"},
          {"title 0", "Down"},
          {"item 105", "Escape Escape"}},
         {"enter", "init", "title 0", "title 1", "title 2", "title 3", "title 0", "popup 0", "item 105",
          "title 0", "close", "exit"}},
        {"Left inside a popup wraps to the last popup, on its first item",
         {{"", "alt+f"}, {"item 105", "Left"}, {"item 104", "Escape Escape"}},
         {"enter", "init", "title 0", "popup 0", "item 105", "title 3", "popup 3", "item 104", "title 3", "close",
          "exit"}},
        {"a letter picks the open popup's item",
         {{"", "alt+s"}, {"item 32787", "p"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "item 32777", "close", "exit", "command 32777"}},
        {"V inside the settings popup stays there",
         {{"", "alt+s"}, {"item 32787", "v Escape Escape"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "title 1", "close", "exit"}},
        {"D is no mnemonic of the subdivide item",
         {{"", "alt+s"}, {"item 32787", "d Escape Escape"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "title 1", "close", "exit"}},
        {"Up from the first item wraps to the last; Enter runs it",
         {{"", "alt+s"}, {"item 32787", "Up"}, {"item 32780", "Return"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "item 32780", "close", "exit", "command 32780"}},
        {"Down on the last item wraps to the first",
         {{"", "alt+s"}, {"item 32787", "Up"}, {"item 32780", "Down"}, {"item 32787", "Escape Escape"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "item 32780", "item 32787", "title 1", "close",
          "exit"}},
        {"Down and Up step over the separators",
         {{"", "alt+s"},
          {"item 32787", "Down"},
          {"item 32771", "Down"},
          {"item 32777", "Down"},
          {"item 32782", "Down"},
          {"item 32786", "Up"},
          {"item 32782", "Escape Escape"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "item 32771", "item 32777", "item 32782", "item 32786",
          "item 32782", "title 1", "close", "exit"}},
        {"End goes to the last item and Home to the first",
         {{"", "alt+s"}, {"item 32787", "End"}, {"item 32780", "Home"}, {"item 32787", "End"}, {"item 32780", "Return"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "item 32780", "item 32787", "item 32780", "close",
          "exit", "command 32780"}},
        {"Home and End in the middle of a popup",
         {{"", "alt+v"}, {"item 32785", "Down"}, {"item 32783", "Home"}, {"item 32785", "Down"}, {"item 32783", "End"},
          {"item 32784", "Escape Escape"}},
         {"enter", "init", "title 2", "popup 2", "item 32785", "item 32783", "item 32785", "item 32783", "item 32784",
          "title 2", "close", "exit"}},
        {"in a popup of one item the arrows, Home and End stay on it",
         {{"", "alt+h"}, {"item 104", "Down Up Home End Return"}},
         {"enter", "init", "title 3", "popup 3", "item 104", "close", "exit", "command 104"}},
        {"Tab and BackSpace step round as Down and Up, Shift+Tab as Up",
         {{"", "alt+s"},
          {"item 32787", "Tab"},
          {"item 32771", "Tab"},
          {"item 32777", "shift+Tab"},
          {"item 32771", "BackSpace"},
          {"item 32787", "BackSpace"},
          {"item 32780", "Escape Escape"}},
         {"enter", "init", "title 1", "popup 1", "item 32787", "item 32771", "item 32777", "item 32771", "item 32787",
          "item 32780", "title 1", "close", "exit"}},
        {"the keypad's Enter opens the bar's title and runs the item",
         {{"", "F10"}, {"title 0", "KP_Enter"}, {"item 105", "KP_Enter"}},
         {"enter", "init", "title 0", "popup 0", "item 105", "close", "exit", "command 105"}},
        {"Alt in a chord selects nothing",
         {{"", "alt+slash alt+x q"}},
         {"command 104", "char q"}},
    };
    for (const KeyboardMenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        std::vector<std::string> words;
        size_t next = 0;
        // Sends the step that is due. With {"", "F10"} and {"title 0", "Escape"}, the direct call
        // below types F10 and stops, as the next step has a word to wait for; hearing "title 0"
        // then types Escape.
        auto typeDue = [&] {
            while (next < c.steps.size() &&
                   (c.steps[next].first.empty() || (!words.empty() && words.back() == c.steps[next].first))) {
                Xdo("key --delay 30 " + c.steps[next].second);
                next++;
                // One step for each word heard, unless the next waits for nothing. Without the
                // break, two steps with the same word would both go at its first hearing.
                if (next < c.steps.size() && c.steps[next].first.empty())
                    continue;
                break;
            }
        };
        onMessage = [&](const Heard &m) {
            std::string word = Token(m);
            if (word.empty())
                return;
            // Added before typeDue, which looks at the last word.
            words.push_back(word);
            typeDue();
        };
        typeDue();
        // An EXPECT, so that one stuck case still lets the comparison below show its words and the
        // later cases run.
        EXPECT_TRUE(RunLoopUntil([&] { return words.size() >= c.heard.size(); })) << "stuck after " << words.size();
        // Anything more would come at once: the loop runs a little longer.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        RunLoopUntil([&] { return std::chrono::steady_clock::now() > until; });
        // The callback refers to this round's locals, so it is dropped before they go out of
        // scope.
        onMessage = nullptr;
        EXPECT_EQ(words, c.heard);
        // Item highlights name the popup that holds the item, titles the bar.
        for (const Heard &m : heard) {
            // The closing WM_MENUSELECT has no menu in lParam and is passed over.
            if (m.message != WM_MENUSELECT || !m.lParam)
                continue;
            // Stays the bar for a title. For an item the popups are searched for its command:
            // 32783 is found in the popup at position 2, and lParam must be that popup's handle.
            HMENU holder = menu;
            if (!(HIWORD(m.wParam) & MF_POPUP))
                for (int i = 0; i < GetMenuItemCount(menu); i++)
                    for (int j = 0; j < GetMenuItemCount(GetSubMenu(menu, i)); j++)
                        if (GetMenuItemID(GetSubMenu(menu, i), j) == LOWORD(m.wParam))
                            holder = GetSubMenu(menu, i);
            EXPECT_EQ(m.lParam, (LPARAM)holder) << Token(m);
        }
    }
}

TEST_F(MenuWindow, AcceleratorsThroughTheMainLoopUseEachKeysOwnModifiers)
{
    // All the keys are typed before the loop runs, so their modifiers are up again when the
    // messages are read. Ctrl+P gives its command only if the modifiers are those of the key's own
    // event.
    ASSERT_TRUE(Xdo("key --delay 20 ctrl+p ctrl+shift+p space ctrl+space alt+slash slash alt+question "
                    "Escape Return ctrl+z ctrl+x ctrl+alt+x q"));
    // `q` is in no accelerator, so it arrives as a character and marks the end: what was typed
    // before it has been handled.
    ASSERT_TRUE(RunLoopUntil([&] {
        return !heard.empty() && heard.back().message == WM_CHAR && heard.back().wParam == 'q';
    }));
    std::vector<WPARAM> commands;
    for (const Heard &m : heard)
        if (m.message == WM_COMMAND)
            commands.push_back(m.wParam);
    // Eight commands from thirteen keys: Ctrl+Shift+P, Ctrl+Space, the plain slash, Ctrl+Alt+X and
    // `q` give none. The high word 1 shows that each came from an accelerator and not from the
    // menu.
    std::vector<WPARAM> expected = {
        MAKEWPARAM(CMD_TOGGLE_POLYGONS, 1), MAKEWPARAM(CMD_SUBDIVIDE, 1), MAKEWPARAM(CMD_ABOUT, 1),
        MAKEWPARAM(CMD_ABOUT, 1),           MAKEWPARAM(CMD_EXIT, 1),      MAKEWPARAM(CMD_RESET, 1),
        MAKEWPARAM(CMD_ZOOM_IN, 1),         MAKEWPARAM(CMD_ZOOM_OUT, 1),
    };
    EXPECT_EQ(commands, expected);
    // The plain '/' was not translated and reached the window as a character.
    bool slash = false;
    for (const Heard &m : heard)
        slash = slash || (m.message == WM_CHAR && m.wParam == '/');
    EXPECT_TRUE(slash);
}

// What FLTK is given to show: the exact texts, dividers, no FLTK shortcuts
// (the accelerators alone fire commands), and check marks as toggles.
TEST_F(MenuWindow, TheBarShowsTheMenuAndFollowsCheckMarks)
{
    Fl_Menu_Bar *bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->y(), 0);
    const Fl_Menu_Item *items = bar->menu();
    ASSERT_NE(items, nullptr);
    std::vector<std::string> titles, dividersAfter;
    const Fl_Menu_Item *polygons = nullptr;
    // size() also counts the entries without text that end each submenu and the whole array; those
    // are skipped.
    for (int i = 0; i < bar->size(); i++) {
        const Fl_Menu_Item &item = items[i];
        if (!item.text)
            continue;
        EXPECT_EQ(item.shortcut(), 0) << item.text;
        EXPECT_FALSE(item.value()) << item.text;
        if (item.submenu())
            titles.push_back(item.text);
        // A separator is an entry of its own in the menu resource, but in FLTK it is a flag on the
        // item above it. The two separators therefore show up as the items they follow.
        if (item.flags & FL_MENU_DIVIDER)
            dividersAfter.push_back(item.text);
        // The pointer is read again after the CheckMenuItem calls below, so the test also relies
        // on the bar keeping its item array in place when a mark changes.
        if (std::string(item.text) == "ポリゴンで描画(&P)\tCtrl+P")
            polygons = &item;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "設定(&S)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
    EXPECT_EQ(dividersAfter, (std::vector<std::string>{"フォグ効果(&F)\tCtrl+F", "法線の描画(&N)\tCtrl+N"}));
    ASSERT_NE(polygons, nullptr);

    // Made on the menu handle and read from the FLTK item: the bar must follow without being
    // rebuilt by the test.
    CheckMenuItem(menu, CMD_TOGGLE_POLYGONS, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(polygons->checkbox());
    EXPECT_TRUE(polygons->value());
    CheckMenuItem(menu, CMD_TOGGLE_POLYGONS, MF_BYCOMMAND | MF_UNCHECKED);
    EXPECT_FALSE(polygons->value());
}

} // namespace
