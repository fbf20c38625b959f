// What the open menu tells its window as it is used: WM_MENUSELECT for each
// highlight, WM_INITMENUPOPUP as each popup opens. The highlight is the one
// FLTK draws, seen from the label drawing.
#include "platform/menu/menu.h"

#include "platform/layer_state.h"

static int IndexInMenu(const MenuItemRecord *item)
{
    return (int)(item - item->owner->items.data());
}

void ReportPopup(MenuSession *session, const MenuItemRecord *title)
{
    if (!title || !title->submenu || session->initialised == title)
        return;
    session->initialised = title;
    SendMessage(session->window, WM_INITMENUPOPUP, (WPARAM)title->submenu->handle, MAKELPARAM(IndexInMenu(title), 0));
}

void ReportHighlight(MenuSession *session, const MenuItemRecord *item, int byMouse)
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

// Highlights are seen while FLTK draws; they are reported outside drawing,
// from an idle callback, which also keeps FLTK's wait from blocking first.
void ReportDrawnHighlight(void *)
{
    Fl::remove_idle(ReportDrawnHighlight);
    if (Layer().menus.openSession)
        ReportHighlight(Layer().menus.openSession, Layer().menus.openSession->highlight, Layer().menus.openSession->byMouse);
}

void NoteDrawnItem(const MenuItemRecord *item, Fl_Color colour)
{
    // FLTK draws the highlighted entry (and the open title) in the contrast
    // colour; plain and greyed entries keep the text colour.
    int highlighted = colour != FL_FOREGROUND_COLOR && colour != fl_inactive(FL_FOREGROUND_COLOR);
    if (Layer().menus.openSession && Layer().menus.openSession->byMouse)
        NotePointedRow(Layer().menus.openSession, item, highlighted);
    if (!Layer().menus.openSession || !highlighted)
        return;
    const MenuItemRecord *current = Layer().menus.openSession->highlight;
    if (TopMenu(item->owner) != Layer().menus.openSession->top || item == current)
        return;
    // A popup's title is drawn highlighted while an item inside it is.
    for (MenuRecord *m = current ? current->owner : nullptr; item->submenu && m; m = m->parent)
        if (m == item->submenu)
            return;
    Layer().menus.openSession->highlight = item;
    if (!Fl::has_idle(ReportDrawnHighlight))
        Fl::add_idle(ReportDrawnHighlight);
}
