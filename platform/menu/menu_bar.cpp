// The menu bar at the top of a window, and the calls that put it there and
// open it from the keyboard.
#include <FL/Fl_Group.H>

#include "platform/menu/menu.h"

#include "platform/fltk/fltk_internals.h"
#include "platform/layer_state.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

static const int menuBarHeight = 25; // at 96 dpi, as every size here

MenuBarWidget::MenuBarWidget(int x, int y, int w, int h, MenuRecord *menu) : Fl_Menu_Bar(x, y, w, h), top(menu)
{
    clear_visible_focus();
    menu->bar = this;
    BuildFltkItems(menu);
    this->menu(menu->fltkItems.data());
}

MenuBarWidget::~MenuBarWidget()
{
    if (top)
        top->bar = nullptr;
}

int MenuBarWidget::handle(int event)
{
    switch (event) {
    case FL_PUSH: {
        if (!top || !menu() || !menu()->text)
            return 0;
        int index = TitleAt(this, Fl::event_x());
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

// The bar selected alone shows its title as FLTK shows an open one.
void MenuBarWidget::draw()
{
    Fl_Menu_Bar::draw();
    if (!top || !Layer().menus.openSession || Layer().menus.openSession->bar != this || !Layer().menus.openSession->barShown)
        return;
    const Fl_Menu_Item *title = TitleEntry(top, Layer().menus.openSession->title);
    if (!title)
        return;
    int left, width;
    TitleSpan(this, Layer().menus.openSession->title, &left, &width);
    title->draw(left, y(), width, h(), this, 2);
}

void DetachBar(MenuRecord *top)
{
    if (top->bar) {
        top->bar->top = nullptr;
        top->bar->menu(nullptr);
        top->bar->redraw();
    }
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
