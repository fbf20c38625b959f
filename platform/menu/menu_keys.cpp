// Keys while the menu is open, before FLTK's own menu handling sees them,
// as a table: what a key does depends on what is showing. In a popup the
// arrows, Home and End move the highlight round its items, Enter picks, a
// letter matches only its mnemonics, Left and Right go to the next title's
// popup, Escape goes back to the bar alone, Alt and F10 leave; keys read
// after the one that ended a popup wait for the next showing. On the bar
// alone Enter and the arrows open the title, a letter opens the title it
// is the mnemonic of, Escape, Alt and F10 leave. A key with no entry goes
// on to FLTK.
#include <cctype>

#include "platform/menu/menu.h"

#include "platform/fltk/fltk_internals.h"

// What is showing, as bits so that an entry can serve several.
enum MenuKeyState {
    KEYS_POPUP = 1,   // a popup: FLTK's popup loop runs
    KEYS_ENDING = 2,  // a popup that a key read has ended
    KEYS_BAR = 4,     // the bar alone, a title selected
    KEYS_BETWEEN = 8, // neither, between two showings
};

static const int anyKey = 0; // an entry for every key not listed before it

// One step: 1 when the key is used up here, 0 when FLTK is to see it.
typedef int (*MenuKeyStep)(MenuSession *session, int key);

struct MenuKeyRule {
    int states;       // MenuKeyState bits
    int key;          // FLTK's key, or anyKey
    MenuKeyStep step; // what the key does
};

