// Accelerator table 109 through TranslateAccelerator's matching: which key
// messages become which commands, with the modifiers held at the key's
// event.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "tests/menus/menu_doubles.h"

namespace {

// A handle that is compared but never dereferenced here: 1 gives 0x1000 and 2 gives 0x2000, so two
// windows can be told apart and neither is null.
HWND FakeWindow(int n)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 * n));
}

// One key message and the command it must become. `modifiers` goes into heldModifiers, not into
// the message; `what` labels failures and also feeds the test's name.
struct KeyCase {
    const char *what;
    UINT message;
    WPARAM key;
    UINT modifiers;
    int command; // 0: not translated
};

// Most commands have near misses beside them: the same key with a modifier more or less, released,
// or arriving as a character. CMD_ABOUT is matched on the typed character with Alt held, so the
// '/' key's own press (VK_OEM_2) and a virtual key that merely equals '/' must both give 0.
const KeyCase keyCases[] = {
    {"Ctrl+P", WM_KEYDOWN, 'P', FCONTROL, CMD_TOGGLE_POLYGONS},
    {"Ctrl+Shift+P", WM_KEYDOWN, 'P', FCONTROL | FSHIFT, 0},
    {"Ctrl+Alt+P", WM_SYSKEYDOWN, 'P', FCONTROL | FALT, 0},
    {"plain P", WM_KEYDOWN, 'P', 0, 0},
    {"Ctrl+P released", WM_KEYUP, 'P', FCONTROL, 0},
    {"Ctrl+F", WM_KEYDOWN, 'F', FCONTROL, CMD_TOGGLE_FOG},
    {"Ctrl+L", WM_KEYDOWN, 'L', FCONTROL, CMD_TOGGLE_LIGHTING},
    {"Ctrl+N", WM_KEYDOWN, 'N', FCONTROL, CMD_TOGGLE_NORMALS},
    {"Ctrl+Z", WM_KEYDOWN, 'Z', FCONTROL, CMD_ZOOM_IN},
    {"Ctrl+X", WM_KEYDOWN, 'X', FCONTROL, CMD_ZOOM_OUT},
    {"Ctrl+Shift+Z", WM_KEYDOWN, 'Z', FCONTROL | FSHIFT, 0},
    {"Alt+F is the menu's, not Ctrl+F", WM_SYSKEYDOWN, 'F', FALT, 0},
    {"Esc", WM_KEYDOWN, VK_ESCAPE, 0, CMD_EXIT},
    {"Shift+Esc", WM_KEYDOWN, VK_ESCAPE, FSHIFT, 0},
    {"Enter", WM_KEYDOWN, VK_RETURN, 0, CMD_RESET},
    {"Space", WM_KEYDOWN, VK_SPACE, 0, CMD_SUBDIVIDE},
    {"Ctrl+Space", WM_KEYDOWN, VK_SPACE, FCONTROL, 0},
    {"Shift+Space", WM_KEYDOWN, VK_SPACE, FSHIFT, 0},
    {"Space released", WM_KEYUP, VK_SPACE, 0, 0},
    {"Space as a character", WM_CHAR, ' ', 0, 0},
    {"Alt+/ typed", WM_SYSCHAR, '/', FALT, CMD_ABOUT},
    {"Alt+? typed", WM_SYSCHAR, '?', FALT | FSHIFT, CMD_ABOUT},
    {"'/' typed with Alt held", WM_CHAR, '/', FALT, CMD_ABOUT},
    {"plain '/'", WM_CHAR, '/', 0, 0},
    {"plain '?'", WM_CHAR, '?', FSHIFT, 0},
    {"the '/' key pressed with Alt", WM_SYSKEYDOWN, VK_OEM_2, FALT, 0},
    {"virtual key 0x2F with Alt", WM_SYSKEYDOWN, '/', FALT, 0},
    {"Alt+/ released", WM_SYSKEYUP, VK_OEM_2, FALT, 0},
    {"Ctrl+P as a character", WM_CHAR, 0x10, FCONTROL, 0},
};

// gtest finds this by argument-dependent lookup and prints the label instead of the struct's
// bytes.
void PrintTo(const KeyCase &key, std::ostream *out)
{
    *out << key.what;
}

class AcceleratorTest : public ::testing::TestWithParam<KeyCase> {
protected:
    // Both globals outlive a case, so each one starts with an empty list and no key held.
    void SetUp() override
    {
        recordedMessages.clear();
        heldModifiers = 0;
    }
};

TEST_P(AcceleratorTest, TranslatesExactlyTheTableEntries)
{
    const KeyCase &key = GetParam();
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    // Must be set before the translation, which asks the doubles for the key state while it
    // matches.
    heldModifiers = key.modifiers;
    // The command goes to the window given, whichever window the key was for.
    MSG msg = {FakeWindow(2), key.message, key.key, 0x00010001, 0, {0, 0}};

    int translated = TranslateAcceleratorWith(FakeWindow(1), table, &msg, acceleratorDoubles);

    // The return value alone would not show that nothing was sent, so the list is checked too.
    if (key.command == 0) {
        EXPECT_EQ(translated, 0) << key.what;
        EXPECT_TRUE(recordedMessages.empty()) << key.what;
        return;
    }
    EXPECT_EQ(translated, 1) << key.what;
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(recordedMessages.size(), 1u) << key.what;
    const RecordedMessage &sent = recordedMessages[0]; // sent: a post would not be recorded
    EXPECT_EQ(sent.window, FakeWindow(1)) << key.what;
    EXPECT_EQ(sent.message, (UINT)WM_COMMAND) << key.what;
    // The high word is 1 for a command from an accelerator; one from a menu has 0 there.
    EXPECT_EQ(sent.wParam, MAKEWPARAM(key.command, 1)) << key.what;
    EXPECT_EQ(sent.lParam, 0) << key.what;
}

// gtest allows letters, digits and underscores in a name and wants each one unique. "Alt+/ typed"
// and "Alt+? typed" both turn into "Alt___typed", and the index, 20 and 21, keeps them apart.
std::string CaseName(const ::testing::TestParamInfo<KeyCase> &info)
{
    std::string name;
    // isalnum is undefined for negative values, hence the cast to unsigned char.
    for (const char *c = info.param.what; *c; c++)
        name += isalnum((unsigned char)*c) ? *c : '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table109, AcceleratorTest, ::testing::ValuesIn(keyCases), CaseName);

TEST(AcceleratorLoad, SharesOneTableAndRefusesMissingOrNamedOnes)
{
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS)), table);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(110)), nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, "MainMenu"), nullptr);
}

TEST(AcceleratorLoad, NothingIsTranslatedWithoutTableWindowOrMessage)
{
    recordedMessages.clear();
    heldModifiers = 0;
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    // Space with nothing held is a key the table does translate, so each 0 below comes from the
    // missing argument and not from a key without an entry.
    MSG space = {FakeWindow(1), WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorWith(FakeWindow(1), nullptr, &space, acceleratorDoubles), 0);
    EXPECT_EQ(TranslateAcceleratorWith(nullptr, table, &space, acceleratorDoubles), 0);
    EXPECT_EQ(TranslateAcceleratorWith(FakeWindow(1), table, nullptr, acceleratorDoubles), 0);
    EXPECT_TRUE(recordedMessages.empty());
}

} // namespace
