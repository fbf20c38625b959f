// Menus: records built from the menu resource, the FLTK menu bar that shows
// them, check marks, and the messages a menu sends while it is used.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <cctype>
#include <string>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/handles.h"
#include "platform/internal.h"
#include "platform/resource.h"

class MenuBarWidget;
struct MenuRecord;

struct MenuItemRecord {
    UINT flags; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
    WORD id;
    std::string text;
    MenuRecord *owner;
    MenuRecord *submenu; // popups only
};

struct MenuRecord {
    HMENU handle;
    std::vector<MenuItemRecord> items;
    MenuRecord *parent; // null for a top menu
    // Top menus shown as a bar:
    HWND window; // the window whose menu this is: the one record of it
    MenuBarWidget *bar;
    std::vector<Fl_Menu_Item> fltkItems;       // what the bar shows
    std::vector<MenuItemRecord *> fltkRecords; // the record behind each entry
};

// What the open menu has reported to its window so far.
struct MenuSession {
    HWND window;
    MenuRecord *top;
    const MenuItemRecord *reported;  // last item sent in WM_MENUSELECT
    const MenuItemRecord *highlight; // last item FLTK drew highlighted
    int byMouse;                     // worked by the mouse (else the keyboard)
};

static const int menuBarHeight = 25;
static const Fl_Labeltype menuLabel = FL_FREE_LABELTYPE;

// The menus' state.
static struct MenuState {
    std::map<uintptr_t, MenuRecord *> all; // every menu and popup by handle serial
    uintptr_t nextSerial = 1;              // of the next menu's handle; never reused
    // The label texts handed to FLTK are the records' own strings; the label
    // drawing finds its item through them.
    std::unordered_map<const char *, const MenuItemRecord *> labelOwners;
    int labelTypeSet;                 // the label drawing is FLTK's menuLabel type
    MenuSession *openSession;         // the menu open now (one at a time), or null
    Fl_Event_Dispatch outerDispatch;  // FLTK's dispatch to hand events on to while it is open
} menus;

static MenuRecord *NewMenu(MenuRecord *parent)
{
    uintptr_t serial = menus.nextSerial++;
    MenuRecord *menu = new MenuRecord{MakeHandle<HMENU>(HANDLE_MENU, serial), {}, parent, nullptr, nullptr, {}, {}};
    menus.all[serial] = menu;
    return menu;
}

// Null for handles that are not (or no longer) menus.
static MenuRecord *FindMenu(HMENU handle)
{
    auto it = menus.all.find(HandleSerial(handle, HANDLE_MENU));
    return it == menus.all.end() ? nullptr : it->second;
}

// --- building records ---

