// Menus: records built from the menu resource, the FLTK menu bar that shows
// them, check marks, and the messages a menu sends while it is used.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/frozen_picture.h"
#include "platform/handles.h"
#include "platform/internal.h"
#include "platform/resource.h"

class MenuBarWidget;
struct MenuRecord;
struct MenuSession;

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

static const int menuBarHeight = 25; // at 96 dpi, as every size here
// FLTK's room above and below a popup item's text, which it does not scale.
static const int fltkItemLeading = 4;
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
// title is inactive. A greyed item in a popup stays active for FLTK, which
// would keep the highlight off it: it is drawn grey, and never runs. FLTK
// itself never changes the flags: picks are handled here.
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

static void BuildFltkItems(MenuRecord *top)
{
    top->fltkItems.clear();
    top->fltkRecords.clear();
    AddFltkItems(top, top);
    top->fltkItems.push_back(Fl_Menu_Item{});
    top->fltkRecords.push_back(nullptr);
    SyncFltkFlags(top);
}

// How a menu opens: a popup by the mouse, a popup by the keyboard (its first
// item highlighted), or the bar alone with a title highlighted (F10, Alt).
enum MenuStart { START_BY_MOUSE, START_BY_KEYBOARD, START_BAR };

// What ends one showing of a popup, or the bar alone, within a menu.
enum MenuStep {
    STEP_NONE,
    STEP_CLOSE,        // the menu closes; a picked item runs
    STEP_BAR,          // back to the bar alone, its title highlighted
    STEP_TITLE,        // the popup of session->title, opened by the keyboard
    STEP_TITLE_MOUSE,  // the same, opened by a click on the title
    STEP_CHOOSE,       // session->choice runs (its mnemonic was typed)
};

// What the open menu has reported to its window so far.
struct MenuSession {
    HWND window;
    MenuRecord *top;
    const MenuItemRecord *reported;  // last item sent in WM_MENUSELECT
    const MenuItemRecord *highlight; // last item FLTK drew highlighted
    int byMouse;
    MenuBarWidget *bar;
    int title;                          // the selected title's index
    int popupShown;                     // FLTK's popup loop is running
    int barShown;                       // the bar alone is selected
    const MenuItemRecord *initialised;  // title whose WM_INITMENUPOPUP went for the open popup
    MenuStep step;
    const MenuItemRecord *choice;
    // FLTK may read several keys at once: those after the one that ends a
    // popup wait here for the next step, as typed ahead.
    int ending;
    std::vector<std::pair<int, std::string>> typedAhead;
    int popupRow;    // the open popup's item FLTK has highlighted (separators not counted), or -1
    int abandoned;   // the window or the popup went: the menu closes, nothing runs
    int releaseMenu; // the window let go of its menu meanwhile: freed at the close
};

static int IndexInMenu(const MenuItemRecord *item)
{
    return (int)(item - item->owner->items.data());
}

static void ReportPopup(MenuSession *session, const MenuItemRecord *title)
{
    if (!title || !title->submenu || session->initialised == title)
        return;
    session->initialised = title;
    SendMessage(session->window, WM_INITMENUPOPUP, (WPARAM)title->submenu->handle, MAKELPARAM(IndexInMenu(title), 0));
}

static void ReportHighlight(MenuSession *session, const MenuItemRecord *item, int byMouse)
{
    if (!item || item == session->reported)
        return;
    session->reported = item;
    WORD flags = MF_HILITE | (byMouse ? MF_MOUSESELECT : 0) | (item->flags & (MF_CHECKED | MF_GRAYED));
    if (item->submenu) {
        int index = IndexInMenu(item);
        if (item->owner == session->top)
            session->title = index; // the pointer may have moved to another title
        SendMessage(session->window, WM_MENUSELECT, MAKEWPARAM(index, flags | MF_POPUP), (LPARAM)item->owner->handle);
        if (!session->barShown)
            ReportPopup(session, item);
    } else {
        SendMessage(session->window, WM_MENUSELECT, MAKEWPARAM(item->id, flags), (LPARAM)item->owner->handle);
    }
}

