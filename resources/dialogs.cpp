// Dialog templates: controls in tab order, rectangles in dialog units.
#include "resources/resource_ids.h"
#include "resources/table.h"

// DS_SETFONT is what makes a template's font name and size count.
#define DIALOG_STYLE (DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU)
#define CHILD (WS_CHILD | WS_VISIBLE)
// The default button is the one Enter presses; each template gives this style to its OK button
// alone.
#define DEFBUTTON (CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON)
#define BUTTON (CHILD | WS_TABSTOP | BS_PUSHBUTTON)
// A group box is of the button class but only frames and captions, so it has no WS_TABSTOP and Tab
// passes it by.
#define GROUPBOX (CHILD | BS_GROUPBOX)
// WS_GROUP starts a new group at each label, which keeps the arrow keys from moving across it
// between controls.
#define LABEL (CHILD | WS_GROUP | SS_LEFT)
// SS_CENTERIMAGE centres a single line of text vertically, to level it with the field beside it.
#define MIDDLE_LABEL (CHILD | WS_GROUP | SS_LEFT | SS_CENTERIMAGE)
// Without ES_AUTOHSCROLL an edit field takes no more characters than fit its width, which matters
// for the narrow colour fields.
#define FIELD (CHILD | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL)
#define ICON (CHILD | SS_ICON)

// The Latin letters are full-width characters, part of the font's Japanese name; retyped in ASCII
// it would be a different string. The About box uses this font too, at size 12 instead of 9.
static const char settingsFont[] = "ＭＳ Ｐゴシック";

// The icon has no text and names its picture by resource id in the field that is 0 for other
// controls. Id -1 is shared by several labels, so it cannot be used to find one of them.
static const DialogItemResource aboutItems[] = {
    {CONTROL_STATIC, ICON, IDC_ABOUT_ICON, nullptr, IDI_LARGE, 14, 9, 20, 20},
    {CONTROL_STATIC, LABEL, -1, "くれのぴ ver.1.0", 0, 49, 10, 84, 8},
    {CONTROL_STATIC, LABEL, -1, "作: くれのぴ開発チーム", 0, 49, 20, 98, 8},
    {CONTROL_BUTTON, DEFBUTTON, IDOK, "OK", 0, 149, 6, 30, 11},
};

// List order, not position, decides where Tab goes: the defaults button sits between OK and cancel
// on screen but is reached last. Control ids need to be unique only within one dialog; IDC_SIGMA
// and IDC_SPECULAR_RED are both 1005.
static const DialogItemResource divisionItems[] = {
    {CONTROL_BUTTON, DEFBUTTON, IDOK, "OK", 0, 22, 64, 43, 15},
    {CONTROL_BUTTON, BUTTON, IDCANCEL, "キャンセル", 0, 120, 64, 43, 15},
    {CONTROL_STATIC, LABEL, -1, "標準偏差", 0, 7, 10, 73, 15},
    {CONTROL_STATIC, LABEL, -1, "形状の滑らかさ", 0, 7, 35, 73, 15},
    {CONTROL_EDIT, FIELD, IDC_SIGMA, nullptr, 0, 80, 10, 83, 15},
    {CONTROL_EDIT, FIELD, IDC_SMOOTHNESS, nullptr, 0, 80, 35, 83, 15},
    {CONTROL_BUTTON, BUTTON, IDC_DEFAULTS, "初期化", 0, 72, 64, 43, 15},
};

// Only position ties a field to its group box. The middle box spans y 47 to 83 and its fields 61
// to 76, so moving a box means moving its labels and fields by the same amount.
static const DialogItemResource colourItems[] = {
    {CONTROL_BUTTON, DEFBUTTON, IDOK, "OK", 0, 198, 7, 50, 14},
    {CONTROL_BUTTON, BUTTON, IDCANCEL, "ｷｬﾝｾﾙ", 0, 198, 43, 50, 14},
    {CONTROL_BUTTON, GROUPBOX, -1, "高高度の色", 0, 7, 7, 178, 36},
    {CONTROL_BUTTON, GROUPBOX, -1, "低高度の色", 0, 7, 86, 178, 36},
    {CONTROL_BUTTON, GROUPBOX, -1, "中高度の色", 0, 7, 47, 178, 36},
    {CONTROL_BUTTON, BUTTON, IDC_DEFAULTS, "初期化", 0, 198, 25, 50, 14},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Red", 0, 10, 20, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_HIGH_RED, nullptr, 0, 32, 21, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Green", 0, 70, 20, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_HIGH_GREEN, nullptr, 0, 92, 21, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Blue", 0, 130, 20, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_HIGH_BLUE, nullptr, 0, 152, 21, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Red", 0, 11, 59, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_MID_RED, nullptr, 0, 33, 61, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Green", 0, 71, 59, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_MID_GREEN, nullptr, 0, 93, 61, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Blue", 0, 131, 59, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_MID_BLUE, nullptr, 0, 153, 61, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Red", 0, 11, 98, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_LOW_RED, nullptr, 0, 33, 100, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Green", 0, 71, 98, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_LOW_GREEN, nullptr, 0, 93, 100, 28, 15},
    {CONTROL_STATIC, MIDDLE_LABEL, -1, "Blue", 0, 131, 98, 19, 15},
    {CONTROL_EDIT, FIELD, IDC_LOW_BLUE, nullptr, 0, 153, 100, 28, 15},
    {CONTROL_STATIC, LABEL, -1, "値はすべて0.0から1.0の範囲で入力してください", 0, 7, 131, 205, 11},
};

