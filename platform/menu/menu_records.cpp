// Menu records built from the menu resource, and the menu calls that read
// and change them: LoadMenu, GetMenu, DestroyMenu, CheckMenuItem,
// GetMenuState, GetSubMenu, GetMenuItemCount, GetMenuItemID, GetMenuString.

#include "platform/menu/menu.h"

#include "platform/handles.h"
#include "platform/layer_state.h"
#include "platform/resources/resources.h"

static MenuRecord *NewMenu(MenuRecord *parent)
{
    uintptr_t serial = Layer().menus.nextSerial++;
    MenuRecord *menu = new MenuRecord{MakeHandle<HMENU>(HANDLE_MENU, serial), {}, parent, nullptr, nullptr, {}, {}};
    Layer().menus.all[serial] = menu;
    return menu;
}

MenuRecord *FindMenu(HMENU handle)
{
    auto it = Layer().menus.all.find(HandleSerial(handle, HANDLE_MENU));
    return it == Layer().menus.all.end() ? nullptr : it->second;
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
    for (MenuItemRecord &item : menu->items)
        if (item.submenu)
            FreeMenu(item.submenu);
    Layer().menus.all.erase(HandleSerial(menu->handle, HANDLE_MENU));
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

MenuRecord *TopMenu(MenuRecord *menu)
{
    while (menu->parent)
        menu = menu->parent;
    return menu;
}

MenuRecord *MenuOfWindow(HWND window)
{
    if (!window)
        return nullptr;
    for (auto &entry : Layer().menus.all)
        if (entry.second->window == window)
            return entry.second;
    return nullptr;
}

int MnemonicCase(int ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

int Mnemonic(const std::string &text)
{
    for (size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] == '&') {
            if (text[i + 1] != '&')
                return MnemonicCase((unsigned char)text[i + 1]);
            i++;
        }
    }
    return 0;
}

int MnemonicIndex(MenuRecord *menu, int ch)
{
    for (size_t i = 0; i < menu->items.size(); i++) {
        const MenuItemRecord &item = menu->items[i];
        if (!(item.flags & (MF_GRAYED | MF_SEPARATOR)) && Mnemonic(item.text) == MnemonicCase(ch))
            return (int)i;
    }
    return -1;
}

// --- the calls ---

HMENU GetMenu(HWND window)
{
    MenuRecord *menu = MenuOfWindow(window);
    return menu ? menu->handle : nullptr;
}

// An open menu stays until it has closed.
BOOL DestroyMenu(HMENU handle)
{
    MenuRecord *menu = FindMenu(handle);
    if (!menu || menu->parent || (Layer().menus.openSession && Layer().menus.openSession->top == menu))
        return FALSE;
    DetachBar(menu);
    ForgetLabels(menu);
    FreeMenu(menu);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItemRecord *entry = FindItem(FindMenu(menu), item, flags);
    if (!entry || (entry->flags & MF_SEPARATOR))
        return (DWORD)-1;
    DWORD previous = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    RefreshBar(TopMenu(entry->owner));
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