// Notes whether the menu is being worked by keyboard or mouse, as events
// reach FLTK while it is open.

static int MenuKeyboard(MenuSession *session, int event);
static int MenuBarClick(MenuSession *session, Fl_Window *window);
static void NotePointedRow(MenuSession *session, const MenuItemRecord *item, int highlighted);
static int ReleaseOnGreyedItem(MenuSession *session);

static int DispatchMenuEvent(int event, Fl_Window *window)
{
    if (menus.openSession) {
        switch (event) {
        case FL_KEYBOARD:
        case FL_SHORTCUT:
            if (MenuKeyboard(menus.openSession, event))
                return 1;
            menus.openSession->byMouse = 0;
            break;
        case FL_PUSH:
            if (menus.openSession->barShown)
                return MenuBarClick(menus.openSession, window);
            menus.openSession->byMouse = 1;
            break;
        case FL_RELEASE:
            if (!menus.openSession->barShown)
                menus.openSession->byMouse = 1;
            if (ReleaseOnGreyedItem(menus.openSession))
                return 1;
            break;
        case FL_DRAG:
        case FL_MOVE:
            if (!menus.openSession->barShown)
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
    int highlighted = colour != FL_FOREGROUND_COLOR && colour != fl_inactive(FL_FOREGROUND_COLOR);
    if (menus.openSession && menus.openSession->byMouse)
        NotePointedRow(menus.openSession, item, highlighted);
    if (!menus.openSession || !highlighted)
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
        h += ScaledSize(fltkItemLeading) - fltkItemLeading;
}

static void RunMenu(MenuBarWidget *bar, MenuRecord *top, int titleIndex, MenuStart start);
static const Fl_Menu_Item *TitleEntry(MenuRecord *top, int index);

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

    // Where the `index`th title lies, as FLTK places the title it opens.
    void TitleSpan(int index, int *left, int *width) const
    {
        int x = this->x() + 3, w = 0;
        for (const Fl_Menu_Item *m = menu(); m && m->text && index >= 0; m = m->next(), index--) {
            w = m->measure(nullptr, this) + 16;
            if (index > 0)
                x += w;
        }
        *left = x;
        *width = w;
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
                RunMenu(this, top, index, START_BY_MOUSE);
            return 1;
        }
        case FL_SHORTCUT:
            return 0; // menus open by mnemonic from the window procedure, commands come from accelerators
        default:
            return Fl_Menu_Bar::handle(event);
        }
    }

