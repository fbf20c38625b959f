// How a menu item's label is drawn and measured: the text with its mnemonic
// underlined, greyed items grey, the shortcut column after the tab. Drawing
// a label is also how the session learns what FLTK highlights.
#include <FL/fl_draw.H>

#include "platform/menu/menu.h"

#include "platform/fltk/fltk_internals.h"
#include "platform/layer_state.h"

void RegisterLabels(MenuRecord *menu)
{
    for (MenuItemRecord &item : menu->items) {
        Layer().menus.labelOwners[item.text.c_str()] = &item;
        if (item.submenu)
            RegisterLabels(item.submenu);
    }
}

void ForgetLabels(MenuRecord *menu)
{
    for (MenuItemRecord &item : menu->items) {
        Layer().menus.labelOwners.erase(item.text.c_str());
        if (item.submenu)
            ForgetLabels(item.submenu);
    }
}

// A label is the text, then after a tab the shortcut column's text.
struct SplitLabel {
    std::string text, shortcut;
    const MenuItemRecord *item;
    int indented; // popup items keep a check column, checked or not
};

static SplitLabel Split(const Fl_Label *label)
{
    SplitLabel split;
    split.text = label->value ? label->value : "";
    size_t tab = split.text.find('\t');
    if (tab != std::string::npos) {
        split.shortcut = split.text.substr(tab + 1);
        split.text.erase(tab);
    }
    auto owner = Layer().menus.labelOwners.find(label->value);
    split.item = owner != Layer().menus.labelOwners.end() ? owner->second : nullptr;
    // FLTK itself makes room for the box of a checked (toggle) item.
    split.indented = split.item && split.item->owner->parent && !(split.item->flags & MF_CHECKED);
    return split;
}

// Text with its mnemonic underlined, the shortcut right-aligned.
static void DrawMenuLabel(const Fl_Label *label, int x, int y, int w, int h, Fl_Align align)
{
    SplitLabel split = Split(label);
    if (split.item)
        NoteDrawnItem(split.item, label->color);
    if (split.indented) {
        x += CheckColumn(h);
        w -= CheckColumn(h);
    }
    fl_font(label->font, label->size);
    int greyed = split.item && (split.item->flags & MF_GRAYED) && label->color != fl_inactive(FL_FOREGROUND_COLOR);
    fl_color(greyed ? fl_inactive(label->color) : label->color);
    fl_draw(split.text.c_str(), x, y, w, h, align, (Fl_Image *)nullptr, 0);
    if (!split.shortcut.empty()) {
        char underline = fl_draw_shortcut;
        fl_draw_shortcut = 0; // the shortcut column has no mnemonic
        fl_draw(split.shortcut.c_str(), x, y, w, h, (Fl_Align)((align & ~FL_ALIGN_LEFT) | FL_ALIGN_RIGHT),
                (Fl_Image *)nullptr, 0);
        fl_draw_shortcut = underline;
    }
}

static void MeasureMenuLabel(const Fl_Label *label, int &w, int &h)
{
    SplitLabel split = Split(label);
    fl_font(label->font, label->size);
    w = h = 0;
    fl_measure(split.text.c_str(), w, h, 0);
    if (!split.shortcut.empty()) {
        char underline = fl_draw_shortcut;
        fl_draw_shortcut = 0;
        int shortcutW = 0, shortcutH = 0;
        fl_measure(split.shortcut.c_str(), shortcutW, shortcutH, 0);
        fl_draw_shortcut = underline;
        w += 2 * label->size + shortcutW;
        if (shortcutH > h)
            h = shortcutH;
    }
    if (split.indented)
        w += CheckColumn(h);
    // Popup rows keep their room round the text on a larger desktop.
    if (split.item && split.item->owner->parent)
        h += PopupRowGrowth();
}

void RegisterMenuLabel()
{
    if (!Layer().menus.labelTypeSet) {
        Fl::set_labeltype(menuLabel, DrawMenuLabel, MeasureMenuLabel);
        Layer().menus.labelTypeSet = 1;
    }
}
