// Greyed items in a real window's menu, from a resource table of this
// test's own (the program's menu greys nothing), driven with xdotool on a
// private X server: the keys' highlight goes onto greyed items as onto any
// other, and neither Enter, a click nor the mnemonic chooses one.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/resource.h"
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/support/helper_process.h"
#include "tests/menus/menu_window_fixture.h"

#include <X11/Xlib.h> // after gtest: Xlib's None would hide a gtest name

namespace {

const WORD greyedMenu = 300;
const MenuItemResource greyedMenuItems[] = {
    {MF_POPUP | MENU_END, 0, "Edit(&E)"},
    {0, 201, "One(&O)"},
    {MF_GRAYED, 202, "Two(&T)"},
    {MF_SEPARATOR, 0, nullptr},
    {0, 203, "Three(&R)"},
    {MF_GRAYED | MENU_END, 204, "Four(&F)"},
};
const MenuResource greyedMenus[] = {
    {greyedMenu, greyedMenuItems, sizeof greyedMenuItems / sizeof greyedMenuItems[0]},
};

} // namespace

// In place of the program's table.
const ResourceTable programResources = {nullptr, 0, greyedMenus, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr};

namespace {

std::vector<std::string> words;
std::function<void()> onWord;

// A menu message as a word; greyed items are marked.
std::string Token(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENTERMENULOOP: return "enter";
    case WM_EXITMENULOOP: return "exit";
    case WM_INITMENUPOPUP: return "popup";
    case WM_COMMAND: return "command " + std::to_string(LOWORD(wParam));
    case WM_MENUSELECT:
        if (lParam == 0 && HIWORD(wParam) == 0xFFFF)
            return "close";
        if (HIWORD(wParam) & MF_POPUP)
            return "title";
        return "item " + std::to_string(LOWORD(wParam)) + ((HIWORD(wParam) & MF_GRAYED) ? " greyed" : "");
    default: return "";
    }
}

LRESULT CALLBACK GreyedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::string word = Token(message, wParam, lParam);
    if (!word.empty()) {
        words.push_back(word);
        if (onWord)
            onWord();
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class GreyedMenu : public MenuWindowFixture {
protected:
    void SetUp() override
    {
        words.clear();
        onWord = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenMenuWindow(GreyedWindowProc, greyedMenu, "GreyedMenuTest", 400, 300));
        // The pointer away from where the popup opens.
        ASSERT_TRUE(Xdo("mousemove --window " + frame + " 390 290"));
        ASSERT_TRUE(Xdo("windowfocus --sync " + frame));
        words.clear();
    }
    void TearDown() override
    {
        onWord = nullptr;
        MenuWindowFixture::TearDown();
    }
    // Each step's xdotool arguments once the word before it was heard
    // (the first at once); then every word the window heard.
    std::vector<std::string> Drive(const std::vector<std::pair<std::string, std::string>> &steps, size_t wordsDue)
    {
        size_t next = 0;
        auto due = [&] {
            if (next < steps.size() && (steps[next].first.empty() || (!words.empty() && words.back() == steps[next].first)))
                Xdo(steps[next++].second);
        };
        onWord = due;
        due();
        EXPECT_TRUE(RunLoopUntil([&] { return words.size() >= wordsDue; })) << "stuck after " << words.size();
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        RunLoopUntil([&] { return std::chrono::steady_clock::now() > until; });
        onWord = nullptr;
        return words;
    }
};


TEST_F(GreyedMenu, TheKeysHighlightGreyedItemsThatNeverRun)
{
    std::vector<std::string> heard = Drive(
        {
            {"", "key alt+e"},
            {"item 201", "key Down"},
            // Enter chooses nothing and the popup stays; its mnemonic neither.
            {"item 202 greyed", "key --delay 100 Return t Down"},
            {"item 203", "key End"},
            {"item 204 greyed", "key Down"},
            {"item 201", "key Up"},
            {"item 204 greyed", "key Escape Escape"},
        },
        12);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "title", "popup", "item 201", "item 202 greyed", "item 203",
                                               "item 204 greyed", "item 201", "item 204 greyed", "title", "close",
                                               "exit"}));
}

// From a process of its own (the window's is busy in its menu), once the
// popup shows: a click on the second of its four equal rows.
static void ClickSecondRowWhenShown()
{
    Display *d = XOpenDisplay(nullptr);
    for (int i = 0; d && i < 500; i++) {
        // The popup, below the small window of the open title.
        std::vector<Popup> popups = MenuPopups(d, 20);
        if (popups.size() == 2) {
            const ScreenRect &r = popups[0].rect.y > popups[1].rect.y ? popups[0].rect : popups[1].rect;
            std::string x = std::to_string(r.x + r.width / 2), y = std::to_string(r.y + r.height * 3 / 8);
            execlp("xdotool", "xdotool", "mousemove", x.c_str(), y.c_str(), "click", "1", (char *)nullptr);
            break;
        }
        usleep(20000);
    }
    _exit(1);
}

pid_t ClickSecondRowOnceShown()
{
    ChildStreams own;
    own.quiet = false;
    return StartChild(ClickSecondRowWhenShown, own);
}

TEST_F(GreyedMenu, AClickOnAGreyedItemLeavesThePopupOpen)
{
    // A key typed after the click still moves the highlight in the popup.
    pid_t clicker = -1;
    onWord = [&] {
        if (words.back() == "item 201" && clicker < 0)
            clicker = ClickSecondRowOnceShown();
        else if (words.back() == "item 202 greyed")
            Xdo("key Down");
        else if (words.back() == "item 203")
            Xdo("key Escape Escape");
    };
    Xdo("key alt+e");
    EXPECT_TRUE(RunLoopUntil([&] { return !words.empty() && words.back() == "exit"; }));
    onWord = nullptr;
    int status = -1;
    if (clicker > 0)
        waitpid(clicker, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the popup was never shown, or the click failed";
    EXPECT_EQ(words, (std::vector<std::string>{"enter", "title", "popup", "item 201", "item 202 greyed", "item 203",
                                               "title", "close", "exit"}));
}

} // namespace