protected:
    // The bar selected alone shows its title as FLTK shows an open one.
    void draw() override
    {
        Fl_Menu_Bar::draw();
        if (!top || !menus.openSession || menus.openSession->bar != this || !menus.openSession->barShown)
            return;
        const Fl_Menu_Item *title = TitleEntry(top, menus.openSession->title);
        if (!title)
            return;
        int left, width;
        TitleSpan(menus.openSession->title, &left, &width);
        title->draw(left, y(), width, h(), this, 2);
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

static int TitleCount(MenuRecord *top)
{
    int n = 0;
    for (const Fl_Menu_Item *m = top->fltkItems.data(); m->text; m = m->next())
        n++;
    return n;
}

static const MenuItemRecord *RecordOf(MenuRecord *top, const Fl_Menu_Item *entry)
{
    if (!entry || entry < top->fltkItems.data() || entry >= top->fltkItems.data() + top->fltkItems.size())
        return nullptr;
    return top->fltkRecords[entry - top->fltkItems.data()];
}

// The position of the item of `menu` whose mnemonic is `ch`, or -1; greyed
// items and separators never match.
static int MnemonicIndex(MenuRecord *menu, int ch)
{
    for (size_t i = 0; i < menu->items.size(); i++) {
        const MenuItemRecord &item = menu->items[i];
        if (!(item.flags & (MF_GRAYED | MF_SEPARATOR)) && Mnemonic(item.text) == toupper(ch))
            return (int)i;
    }
    return -1;
}

// The title index of a top-menu entry (titles are the bar's items in order).
static int TitleIndexOfMnemonic(MenuRecord *top, int ch)
{
    int index = 0;
    for (const Fl_Menu_Item *m = top->fltkItems.data(); m->text; m = m->next(), index++) {
        const MenuItemRecord *item = RecordOf(top, m);
        if (item && !(item->flags & MF_GRAYED) && Mnemonic(item->text) == toupper(ch))
            return index;
    }
    return -1;
}

// The ASCII character a key event types, or 0.
static int TypedCharacter()
{
    const char *text = Fl::event_text();
    if (Fl::event_length() == 1 && text && (unsigned char)text[0] > ' ' && (unsigned char)text[0] < 0x7F)
        return text[0];
    int key = Fl::event_key();
    return key > ' ' && key < 0x7F ? key : 0;
}

// --- the highlight inside an open popup ---
//
// FLTK's arrows stop at a popup's ends (Up from its first item goes back to
// the title) and it knows no Home or End. Here the keys go round the
// popup's items, and FLTK is moved to the new one as a pointer over its row
// would move it.

// The open popup's items as FLTK lists them: separators are no items there.
static std::vector<const MenuItemRecord *> PopupRows(MenuSession *session)
{
    std::vector<const MenuItemRecord *> rows;
    const MenuItemRecord *title = RecordOf(session->top, TitleEntry(session->top, session->title));
    if (title && title->submenu)
        for (const MenuItemRecord &item : title->submenu->items)
            if (!(item.flags & MF_SEPARATOR))
                rows.push_back(&item);
    return rows;
}

// Whether row `row` of the open popup is a greyed item, which can not be chosen.
static int GreyedRow(MenuSession *session, int row)
{
    std::vector<const MenuItemRecord *> rows = PopupRows(session);
    return row >= 0 && row < (int)rows.size() && (rows[row]->flags & MF_GRAYED);
}

// The pointer over a popup's row, or off it, as FLTK draws that.
static void NotePointedRow(MenuSession *session, const MenuItemRecord *item, int highlighted)
{
    if (!session->popupShown)
        return;
    std::vector<const MenuItemRecord *> rows = PopupRows(session);
    for (int i = 0; i < (int)rows.size(); i++)
        if (rows[i] == item) {
            if (highlighted)
                session->popupRow = i;
            else if (session->popupRow == i)
                session->popupRow = -1;
        }
}

// FLTK's window of the open popup: of its menu windows, the one beside
// the bar's (the grab) rather than over it, as the open title's is.
static Fl_Window *PopupWindow()
{
    Fl_Window *bar = Fl::grab();
    if (!bar)
        return nullptr;
    for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w != bar && w->menu_window() && (w->y() >= bar->y() + bar->h() || w->y() + w->h() <= bar->y()))
            return w;
    return nullptr;
}

// Where the rows of the popup's `count` lie on the screen. FLTK's rows are
// equal, inside its border with one pixel above them and two below.
struct PopupRowSpan {
    Fl_Window *popup;
    int top, rowHeight;
};

static int FindPopupRows(int count, PopupRowSpan *span)
{
    Fl_Window *popup = PopupWindow();
    if (!popup || count <= 0)
        return 0;
    int border = Fl::box_dx(popup->box());
    span->popup = popup;
    span->top = popup->y() + border + 1;
    span->rowHeight = (popup->h() - 2 * border - 3 + fltkItemLeading) / count;
    return span->rowHeight > 0;
}

// The row of the popup's `count` at a point of the screen, or -1.
static int RowAt(int xRoot, int yRoot, int count)
{
    PopupRowSpan span;
    if (!FindPopupRows(count, &span) || xRoot < span.popup->x() || xRoot >= span.popup->x() + span.popup->w() ||
        yRoot < span.top)
        return -1;
    int row = (yRoot - span.top) / span.rowHeight;
    return row < count ? row : -1;
}

