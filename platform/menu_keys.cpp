// Keys while the menu is open, before FLTK's own menu handling sees them.
#include <cctype>

#include "platform/menu_internal.h"

// The ASCII character a key event types, or 0.
static int TypedCharacter()
{
    const char *text = Fl::event_text();
    if (Fl::event_length() == 1 && text && (unsigned char)text[0] > ' ' && (unsigned char)text[0] < 0x7F)
        return text[0];
    int key = Fl::event_key();
    return key > ' ' && key < 0x7F ? key : 0;
}

// Keys while the menu is open, before FLTK's own menu handling sees them:
// Left and Right go round the titles, Escape goes back one level, Alt and
// F10 leave, and a letter matches only the open popup's mnemonics (or, on
// the bar alone, the titles'). Returns 1 when the key is used up here.
int MenuKeyboard(MenuSession *session, int event)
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
            HandFltkEscape(); // FLTK closes its popup with nothing picked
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
            HandFltkEscape();
            session->step = STEP_TITLE;
            return 0;
        }
        const MenuItemRecord *title = TitleRecord(session->top, session->title);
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
        const MenuItemRecord *title = TitleRecord(session->top, session->title);
        int ch = TypedCharacter();
        int index = title && title->submenu && ch ? MnemonicIndex(title->submenu, ch) : -1;
        if (index >= 0) {
            const MenuItemRecord *item = &title->submenu->items[index];
            if (item->submenu) { // no nested popups in our menus
                session->ending = 0;
                return 1;
            }
            session->choice = item;
            HandFltkEscape();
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