// Rows are 20 units apart, and a label shares its y with the field it describes: the label at y =
// 47 belongs to IDC_SPECULAR_BLUE.
static const DialogItemResource materialItems[] = {
    {CONTROL_BUTTON, DEFBUTTON, IDOK, "OK", 0, 140, 7, 50, 14},
    {CONTROL_BUTTON, BUTTON, IDCANCEL, "ｷｬﾝｾﾙ", 0, 140, 47, 50, 14},
    {CONTROL_STATIC, LABEL, -1, "鏡面反射(Red)", 0, 7, 7, 57, 15},
    {CONTROL_STATIC, LABEL, -1, "鏡面反射(Green)", 0, 7, 27, 57, 15},
    {CONTROL_STATIC, LABEL, -1, "鏡面反射(Blue)", 0, 7, 47, 57, 15},
    {CONTROL_STATIC, LABEL, -1, "鏡面指数", 0, 7, 67, 57, 15},
    {CONTROL_BUTTON, BUTTON, IDC_DEFAULTS, "初期化", 0, 140, 27, 50, 14},
    {CONTROL_EDIT, FIELD, IDC_SPECULAR_RED, nullptr, 0, 70, 7, 57, 13},
    {CONTROL_EDIT, FIELD, IDC_SPECULAR_GREEN, nullptr, 0, 70, 27, 57, 13},
    {CONTROL_EDIT, FIELD, IDC_SPECULAR_BLUE, nullptr, 0, 70, 47, 57, 13},
    {CONTROL_EDIT, FIELD, IDC_SHININESS, nullptr, 0, 70, 67, 57, 13},
};

// Row a, column n of the block is field k = 3a + n (heightFieldIds[k]).
static const DialogItemResource heightItems[] = {
    {CONTROL_BUTTON, DEFBUTTON, IDOK, "OK", 0, 7, 66, 43, 14},
    {CONTROL_BUTTON, BUTTON, IDCANCEL, "ｷｬﾝｾﾙ", 0, 107, 66, 43, 14},
    {CONTROL_BUTTON, BUTTON, IDC_DEFAULTS, "初期化", 0, 57, 66, 43, 14},
    {CONTROL_EDIT, FIELD, 1005, nullptr, 0, 7, 7, 43, 14},
    {CONTROL_EDIT, FIELD, 1006, nullptr, 0, 57, 7, 43, 14},
    {CONTROL_EDIT, FIELD, 1007, nullptr, 0, 107, 7, 43, 14},
    {CONTROL_EDIT, FIELD, 1011, nullptr, 0, 7, 27, 43, 14},
    {CONTROL_EDIT, FIELD, 1009, nullptr, 0, 57, 27, 43, 14},
    {CONTROL_EDIT, FIELD, 1010, nullptr, 0, 107, 27, 43, 14},
    {CONTROL_EDIT, FIELD, 1012, nullptr, 0, 7, 47, 43, 14},
    {CONTROL_EDIT, FIELD, 1013, nullptr, 0, 57, 47, 43, 14},
    {CONTROL_EDIT, FIELD, 1014, nullptr, 0, 107, 47, 43, 14},
};

// Works on true arrays only; given a pointer it would divide the pointer's size and yield a wrong
// count.
#define COUNT(a) (int)(sizeof a / sizeof a[0])

// Widths follow from the controls: in the division dialog the cancel button ends at 120 + 43 =
// 163, and a margin of 7 gives 170. A control moved further right needs a wider dialog.
const DialogResource dialogResources[] = {
    {IDD_ABOUT, DIALOG_STYLE, 22, 17, 189, 76, "ﾊﾞｰｼﾞｮﾝ情報", settingsFont, 12, aboutItems, COUNT(aboutItems)},
    {IDD_DIVISION, DIALOG_STYLE, 0, 0, 170, 86, "分割の設定", settingsFont, 9, divisionItems, COUNT(divisionItems)},
    {IDD_COLOUR, DIALOG_STYLE, 0, 0, 255, 149, "色の設定", settingsFont, 9, colourItems, COUNT(colourItems)},
    {IDD_MATERIAL, DIALOG_STYLE, 0, 0, 197, 93, "材質の設定", settingsFont, 9, materialItems, COUNT(materialItems)},
    {IDD_HEIGHTS, DIALOG_STYLE, 0, 0, 157, 87, "高さの初期設定", settingsFont, 9, heightItems, COUNT(heightItems)},
};
const int dialogResourceCount = COUNT(dialogResources);