// Moves FLTK's highlight to row `row` of the popup's `count`, as the
// pointer's motion would.
static int PointAtRow(int row, int count)
{
    Fl_Window *grab = Fl::grab();
    PopupRowSpan span;
    if (!grab || !FindPopupRows(count, &span))
        return 0;
    int savedX = Fl::e_x, savedY = Fl::e_y, savedRootX = Fl::e_x_root, savedRootY = Fl::e_y_root;
    Fl::e_x_root = span.popup->x() + span.popup->w() / 2;
    Fl::e_y_root = span.top + row * span.rowHeight + span.rowHeight / 2;
    Fl::e_x = Fl::e_x_root - grab->x();
    Fl::e_y = Fl::e_y_root - grab->y();
    grab->handle(FL_MOVE);
    Fl::e_x = savedX;
    Fl::e_y = savedY;
    Fl::e_x_root = savedRootX;
    Fl::e_y_root = savedRootY;
    return 1;
}

// Up and Down go round the items, greyed ones too, and Home and End go to
// the first and last; from no highlight, Down starts at the first and Up
// at the last. Reported at once, as a keyboard highlight.
static int MovePopupHighlight(MenuSession *session, int key)
{
    std::vector<const MenuItemRecord *> rows = PopupRows(session);
    int count = (int)rows.size(), at = session->popupRow, to;
    if (count == 0)
        return 0;
    switch (key) {
    case FL_Home: to = 0; break;
    case FL_End: to = count - 1; break;
    case FL_Down: to = at < 0 ? 0 : (at + 1) % count; break;
    default: to = at < 0 ? count - 1 : (at + count - 1) % count; break;
    }
    if (!PointAtRow(to, count))
        return 0;
    session->popupRow = to;
    session->byMouse = 0;
    session->highlight = rows[to];
    ReportHighlight(session, rows[to], 0);
    return 1;
}

// A button released over a greyed item chooses nothing and leaves the
// popup open, as Enter on it does. Returns 1 when the release is used up.
static int ReleaseOnGreyedItem(MenuSession *session)
{
    if (!session->popupShown || session->abandoned)
        return 0;
    int row = RowAt(Fl::event_x_root(), Fl::event_y_root(), (int)PopupRows(session).size());
    if (!GreyedRow(session, row))
        return 0;
    Fl::pushed(nullptr); // as FLTK does with a release it hands on
    return 1;
}