// Reads items from `items[*next]` up to the one carrying MENU_END, or to
// `count`; MF_POPUP entries read their own items first.
static void ReadItems(MenuRecord *menu, const MenuItemResource *items, int count, int *next)
{
    while (*next < count) {
        const MenuItemResource &source = items[(*next)++];
        MenuItemRecord item;
        item.flags = source.flags & (MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED);
        item.id = (item.flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : source.id;
        item.text = source.text ? source.text : "";
        item.owner = menu;
        item.submenu = nullptr;
        if (item.flags & MF_POPUP) {
            item.submenu = NewMenu(menu);
            ReadItems(item.submenu, items, count, next);
        }
        menu->items.push_back(item);
        if (source.flags & MENU_END)
            return;
    }
}

static void RegisterLabels(MenuRecord *menu)
{
    for (MenuItemRecord &item : menu->items) {
        menus.labelOwners[item.text.c_str()] = &item;
        if (item.submenu)
            RegisterLabels(item.submenu);
    }
}

// Every load makes a new menu, as each window owns its own.
HMENU LoadMenu(HINSTANCE, LPCSTR name)
{
    const MenuResource *resource = FindMenuResource(name);
    if (!resource)
        return nullptr;
    MenuRecord *menu = NewMenu(nullptr);
    int next = 0;
    ReadItems(menu, resource->items, resource->count, &next);
    RegisterLabels(menu); // the item vectors no longer change
    return menu->handle;
}

static void FreeMenu(MenuRecord *menu)
{
    for (MenuItemRecord &item : menu->items) {
        menus.labelOwners.erase(item.text.c_str());
        if (item.submenu)
            FreeMenu(item.submenu);
    }
    menus.all.erase(HandleSerial(menu->handle, HANDLE_MENU));
    delete menu;
}

// --- finding items ---

static MenuItemRecord *FindItem(MenuRecord *menu, UINT item, UINT flags)
{
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (MenuItemRecord &entry : menu->items) {
        if (entry.submenu) {
            if (MenuItemRecord *found = FindItem(entry.submenu, item, flags))
                return found;
        } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

static MenuRecord *TopMenu(MenuRecord *menu)
{
    while (menu->parent)
        menu = menu->parent;
    return menu;
}

// The mnemonic is the character after a single '&'.
static int Mnemonic(const std::string &text)
{
    for (size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] == '&') {
            if (text[i + 1] != '&')
                return toupper((unsigned char)text[i + 1]);
            i++;
        }
    }
    return 0;
}

// --- the FLTK side ---

// FLTK's flags follow the records: a checked item is a toggle holding its
// value (an unchecked one is a plain item, so no empty box shows), a greyed
// one is inactive. FLTK itself never changes them: picks are handled here.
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
        if (item->flags & MF_GRAYED)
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

static void BuildFltkItems(MenuRecord *top)
{
    top->fltkItems.clear();
    top->fltkRecords.clear();
    AddFltkItems(top, top);
    top->fltkItems.push_back(Fl_Menu_Item{});
    top->fltkRecords.push_back(nullptr);
    SyncFltkFlags(top);
}


static int IndexInMenu(const MenuItemRecord *item)
{
    return (int)(item - item->owner->items.data());
}

static void ReportHighlight(MenuSession *session, const MenuItemRecord *item, int byMouse)
{
    if (!item || item == session->reported)
        return;
    session->reported = item;
    WORD flags = MF_HILITE | (byMouse ? MF_MOUSESELECT : 0) | (item->flags & (MF_CHECKED | MF_GRAYED));
    if (item->submenu) {
        int index = IndexInMenu(item);
        SendMessage(session->window, WM_MENUSELECT, MAKEWPARAM(index, flags | MF_POPUP), (LPARAM)item->owner->handle);
        SendMessage(session->window, WM_INITMENUPOPUP, (WPARAM)item->submenu->handle, MAKELPARAM(index, 0));
    } else {
        SendMessage(session->window, WM_MENUSELECT, MAKEWPARAM(item->id, flags), (LPARAM)item->owner->handle);
    }
}

// Notes whether the menu is being worked by keyboard or mouse, as events
// reach FLTK while it is open.

static int DispatchMenuEvent(int event, Fl_Window *window)
{
    if (menus.openSession) {
        switch (event) {
        case FL_KEYBOARD:
        case FL_SHORTCUT:
            menus.openSession->byMouse = 0;
            break;
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOVE:
            menus.openSession->byMouse = 1;
            break;
        default:
            break;
        }
    }
    return menus.outerDispatch ? menus.outerDispatch(event, window) : Fl::handle_(event, window);
}

// Highlights are seen while FLTK draws; they are reported outside drawing,
// from an idle callback, which also keeps FLTK's wait from blocking first.
static void ReportDrawnHighlight(void *)
{
    Fl::remove_idle(ReportDrawnHighlight);
    if (menus.openSession)
        ReportHighlight(menus.openSession, menus.openSession->highlight, menus.openSession->byMouse);
}

static void NoteDrawnItem(const MenuItemRecord *item, Fl_Color colour)
{
    // FLTK draws the highlighted entry (and the open title) in the contrast
    // colour; plain and greyed entries keep the text colour.
    if (!menus.openSession || colour == FL_FOREGROUND_COLOR || colour == fl_inactive(FL_FOREGROUND_COLOR))
        return;
    const MenuItemRecord *current = menus.openSession->highlight;
    if (TopMenu(item->owner) != menus.openSession->top || item == current)
        return;
    // A popup's title is drawn highlighted while an item inside it is.
    for (MenuRecord *m = current ? current->owner : nullptr; item->submenu && m; m = m->parent)
        if (m == item->submenu)
            return;
    menus.openSession->highlight = item;
    if (!Fl::has_idle(ReportDrawnHighlight))
        Fl::add_idle(ReportDrawnHighlight);
}

// Width of the check column FLTK gives toggle items, for a row `h` high.
static int CheckColumn(int h)
{
    int d = (h - FL_NORMAL_SIZE + 1) / 2;
    return h - 2 * d + 3;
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
    auto owner = menus.labelOwners.find(label->value);
    split.item = owner != menus.labelOwners.end() ? owner->second : nullptr;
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
    fl_color(label->color);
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
}

static void RunMenu(MenuBarWidget *bar, MenuRecord *top, int titleIndex, int byMouse);

class MenuBarWidget : public Fl_Menu_Bar {
public:
    MenuRecord *top;

    MenuBarWidget(int x, int y, int w, int h, MenuRecord *menu) : Fl_Menu_Bar(x, y, w, h), top(menu)
    {
        clear_visible_focus();
        menu->bar = this;
        BuildFltkItems(menu);
        this->menu(menu->fltkItems.data());
    }
    ~MenuBarWidget()
    {
        if (top)
            top->bar = nullptr;
    }

    // The title under x, measured as FLTK lays the bar out; -1 for none.
    int TitleAt(int x) const
    {
        int right = this->x() + 3, index = 0;
        for (const Fl_Menu_Item *m = menu(); m && m->text; m = m->next(), index++) {
            right += m->measure(nullptr, this) + 16;
            if (x < right)
                return index;
        }
        return -1;
    }

    int handle(int event) override
    {
        switch (event) {
        case FL_PUSH: {
            if (!top || !menu() || !menu()->text)
                return 0;
            int index = TitleAt(Fl::event_x());
            if (index >= 0)
                RunMenu(this, top, index, 1);
            return 1;
        }
        case FL_SHORTCUT:
            return 0; // menus open by mnemonic from the window procedure, commands come from accelerators
        default:
            return Fl_Menu_Bar::handle(event);
        }
    }
};

// The FLTK entry of the `index`th visible title of the bar.
static const Fl_Menu_Item *TitleEntry(MenuRecord *top, int index)
{
    const Fl_Menu_Item *m = top->fltkItems.data();
    for (; m->text && index > 0; index--)
        m = m->next();
    return m->text ? m : nullptr;
}

static const MenuItemRecord *RecordOf(MenuRecord *top, const Fl_Menu_Item *entry)
{
    if (!entry || entry < top->fltkItems.data() || entry >= top->fltkItems.data() + top->fltkItems.size())
        return nullptr;
    return top->fltkRecords[entry - top->fltkItems.data()];
}

// Opens the bar at one title and runs FLTK's menu loop until it closes,
// telling the window as the menu goes: WM_INITMENU, WM_MENUSELECT for each
// highlight, WM_MENUSELECT(0, 0xFFFF) at the close, then the chosen command
// is posted and a cursor message follows it.
static void RunMenu(MenuBarWidget *bar, MenuRecord *top, int titleIndex, int byMouse)
{
    if (menus.openSession)
        return;
    const Fl_Menu_Item *title = TitleEntry(top, titleIndex);
    const MenuItemRecord *titleRecord = RecordOf(top, title);
    if (!title || !titleRecord)
        return;
    HWND window = top->window;
    MenuSession session = {window, top, nullptr, nullptr, byMouse};
    menus.openSession = &session;

    SendMessage(window, WM_ENTERMENULOOP, 0, 0);
    SendMessage(window, WM_INITMENU, (WPARAM)top->handle, 0);
    ReportHighlight(&session, titleRecord, byMouse);
    session.highlight = titleRecord;

    menus.outerDispatch = Fl::event_dispatch();
    Fl::event_dispatch(DispatchMenuEvent);
    const Fl_Menu_Item *picked = bar->menu()->pulldown(bar->x(), bar->y(), bar->w(), bar->h(), title, bar, nullptr, 1);
    Fl::event_dispatch(menus.outerDispatch);

    Fl::remove_idle(ReportDrawnHighlight);
    byMouse = session.byMouse;
    ReportHighlight(&session, session.highlight, byMouse);
    const MenuItemRecord *chosen = RecordOf(top, picked);
    if (chosen && (chosen->submenu || (chosen->flags & (MF_GRAYED | MF_SEPARATOR))))
        chosen = nullptr;
    if (chosen)
        ReportHighlight(&session, chosen, byMouse);
    menus.openSession = nullptr;

    SendMessage(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(window, WM_EXITMENULOOP, 0, 0);
    if (top->bar) {
        SyncFltkFlags(top); // in case FLTK changed a toggle's value
        top->bar->redraw();
    }
    if (chosen) {
        PostMessage(window, WM_COMMAND, MAKEWPARAM(chosen->id, 0), 0);
        PostCursorMessageUnderPointer();
    }
}

static void RegisterMenuLabel()
{
    if (!menus.labelTypeSet) {
        Fl::set_labeltype(menuLabel, DrawMenuLabel, MeasureMenuLabel);
        menus.labelTypeSet = 1;
    }
}

// --- the calls ---

// The menu of `window`, or null.
static MenuRecord *MenuOfWindow(HWND window)
{
    if (!window)
        return nullptr;
    for (auto &entry : menus.all)
        if (entry.second->window == window)
            return entry.second;
    return nullptr;
}

int AttachMenuBar(HWND window, HMENU handle, Fl_Group *parent)
{
    MenuRecord *menu = FindMenu(handle);
    if (!window || !menu || !parent || menu->parent || menu->bar)
        return 0;
    PlatformInit(); // the Japanese faces
    RegisterMenuLabel();
    if (MenuRecord *old = MenuOfWindow(window))
        old->window = nullptr; // a window has one menu
    menu->window = window;

    Fl_Group *current = Fl_Group::current();
    Fl_Group::current(nullptr);
    int x = parent->as_window() ? 0 : parent->x();
    int y = parent->as_window() ? 0 : parent->y();
    MenuBarWidget *bar = new MenuBarWidget(x, y, parent->w(), menuBarHeight, menu);
    parent->add(bar);
    Fl_Group::current(current);
    return menuBarHeight;
}

int OpenMenuByMnemonic(HWND window, unsigned ch)
{
    MenuRecord *top = MenuOfWindow(window);
    if (!top || !top->bar || ch == 0 || ch > 0x7F)
        return 0;
    MenuBarWidget *bar = top->bar;
    if (!bar->visible_r() || !bar->active_r())
        return 0;
    int index = 0;
    for (const Fl_Menu_Item *m = top->fltkItems.data(); m->text; m = m->next(), index++) {
        const MenuItemRecord *item = RecordOf(top, m);
        if (item && !(item->flags & MF_GRAYED) && Mnemonic(item->text) == toupper((int)ch)) {
            RunMenu(bar, top, index, 0);
            return 1;
        }
    }
    return 0;
}

HMENU GetMenu(HWND window)
{
    MenuRecord *menu = MenuOfWindow(window);
    return menu ? menu->handle : nullptr;
}

BOOL DestroyMenu(HMENU handle)
{
    MenuRecord *menu = FindMenu(handle);
    if (!menu || menu->parent || (menus.openSession && menus.openSession->top == menu))
        return FALSE;
    if (menu->bar) {
        menu->bar->top = nullptr;
        menu->bar->menu(nullptr);
        menu->bar->redraw();
    }
    FreeMenu(menu);
    return TRUE;
}

void ReleaseWindowMenu(HWND window)
{
    if (MenuRecord *menu = MenuOfWindow(window))
        DestroyMenu(menu->handle);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItemRecord *entry = FindItem(FindMenu(menu), item, flags);
    if (!entry || (entry->flags & MF_SEPARATOR))
        return (DWORD)-1;
    DWORD previous = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    MenuRecord *top = TopMenu(entry->owner);
    if (top->bar) {
        SyncFltkFlags(top);
        top->bar->redraw();
    }
    return previous;
}

// For a popup the high byte holds its number of items, as the flags only
// fill the low one.
UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItemRecord *entry = FindItem(FindMenu(menu), item, flags);
    if (!entry)
        return (UINT)-1;
    UINT state = entry->flags & (MF_CHECKED | MF_GRAYED | MF_SEPARATOR | MF_POPUP);
    if (entry->submenu)
        state = (state & 0xFF) | ((UINT)entry->submenu->items.size() << 8);
    return state;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuItemRecord *entry = position >= 0 ? FindItem(FindMenu(menu), (UINT)position, MF_BYPOSITION) : nullptr;
    return entry && entry->submenu ? entry->submenu->handle : nullptr;
}

int GetMenuItemCount(HMENU handle)
{
    MenuRecord *menu = FindMenu(handle);
    return menu ? (int)menu->items.size() : -1;
}

// 0 for a separator, -1 for a popup or a position past the end.
UINT GetMenuItemID(HMENU menu, int position)
{
    MenuItemRecord *entry = position >= 0 ? FindItem(FindMenu(menu), (UINT)position, MF_BYPOSITION) : nullptr;
    if (!entry || entry->submenu)
        return (UINT)-1;
    return entry->id;
}

// Copies the item's text as LoadString does; returns the bytes copied.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags)
{
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    MenuItemRecord *entry = FindItem(FindMenu(menu), item, flags);
    return entry ? CopyTruncatedText(entry->text.c_str(), buffer, bufferMax) : 0;
}
