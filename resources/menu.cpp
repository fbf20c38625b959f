/*
 * Describes the main menu as a flat list that stands for a tree: the items after an MF_POPUP entry
 * belong to it, and MENU_END on a popup entry itself closes the bar. Text after \t only displays a
 * shortcut; the accelerator table defines the key, so the two must be changed together.
 */
#include "resources/resource_ids.h"
#include "resources/table.h"

// Popups in bar order; the last item of each popup carries MENU_END.
static const MenuItemResource mainMenuItems[] = {
    {MF_POPUP, 0, "ﾌｧｲﾙ(&F)"},
    {MENU_END, CMD_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)\tESC"},

    {MF_POPUP, 0, "設定(&S)"},
    {0, CMD_HEIGHT_SETTINGS, "高さの初期設定(&H)"},
    {0, CMD_DIVISION_SETTINGS, "分割の設定(&S)"},
    {0, CMD_TOGGLE_POLYGONS, "ポリゴンで描画(&P)\tCtrl+P"},
    {0, CMD_TOGGLE_FOG, "フォグ効果(&F)\tCtrl+F"},
    {MF_SEPARATOR, 0, nullptr},
    {0, CMD_MATERIAL_SETTINGS, "材質の設定(&O)"},
    {0, CMD_TOGGLE_LIGHTING, "光源を使用(&L)\tCtrl+L"},
    {0, CMD_TOGGLE_NORMALS, "法線の描画(&N)\tCtrl+N"},
    {MF_SEPARATOR, 0, nullptr},
    {0, CMD_SUBDIVIDE, "分割数を増やす(D)\tSpace"},
    {MENU_END, CMD_RESET, "状態の初期化(&I)\tEnter"},

    {MF_POPUP, 0, "表示(&V)"},
    {0, CMD_COLOUR_SETTINGS, "色の設定(&C)"},
    {0, CMD_ZOOM_IN, "ズームイン(&Z)\tCtrl+Z"},
    {MENU_END, CMD_ZOOM_OUT, "ズームアウト(&X)\tCtrl+X"},

    {MF_POPUP | MENU_END, 0, "ﾍﾙﾌﾟ(&H)"},
    {MENU_END, CMD_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A) ..."},
};

// The accelerator table has the same number, 109; ids are separate for each resource type.
const MenuResource menuResources[] = {
    {IDM_MAIN_MENU, mainMenuItems, sizeof mainMenuItems / sizeof mainMenuItems[0]},
};
const int menuResourceCount = sizeof menuResources / sizeof menuResources[0];