// Keys while the menu is open, before FLTK's own menu handling sees them:
// Left and Right go round the titles, Escape goes back one level, Alt and
// F10 leave, and a letter matches only the open popup's mnemonics (or, on
// the bar alone, the titles'). Returns 1 when the key is used up here.
static int MenuKeyboard(MenuSession *session, int event)
{
    if (session->abandoned)
        return 0; // FLTK ends its popup on the Escape it is handed
    if (event != FL_KEYBOARD)
        return session->popupShown || session->barShown; // FLTK's own shortcut search would look at the bar
    int key = Fl::event_key();
    if (session->popupShown && session->ending) {
        session->typedAhead.push_back({key, std::string(Fl::event_text() ? Fl::event_text() : "")});
        return 1;
    }
    if (session->popupShown) {
        switch (key) {
        case FL_Up:
        case FL_Down:
        case FL_Home:
        case FL_End:
            MovePopupHighlight(session, key);
            return 1;
        case FL_Tab: // FLTK's own: Tab and BackSpace step round as the arrows do
            MovePopupHighlight(session, Fl::event_shift() ? FL_Up : FL_Down);
            return 1;
        case FL_BackSpace:
            MovePopupHighlight(session, FL_Up);
            return 1;
        case FL_Enter:
        case FL_KP_Enter:
            if (GreyedRow(session, session->popupRow))
                return 1; // nothing is chosen: the menu stays
            session->ending = 1;
            return 0; // FLTK picks the item
        default:
            session->ending = 1; // unless nothing matches, below
            break;
        }
    }
    int count = TitleCount(session->top);
    if (key == FL_Alt_L || key == FL_Alt_R || key == FL_F + 10) {
        if (session->popupShown) {
            Fl::e_keysym = FL_Escape; // FLTK closes its popup with nothing picked
            session->step = STEP_CLOSE;
            return 0;
        }
        session->step = STEP_CLOSE;
        return 1;
    }
    if (key == FL_Left || key == FL_Right) {
        if (count > 0)
            session->title = (session->title + (key == FL_Right ? 1 : count - 1)) % count;
        if (session->popupShown) {
            Fl::e_keysym = FL_Escape;
            session->step = STEP_TITLE;
            return 0;
        }
        const MenuItemRecord *title = RecordOf(session->top, TitleEntry(session->top, session->title));
        session->highlight = title;
        ReportHighlight(session, title, 0);
        if (session->bar)
            session->bar->redraw();
        return 1;
    }
    if (key == FL_Escape) {
        if (session->popupShown) {
            session->step = STEP_BAR;
            return 0; // FLTK closes its popup
        }
        session->step = STEP_CLOSE;
        return 1;
    }
    if (session->popupShown) {
        const MenuItemRecord *title = RecordOf(session->top, TitleEntry(session->top, session->title));
        int ch = TypedCharacter();
        int index = title && title->submenu && ch ? MnemonicIndex(title->submenu, ch) : -1;
        if (index >= 0) {
            const MenuItemRecord *item = &title->submenu->items[index];
            if (item->submenu) { // no nested popups in our menus
                session->ending = 0;
                return 1;
            }
            session->choice = item;
            Fl::e_keysym = FL_Escape;
            session->step = STEP_CHOOSE;
            return 0;
        }
        session->ending = 0;
        return 1;
    }
    if (session->barShown) {
        switch (key) {
        case FL_Enter:
        case FL_KP_Enter:
        case FL_Down:
        case FL_Up:
            session->step = STEP_TITLE;
            return 1;
        default:
            break;
        }
        int ch = TypedCharacter();
        int index = ch ? TitleIndexOfMnemonic(session->top, ch) : -1;
        if (index >= 0) {
            session->title = index;
            session->step = STEP_TITLE;
        }
        return 1;
    }
    return 0;
}

// A click while the bar alone is selected opens the title under it, or
// leaves the menu; the click itself goes no further.
static int MenuBarClick(MenuSession *session, Fl_Window *window)
{
    MenuBarWidget *bar = session->bar;
    int index = -1;
    if (bar && window == bar->window() && Fl::event_inside(bar))
        index = bar->TitleAt(Fl::event_x());
    if (index >= 0) {
        session->title = index;
        session->step = STEP_TITLE_MOUSE;
    } else {
        session->step = STEP_CLOSE;
    }
    return 1;
}

// Hands FLTK a key as if typed now (to the grab: the menu, or the frame).
static void TypeKey(int key, const std::string &text)
{
    int savedKey = Fl::e_keysym, savedState = Fl::e_state, savedLength = Fl::e_length;
    char *savedText = Fl::e_text;
    std::string copy = text;
    Fl::e_keysym = key;
    Fl::e_state = 0;
    Fl::e_text = &copy[0];
    Fl::e_length = (int)copy.size();
    if (Fl::grab())
        Fl::handle(FL_KEYBOARD, Fl::grab());
    Fl::e_keysym = savedKey;
    Fl::e_state = savedState;
    Fl::e_text = savedText;
    Fl::e_length = savedLength;
}

// The menu's window, or FLTK's popup window, is gone: the menu closes at
// once with nothing chosen. FLTK's popup loop ends on an Escape, which
// hides its windows before anything else is drawn.
static void AbandonMenu(MenuSession *session)
{
    if (session->abandoned)
        return;
    session->abandoned = 1;
    session->step = STEP_CLOSE;
    session->choice = nullptr;
    session->typedAhead.clear();
    if (session->popupShown && Fl::grab())
        TypeKey(FL_Escape, "");
}

