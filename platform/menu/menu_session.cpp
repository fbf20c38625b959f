// One use of the menu, from its opening to its close: the popups and the bar
// alone shown in turn, the events that reach FLTK meanwhile, and what is
// chosen.
#include "platform/menu/menu.h"

#include "platform/fltk/fltk_internals.h"
#include "platform/layer_state.h"
#include "platform/messages/messages.h"
#include "platform/x11/desktop.h"

#include <FL/fl_utf8.h>

// A click while the bar alone is selected opens the title under it, or
// leaves the menu; the click itself goes no further.
static int MenuBarClick(MenuSession *session, Fl_Window *window)
{
    MenuBarWidget *bar = session->bar;
    int index = -1;
    if (bar && window == bar->window() && Fl::event_inside(bar))
        index = TitleAt(bar, Fl::event_x());
    if (index >= 0) {
        session->title = index;
        session->step = STEP_TITLE_MOUSE;
    } else {
        session->step = STEP_CLOSE;
    }
    return 1;
}

// Every event passes here before FLTK's own handling while the menu is
// open: keys go to the menu's key table first, a click while the bar alone
// is selected opens a title or leaves, a release over a greyed item is used
// up. The rest notes whether the menu is being worked by keyboard or mouse
// and goes on to FLTK.
static int DispatchMenuEvent(int event, Fl_Window *window)
{
    if (Layer().menus.openSession) {
        // Keys read once the menu's popup or window has gone were typed
        // for what lies under it: they wait for the menu to close.
        if ((event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT) &&
            Layer().menus.openSession->abandoned && !Layer().menus.openSession->handingEscape && HoldKeyEvent())
            return 1;
        switch (event) {
        case FL_KEYBOARD:
        case FL_SHORTCUT:
            if (MenuKeyboard(Layer().menus.openSession, event))
                return 1;
            Layer().menus.openSession->byMouse = 0;
            break;
        case FL_PUSH:
            if (Layer().menus.openSession->barShown)
                return MenuBarClick(Layer().menus.openSession, window);
            Layer().menus.openSession->byMouse = 1;
            break;
        case FL_RELEASE:
            if (!Layer().menus.openSession->barShown)
                Layer().menus.openSession->byMouse = 1;
            if (ReleaseOnGreyedItem(Layer().menus.openSession))
                return 1;
            break;
        case FL_DRAG:
        case FL_MOVE:
            if (!Layer().menus.openSession->barShown)
                Layer().menus.openSession->byMouse = 1;
            break;
        default:
            break;
        }
    }
    return Layer().menus.outerDispatch ? Layer().menus.outerDispatch(event, window) : Fl::handle_(event, window);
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
    if (session->popupShown && Fl::grab()) {
        session->handingEscape = 1;
        TypeKey(FL_Escape, "");
        session->handingEscape = 0;
    }
}

// Whether a shown popup still takes keys: none has ended it.
static int PopupTakesKeys(const MenuSession *session) { return session->popupShown && !session->ending; }
// Whether the bar alone still takes keys: none has moved the menu on.
static int BarTakesKeys(const MenuSession *session) { return session->step == STEP_NONE; }

// Keys typed ahead of the current step, until one of them ends it.
static void TypeAhead(MenuSession *session, int (*takesKeys)(const MenuSession *))
{
    while (!session->typedAhead.empty() && takesKeys(session)) {
        std::pair<int, std::string> key = session->typedAhead.front();
        session->typedAhead.erase(session->typedAhead.begin());
        TypeKey(key.first, key.second);
    }
}

// A popup opened by the keyboard starts with its first item highlighted;
// keys typed ahead follow.
static void StartPopup(void *byMouse)
{
    if (!Layer().menus.openSession || !Layer().menus.openSession->popupShown || !Fl::grab())
        return;
    if (!byMouse)
        MovePopupHighlight(Layer().menus.openSession, FL_Home);
    TypeAhead(Layer().menus.openSession, PopupTakesKeys);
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
    const MenuItemRecord *title = TitleRecord(session->top, session->title);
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
    TypeAhead(session, BarTakesKeys);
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
void RunMenu(MenuBarWidget *bar, MenuRecord *top, int titleIndex, MenuStart start)
{
    if (Layer().menus.openSession)
        return;
    const MenuItemRecord *titleRecord = TitleRecord(top, titleIndex);
    if (!titleRecord)
        return;
    HWND window = top->window;
    MenuSession session = {};
    session.window = window;
    session.top = top;
    session.bar = bar;
    session.title = titleIndex;
    Layer().menus.openSession = &session;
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

    Layer().menus.outerDispatch = Fl::event_dispatch();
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
    Fl::event_dispatch(Layer().menus.outerDispatch);
    PutBackHeldKeys();

    if (session.abandoned)
        chosen = nullptr;
    if (chosen)
        ReportHighlight(&session, chosen, session.byMouse);
    Layer().menus.openSession = nullptr;
    if (session.releaseMenu) {
        DestroyMenu(top->handle); // the window has gone: nothing more to tell it
        return;
    }

    SendMessage(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(window, WM_EXITMENULOOP, 0, 0);
    RefreshBar(top); // in case FLTK changed a toggle's value
    if (chosen) {
        PostMessage(window, WM_COMMAND, MAKEWPARAM(chosen->id, 0), 0);
        PostCursorMessageUnderPointer();
    }
}

void ReleaseWindowMenu(HWND window)
{
    MenuRecord *menu = MenuOfWindow(window);
    if (!menu)
        return;
    MenuSession *session = Layer().menus.openSession;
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
    if (Layer().menus.openSession)
        AbandonMenu(Layer().menus.openSession);
}
