// Menu 109: its resource and the loaded menu against one table of the
// program's texts, commands and order; check marks and item states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/winapi.h"
#include "resources/resource_ids.h"

namespace {

// The values index the names in Describe, so the two must keep the same order.
enum Kind { POPUP, ITEM, SEPARATOR };
// One expected entry. Popups and separators have id 0, and a separator's text is null.
struct Entry {
    Kind kind;
    WORD id;
    const char *text;
};

// The bar in order: each POPUP is followed by its items.
const Entry mainMenu[] = {
    {POPUP, 0, "ﾌｧｲﾙ(&F)"},
    {ITEM, CMD_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)\tESC"},
    {POPUP, 0, "設定(&S)"},
    {ITEM, 32787, "高さの初期設定(&H)"},
    {ITEM, 32771, "分割の設定(&S)"},
    {ITEM, 32777, "ポリゴンで描画(&P)\tCtrl+P"},
    {ITEM, 32782, "フォグ効果(&F)\tCtrl+F"},
    {SEPARATOR, 0, nullptr},
    {ITEM, 32786, "材質の設定(&O)"},
    {ITEM, 32778, "光源を使用(&L)\tCtrl+L"},
    {ITEM, 32781, "法線の描画(&N)\tCtrl+N"},
    {SEPARATOR, 0, nullptr},
    {ITEM, 32779, "分割数を増やす(D)\tSpace"},
    {ITEM, 32780, "状態の初期化(&I)\tEnter"},
    {POPUP, 0, "表示(&V)"},
    {ITEM, 32785, "色の設定(&C)"},
    {ITEM, 32783, "ズームイン(&Z)\tCtrl+Z"},
    {ITEM, 32784, "ズームアウト(&X)\tCtrl+X"},
    {POPUP, 0, "ﾍﾙﾌﾟ(&H)"},
    {ITEM, 104, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."},
};
// 20 entries: 4 popups, 14 items and 2 separators.
const int mainMenuSize = sizeof mainMenu / sizeof mainMenu[0];

// Turns an entry into one string, so that the resource, the loaded menu and the table compare in
// the same form and a mismatch prints readably. A null text becomes an empty one.
std::string Describe(Kind kind, WORD id, const char *text)
{
    static const char *kinds[] = {"popup", "item", "separator"};
    return std::string(kinds[kind]) + " " + std::to_string(id) + " \"" + (text ? text : "") + "\"";
}

std::string Describe(const Entry &entry)
{
    return Describe(entry.kind, entry.id, entry.text);
}

TEST(MenuResource, HoldsTheBarInOrderWithNothingCheckedOrGreyed)
{
    const MenuResource *menu = FindMenuResource(MAKEINTRESOURCE(IDM_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    // Stops here on a different count, because the loop reads both tables with the same index.
    ASSERT_EQ(menu->count, mainMenuSize);
    for (int i = 0; i < mainMenuSize; i++) {
        const MenuItemResource &item = menu->items[i];
        Kind kind = (item.flags & MF_POPUP) ? POPUP : (item.flags & MF_SEPARATOR) ? SEPARATOR : ITEM;
        // The id is compared for items alone and the text for all but separators; elsewhere the
        // resource's value is replaced by the 0 or null that the table holds.
        EXPECT_EQ(Describe(kind, kind == ITEM ? item.id : 0, kind == SEPARATOR ? nullptr : item.text),
                  Describe(mainMenu[i]))
            << "entry " << i;
        EXPECT_EQ(item.flags & (MF_CHECKED | MF_GRAYED), 0u) << "entry " << i;
        // A popup's items end at the one marked MENU_END: the last before the next popup.
        bool lastOfPopup = kind != POPUP && (i + 1 == mainMenuSize || mainMenu[i + 1].kind == POPUP);
        if (kind != POPUP) {
            // Entry 1 is followed by the popup at 2, so it must carry the mark; entry 3 is
            // followed by another item and must not.
            EXPECT_EQ((item.flags & MENU_END) != 0, lastOfPopup) << "entry " << i;
        }
    }
}

// Reads a loaded menu back through the menu calls, in the table's form.
std::vector<std::string> ReadBack(HMENU menu)
{
    std::vector<std::string> entries;
    char text[128];
    // Everything on the bar is taken to be a popup; its items are then read by position, as
    // separators have no command to be found by.
    for (int p = 0; p < GetMenuItemCount(menu); p++) {
        GetMenuString(menu, p, text, sizeof text, MF_BYPOSITION);
        HMENU popup = GetSubMenu(menu, p);
        entries.push_back(Describe(POPUP, 0, text));
        for (int i = 0; i < GetMenuItemCount(popup); i++) {
            UINT state = GetMenuState(popup, i, MF_BYPOSITION);
            if (state & MF_SEPARATOR) {
                entries.push_back(Describe(SEPARATOR, 0, nullptr));
                continue;
            }
            GetMenuString(popup, i, text, sizeof text, MF_BYPOSITION);
            entries.push_back(Describe(ITEM, (WORD)GetMenuItemID(popup, i), text));
            // Describe leaves the state out, so a checked or greyed item would go unnoticed in the
            // strings; this catches it.
            EXPECT_EQ(state, (UINT)MF_UNCHECKED) << text;
        }
    }
    return entries;
}

// Comparing the whole list catches a missing, extra or misplaced entry. The 11 expected at
// position 1 of the bar is nine items and two separators.
TEST(LoadedMenu, ReadsBackAsTheTable)
{
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> expected;
    for (const Entry &entry : mainMenu)
        expected.push_back(Describe(entry));
    EXPECT_EQ(ReadBack(menu), expected);
    // Popups report MF_POPUP with their item count in the high byte.
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), (UINT)(MF_POPUP | (11 << 8)));
    // The four popups are at positions 0 to 3, so 4 is just past the end. A popup has no command
    // of its own, hence the -1 for position 0.
    EXPECT_EQ(GetSubMenu(menu, 4), nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 0), (UINT)-1);
    DestroyMenu(menu);
}

TEST(LoadedMenu, OnlyNumberedResourcesLoad)
{
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(110)), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, "MainMenu"), nullptr);
}