// Keys typed ahead of the current step, until one of them ends it.
static void TypeAhead(MenuSession *session)
{
    while (!session->typedAhead.empty() && session->popupShown && !session->ending) {
        std::pair<int, std::string> key = session->typedAhead.front();
        session->typedAhead.erase(session->typedAhead.begin());
        TypeKey(key.first, key.second);
    }
}

// A popup opened by the keyboard starts with its first item highlighted;
// keys typed ahead follow.
static void StartPopup(void *byMouse)
{
    if (!menus.openSession || !menus.openSession->popupShown || !Fl::grab())
        return;
    if (!byMouse)
        MovePopupHighlight(menus.openSession, FL_Home);
    TypeAhead(menus.openSession);
}

// One showing of the popup of session->title; returns what FLTK picked.
static const MenuItemRecord *ShowPopup(MenuSession *session, int byMouse)
{
    MenuBarWidget *bar = session->bar;
    MenuRecord *top = session->top;
    const Fl_Menu_Item *title = TitleEntry(top, session->title);
    const MenuItemRecord *titleRecord = RecordOf(top, title);
    if (!title || !titleRecord)
        return nullptr;
    session->byMouse = byMouse;
    session->initialised = nullptr;
    ReportHighlight(session, titleRecord, byMouse);
    ReportPopup(session, titleRecord);
    session->highlight = titleRecord;
    session->step = STEP_CLOSE;
    session->popupShown = 1;
    session->ending = 0;
    session->popupRow = -1;
    if (!byMouse || !session->typedAhead.empty())
        Fl::add_timeout(0.0, StartPopup, byMouse ? session : nullptr);
    const Fl_Menu_Item *picked = bar->menu()->pulldown(bar->x(), bar->y(), bar->w(), bar->h(), title, bar, nullptr, 1);
    Fl::remove_timeout(StartPopup);
    session->popupShown = 0;
    session->ending = 0;
    Fl::remove_idle(ReportDrawnHighlight);
    ReportHighlight(session, session->highlight, session->byMouse);
    if (session->step != STEP_CLOSE || session->abandoned)
        return nullptr;
    const MenuItemRecord *chosen = RecordOf(top, picked);
    if (chosen && (chosen->submenu || (chosen->flags & (MF_GRAYED | MF_SEPARATOR))))
        chosen = nullptr;
    return chosen;
}

// The bar alone, its title highlighted, until a key or a click moves on.
static void ShowBar(MenuSession *session)
{
    MenuBarWidget *bar = session->bar;
    const MenuItemRecord *title = RecordOf(session->top, TitleEntry(session->top, session->title));
    Fl_Window *frame = bar ? bar->window() : nullptr;
    if (!title || !frame) {
        session->step = STEP_CLOSE;
        return;
    }
    session->initialised = nullptr;
    session->barShown = 1;
    session->byMouse = 0;
    session->highlight = title;
    session->reported = nullptr; // the popup is gone: the title is highlighted anew
    ReportHighlight(session, title, 0);
    session->step = STEP_NONE;
    bar->redraw();
    Fl::grab(frame); // keys and clicks anywhere come to the menu
    while (!session->typedAhead.empty() && session->step == STEP_NONE) {
        std::pair<int, std::string> key = session->typedAhead.front();
        session->typedAhead.erase(session->typedAhead.begin());
        TypeKey(key.first, key.second);
    }
    while (session->step == STEP_NONE && session->top->bar == bar && frame->shown())
        Fl::wait();
    if (Fl::grab() == frame)
        Fl::grab(nullptr);
    session->barShown = 0;
    if (session->top->bar == bar)
        bar->redraw();
    if (session->step == STEP_NONE)
        session->step = STEP_CLOSE;
}

