// The FLTK items that mirror a top menu's records: what its bar shows, and
// the way back from an FLTK entry to the record behind it.

#include "platform/menu/menu.h"

// FLTK's flags follow the records: a checked item is a toggle holding its
// value (an unchecked one is a plain item, so no empty box shows), a greyed
// title is inactive. A greyed item in a popup stays active for FLTK, which
// would keep the highlight off it: it is drawn grey, and never runs. FLTK
// itself never changes the flags: picks are handled by the session.
static void SyncFltkFlags(MenuRecord *top)
{
    for (size_t i = 0; i < top->fltkItems.size(); i++) {
        const MenuItemRecord *item = top->fltkRecords[i];
        if (!item)
            continue;
        Fl_Menu_Item &entry = top->fltkItems[i];
        entry.flags &= ~(FL_MENU_TOGGLE | FL_MENU_VALUE | FL_MENU_INACTIVE);
        if (!item->submenu && (item->flags & MF_CHECKED))
            entry.flags |= FL_MENU_TOGGLE | FL_MENU_VALUE;
        if ((item->flags & MF_GRAYED) && !item->owner->parent)
            entry.flags |= FL_MENU_INACTIVE;
    }
}

static void AddFltkItems(MenuRecord *top, MenuRecord *menu)
{
    for (MenuItemRecord &item : menu->items) {
        if (item.flags & MF_SEPARATOR) {
            // FLTK draws a divider under an item, not as an item of its own.
            if (!top->fltkItems.empty() && top->fltkRecords.back() && top->fltkRecords.back()->owner == menu)
                top->fltkItems.back().flags |= FL_MENU_DIVIDER;
            continue;
        }
        Fl_Menu_Item entry = {};
        entry.text = item.text.c_str();
        entry.labeltype_ = menuLabel;
        entry.flags = item.submenu ? FL_SUBMENU : 0;
        top->fltkItems.push_back(entry);
        top->fltkRecords.push_back(&item);
        if (item.submenu) {
            AddFltkItems(top, item.submenu);
            top->fltkItems.push_back(Fl_Menu_Item{}); // end of the popup
            top->fltkRecords.push_back(nullptr);
        }
    }
}

void BuildFltkItems(MenuRecord *top)
{
    top->fltkItems.clear();
    top->fltkRecords.clear();
    AddFltkItems(top, top);
    top->fltkItems.push_back(Fl_Menu_Item{});
    top->fltkRecords.push_back(nullptr);
    SyncFltkFlags(top);
}

void RefreshBar(MenuRecord *top)
{
    if (top->bar) {
        SyncFltkFlags(top);
        top->bar->redraw();
    }
}

const Fl_Menu_Item *TitleEntry(MenuRecord *top, int index)
{
    const Fl_Menu_Item *m = top->fltkItems.data();
    for (; m->text && index > 0; index--)
        m = m->next();
    return m->text ? m : nullptr;
}

int TitleCount(MenuRecord *top)
{
    int n = 0;
    for (const Fl_Menu_Item *m = top->fltkItems.data(); m->text; m = m->next())
        n++;
    return n;
}

const MenuItemRecord *RecordOf(MenuRecord *top, const Fl_Menu_Item *entry)
{
    if (!entry || entry < top->fltkItems.data() || entry >= top->fltkItems.data() + top->fltkItems.size())
        return nullptr;
    return top->fltkRecords[entry - top->fltkItems.data()];
}

const MenuItemRecord *TitleRecord(MenuRecord *top, int index)
{
    return RecordOf(top, TitleEntry(top, index));
}

// Titles are the bar's items in order.
int TitleIndexOfMnemonic(MenuRecord *top, int ch)
{
    int index = 0;
    for (const Fl_Menu_Item *m = top->fltkItems.data(); m->text; m = m->next(), index++) {
        const MenuItemRecord *item = RecordOf(top, m);
        if (item && !(item->flags & MF_GRAYED) && Mnemonic(item->text) == MnemonicCase(ch))
            return index;
    }
    return -1;
}