TEST(CheckMarks, CheckMenuItemReturnsThePreviousStateAndGetMenuStateFollows)
{
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    // The steps share one menu, so their order matters: fog is checked by the first, which is why
    // the second reports MF_CHECKED as previous, and the fourth still does although normals
    // changed in between.
    struct Step {
        WORD id;
        UINT flags;
        DWORD previous;
        UINT stateAfter;
    } steps[] = {
        {CMD_TOGGLE_FOG, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {CMD_TOGGLE_FOG, MF_CHECKED, MF_CHECKED, MF_CHECKED},
        {CMD_TOGGLE_NORMALS, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {CMD_TOGGLE_FOG, MF_UNCHECKED, MF_CHECKED, MF_UNCHECKED},
        {CMD_TOGGLE_FOG, MF_UNCHECKED, MF_UNCHECKED, MF_UNCHECKED},
        {CMD_EXIT, MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
    };
    for (const Step &step : steps) {
        // The return value tells the state before the change and the query the state after it, so
        // a call that reported its own result would fail at the first step.
        EXPECT_EQ(CheckMenuItem(menu, step.id, MF_BYCOMMAND | step.flags), step.previous) << step.id;
        EXPECT_EQ(GetMenuState(menu, step.id, MF_BYCOMMAND), step.stateAfter) << step.id;
    }
    // The others are untouched: normals stayed checked, the rest never were.
    EXPECT_EQ(GetMenuState(menu, CMD_TOGGLE_NORMALS, MF_BYCOMMAND), (UINT)MF_CHECKED);
    for (WORD id : {CMD_TOGGLE_POLYGONS, CMD_TOGGLE_LIGHTING, CMD_SUBDIVIDE, CMD_ABOUT})
        EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND), (UINT)MF_UNCHECKED) << id;
    // Through the popup's own handle the same item is found.
    HMENU settings = GetSubMenu(menu, 1);
    EXPECT_EQ(GetMenuState(settings, CMD_TOGGLE_NORMALS, MF_BYCOMMAND), (UINT)MF_CHECKED);
    // Positions count separators: four items at 0 to 3, the separator at 4, 材質の設定 at 5, and so
    // this one at 6.
    EXPECT_EQ(CheckMenuItem(settings, 6, MF_BYPOSITION | MF_CHECKED), (DWORD)MF_UNCHECKED); // 光源を使用
    EXPECT_EQ(GetMenuState(menu, CMD_TOGGLE_LIGHTING, MF_BYCOMMAND), (UINT)MF_CHECKED);
    DestroyMenu(menu);
}

TEST(CheckMarks, AbsentItemsAndSeparatorsAreRefused)
{
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    HMENU settings = GetSubMenu(menu, 1);
    EXPECT_EQ(CheckMenuItem(menu, 9999, MF_BYCOMMAND | MF_CHECKED), (DWORD)-1);
    EXPECT_EQ(GetMenuState(menu, 9999, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYCOMMAND), 0xFFFFFFFFu); // separators and popups have no command
    // The popup's 11 entries end at position 10.
    EXPECT_EQ(GetMenuState(settings, 11, MF_BYPOSITION), 0xFFFFFFFFu);
    // Position 4 is the first separator. The refused check must leave its state as MF_SEPARATOR
    // alone.
    EXPECT_EQ(CheckMenuItem(settings, 4, MF_BYPOSITION | MF_CHECKED), (DWORD)-1);
    EXPECT_EQ(GetMenuState(settings, 4, MF_BYPOSITION), (UINT)MF_SEPARATOR);
    EXPECT_EQ(CheckMenuItem(nullptr, CMD_EXIT, MF_BYCOMMAND | MF_CHECKED), (DWORD)-1);
    EXPECT_EQ(GetMenuState(nullptr, CMD_EXIT, MF_BYCOMMAND), 0xFFFFFFFFu);
    DestroyMenu(menu);
}

TEST(CheckMarks, EachLoadedMenuKeepsItsOwnMarks)
{
    HMENU first = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN_MENU));
    HMENU second = LoadMenu(nullptr, MAKEINTRESOURCE(IDM_MAIN_MENU));
    // Unlike the accelerator table, which is shared between loads, each load gives a menu of its
    // own that has to be destroyed.
    ASSERT_NE(first, second);
    CheckMenuItem(first, CMD_TOGGLE_POLYGONS, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(GetMenuState(second, CMD_TOGGLE_POLYGONS, MF_BYCOMMAND), (UINT)MF_UNCHECKED);
    EXPECT_TRUE(DestroyMenu(first));
    // The refusal must leave `second` whole, since it is destroyed successfully on the next line.
    EXPECT_FALSE(DestroyMenu(GetSubMenu(second, 0))) << "a popup goes with its menu";
    EXPECT_TRUE(DestroyMenu(second));
}

} // namespace