// Runs the menu from its opening to its close, telling the window as it
// goes: WM_INITMENU, WM_MENUSELECT for each highlight (titles, and items
// in a popup), WM_INITMENUPOPUP as each popup opens, WM_MENUSELECT(0,
// 0xFFFF) at the close; then the chosen command is posted and a cursor
// message follows it. The client area keeps its last picture meanwhile.
static void RunMenu(MenuBarWidget *bar, MenuRecord *top, int titleIndex, MenuStart start)
{
    if (menus.openSession)
        return;
    const MenuItemRecord *titleRecord = RecordOf(top, TitleEntry(top, titleIndex));
    if (!titleRecord)
        return;
    HWND window = top->window;
    MenuSession session = {};
    session.window = window;
    session.top = top;
    session.bar = bar;
    session.title = titleIndex;
    menus.openSession = &session;
    if (start != START_BY_MOUSE) {
        // Keys typed quickly behind the one that opened the menu were read
        // with it: they are the menu's, as if typed once it was open.
        for (const QueuedKeyPress &k : TakeQueuedKeyPresses(window)) {
            int key = FltkKeyOfVirtualKey(k.virtualKey);
            char text[8] = {};
            if (k.character >= ' ' && k.character != 0x7F)
                fl_utf8encode(k.character, text);
            if (key)
                session.typedAhead.push_back({key, text});
        }
    }
    KeepFrozenPicture(window);

    SendMessage(window, WM_ENTERMENULOOP, 0, 0);
    SendMessage(window, WM_INITMENU, (WPARAM)top->handle, 0);

    menus.outerDispatch = Fl::event_dispatch();
    Fl::event_dispatch(DispatchMenuEvent);
    const MenuItemRecord *chosen = nullptr;
    MenuStep step = start == START_BAR ? STEP_BAR : start == START_BY_MOUSE ? STEP_TITLE_MOUSE : STEP_TITLE;
    while (top->bar == bar && step != STEP_CLOSE) {
        if (step == STEP_BAR) {
            ShowBar(&session);
        } else if (step == STEP_CHOOSE) {
            chosen = session.choice;
            break;
        } else {
            chosen = ShowPopup(&session, step == STEP_TITLE_MOUSE);
        }
        step = session.step;
    }
    Fl::event_dispatch(menus.outerDispatch);

    if (session.abandoned)
        chosen = nullptr;
    if (chosen)
        ReportHighlight(&session, chosen, session.byMouse);
    menus.openSession = nullptr;
    if (session.releaseMenu) {
        DestroyMenu(top->handle); // the window has gone: nothing more to tell it
        return;
    }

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
    const int height = ScaledSize(menuBarHeight);
    MenuBarWidget *bar = new MenuBarWidget(x, y, parent->w(), height, menu);
    parent->add(bar);
    Fl_Group::current(current);
    return height;
}

// The bar of `window` if it can take the keyboard now.
static MenuBarWidget *UsableBar(HWND window)
{
    MenuRecord *top = MenuOfWindow(window);
    if (!top || !top->bar)
        return nullptr;
    MenuBarWidget *bar = top->bar;
    if (!bar->visible_r() || !bar->active_r() || !bar->menu() || !bar->menu()->text)
        return nullptr;
    return bar;
}

int OpenMenuByMnemonic(HWND window, unsigned ch)
{
    MenuBarWidget *bar = UsableBar(window);
    if (!bar || ch == 0 || ch > 0x7F)
        return 0;
    int index = TitleIndexOfMnemonic(bar->top, (int)ch);
    if (index < 0)
        return 0;
    RunMenu(bar, bar->top, index, START_BY_KEYBOARD);
    return 1;
}

int OpenMenuBarByKeyboard(HWND window)
{
    MenuBarWidget *bar = UsableBar(window);
    if (!bar)
        return 0;
    RunMenu(bar, bar->top, 0, START_BAR);
    return 1;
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
    MenuRecord *menu = MenuOfWindow(window);
    if (!menu)
        return;
    MenuSession *session = menus.openSession;
    if (session && session->top == menu) {
        // Destroyed with its menu open: the menu closes, and goes once it has.
        session->releaseMenu = 1;
        AbandonMenu(session);
        return;
    }
    DestroyMenu(menu->handle);
}

void CloseMenuOfVanishedWindow()
{
    if (menus.openSession)
        AbandonMenu(menus.openSession);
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