static MenuKeyState KeyState(const MenuSession *session)
{
    if (session->popupShown)
        return session->ending ? KEYS_ENDING : KEYS_POPUP;
    return session->barShown ? KEYS_BAR : KEYS_BETWEEN;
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

// Left and Right go round the titles.
static void TurnTitle(MenuSession *session, int key)
{
    int count = TitleCount(session->top);
    if (count > 0)
        session->title = (session->title + (key == FL_Right ? 1 : count - 1)) % count;
}

// --- in a popup ---

static int HoldTypedAhead(MenuSession *session, int key)
{
    session->typedAhead.push_back({key, std::string(Fl::event_text() ? Fl::event_text() : "")});
    return 1;
}

static int MoveInPopup(MenuSession *session, int key)
{
    MovePopupHighlight(session, key);
    return 1;
}

// FLTK's own: Tab and BackSpace step round as the arrows do.
static int TabInPopup(MenuSession *session, int)
{
    MovePopupHighlight(session, Fl::event_shift() ? FL_Up : FL_Down);
    return 1;
}

static int BackSpaceInPopup(MenuSession *session, int)
{
    MovePopupHighlight(session, FL_Up);
    return 1;
}

static int PickInPopup(MenuSession *session, int)
{
    if (GreyedRow(session, session->popupRow))
        return 1; // nothing is chosen: the menu stays
    session->ending = 1;
    return 0; // FLTK picks the item
}

static int LeaveFromPopup(MenuSession *session, int)
{
    session->ending = 1;
    HandFltkEscape(); // FLTK closes its popup with nothing picked
    session->step = STEP_CLOSE;
    return 0;
}

static int NextTitleFromPopup(MenuSession *session, int key)
{
    session->ending = 1;
    TurnTitle(session, key);
    HandFltkEscape();
    session->step = STEP_TITLE;
    return 0;
}

static int BackToBar(MenuSession *session, int)
{
    session->ending = 1;
    session->step = STEP_BAR;
    return 0; // FLTK closes its popup
}

// A letter that is no mnemonic of the popup's, or that of a popup within
// it (our menus have none), is used up with nothing done.
static int ChooseByMnemonic(MenuSession *session, int)
{
    const MenuItemRecord *title = TitleRecord(session->top, session->title);
    int ch = TypedCharacter();
    int index = title && title->submenu && ch ? MnemonicIndex(title->submenu, ch) : -1;
    if (index < 0 || title->submenu->items[index].submenu)
        return 1;
    session->ending = 1;
    session->choice = &title->submenu->items[index];
    HandFltkEscape();
    session->step = STEP_CHOOSE;
    return 0;
}

// --- on the bar alone, or between two showings ---

static int CloseMenu(MenuSession *session, int)
{
    session->step = STEP_CLOSE;
    return 1;
}

static int NextTitleOnBar(MenuSession *session, int key)
{
    TurnTitle(session, key);
    const MenuItemRecord *title = TitleRecord(session->top, session->title);
    session->highlight = title;
    ReportHighlight(session, title, 0);
    if (session->bar)
        session->bar->redraw();
    return 1;
}

static int OpenTitle(MenuSession *session, int)
{
    session->step = STEP_TITLE;
    return 1;
}

// Any other key is used up, a title's mnemonic or not.
static int OpenTitleByMnemonic(MenuSession *session, int)
{
    int ch = TypedCharacter();
    int index = ch ? TitleIndexOfMnemonic(session->top, ch) : -1;
    if (index >= 0) {
        session->title = index;
        session->step = STEP_TITLE;
    }
    return 1;
}

// The first entry for the state and the key is taken.
static const MenuKeyRule keyRules[] = {
    {KEYS_ENDING, anyKey, HoldTypedAhead},

    {KEYS_POPUP, FL_Up, MoveInPopup},
    {KEYS_POPUP, FL_Down, MoveInPopup},
    {KEYS_POPUP, FL_Home, MoveInPopup},
    {KEYS_POPUP, FL_End, MoveInPopup},
    {KEYS_POPUP, FL_Tab, TabInPopup},
    {KEYS_POPUP, FL_BackSpace, BackSpaceInPopup},
    {KEYS_POPUP, FL_Enter, PickInPopup},
    {KEYS_POPUP, FL_KP_Enter, PickInPopup},
    {KEYS_POPUP, FL_Alt_L, LeaveFromPopup},
    {KEYS_POPUP, FL_Alt_R, LeaveFromPopup},
    {KEYS_POPUP, FL_F + 10, LeaveFromPopup},
    {KEYS_POPUP, FL_Left, NextTitleFromPopup},
    {KEYS_POPUP, FL_Right, NextTitleFromPopup},
    {KEYS_POPUP, FL_Escape, BackToBar},
    {KEYS_POPUP, anyKey, ChooseByMnemonic},

    {KEYS_BAR | KEYS_BETWEEN, FL_Alt_L, CloseMenu},
    {KEYS_BAR | KEYS_BETWEEN, FL_Alt_R, CloseMenu},
    {KEYS_BAR | KEYS_BETWEEN, FL_F + 10, CloseMenu},
    {KEYS_BAR | KEYS_BETWEEN, FL_Escape, CloseMenu},
    {KEYS_BAR | KEYS_BETWEEN, FL_Left, NextTitleOnBar},
    {KEYS_BAR | KEYS_BETWEEN, FL_Right, NextTitleOnBar},
    {KEYS_BAR, FL_Enter, OpenTitle},
    {KEYS_BAR, FL_KP_Enter, OpenTitle},
    {KEYS_BAR, FL_Down, OpenTitle},
    {KEYS_BAR, FL_Up, OpenTitle},
    {KEYS_BAR, anyKey, OpenTitleByMnemonic},
};

int MenuKeyboard(MenuSession *session, int event)
{
    if (session->abandoned)
        return 0; // FLTK ends its popup on the Escape it is handed
    if (event != FL_KEYBOARD)
        return session->popupShown || session->barShown; // FLTK's own shortcut search would look at the bar
    int state = KeyState(session), key = Fl::event_key();
    for (const MenuKeyRule &rule : keyRules)
        if ((rule.states & state) && (rule.key == key || rule.key == anyKey))
            return rule.step(session, key);
    return 0;
}
