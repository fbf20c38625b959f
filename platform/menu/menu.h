// The menus: records from the menu resource and the menu calls, the bar
// that shows a top menu, and the session of the menu open now. Which file
// holds what:
//   menu_records.cpp  records from the menu resource and the menu calls
//   menu_items.cpp    the FLTK items that mirror a menu record
//   menu_labels.cpp   how an item's label is drawn and measured
//   menu_bar.cpp      the menu bar widget and the calls that open it
//   menu_session.cpp  one use of the menu, from its opening to its close
//   menu_reports.cpp  what the open menu tells its window
//   menu_popup.cpp    the highlight inside an open popup
//   menu_keys.cpp     keys while the menu is open
// What the menus copy of FLTK's layout and write into its event state is
// fltk/menu_fltk.cpp's; keys read while a menu whose popup vanished closes
// are x11/held_keys.cpp's.
#ifndef PLATFORM_MENU_MENU_H
#define PLATFORM_MENU_MENU_H

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/layer_state.h"

class Fl_Group;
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

// The label type the items draw their labels with (text, underlined
// mnemonic, the shortcut column after the tab); other files pick a later one.
static const Fl_Labeltype menuLabel = FL_FREE_LABELTYPE;

// The menus' state is Layer().menus (layer_state.h).

// --- what the window layer asks of the menus ---

// Builds the menu bar of `window` from `menu` inside `parent` at its top;
// returns the bar's height in pixels, or 0 and no bar when `menu` is no
// top menu or is shown already (menu_bar.cpp).
int AttachMenuBar(HWND window, HMENU menu, Fl_Group *parent);
// Opens the popup whose mnemonic is `ch` (Alt+letter); 1 when one matched.
int OpenMenuByMnemonic(HWND window, unsigned ch);
// Selects the bar alone, its first title highlighted (F10, a lone Alt);
// returns once the menu has closed. 0 when the window has no usable bar.
int OpenMenuBarByKeyboard(HWND window);
// GetMenu (winapi.h) gives the menu AttachMenuBar last gave `window`.
// DestroyWindow calls ReleaseWindowMenu, before or after deleting the FLTK
// window: the window's menu goes with it.
void ReleaseWindowMenu(HWND window);
// One of FLTK's own menu windows was destroyed by another client: the open
// menu, if any, closes at once with nothing chosen.
void CloseMenuOfVanishedWindow();

// --- records (menu_records.cpp) ---

// Null for handles that are not (or no longer) menus.
MenuRecord *FindMenu(HMENU handle);
MenuRecord *TopMenu(MenuRecord *menu);
// The menu of `window`, or null.
MenuRecord *MenuOfWindow(HWND window);
// The mnemonic is the character after a single '&', upper-cased; 0 for none.
int Mnemonic(const std::string &text);
// A letter as mnemonics compare it: ASCII upper case whatever the locale
// (toupper leaves Turkish "i" as it is); anything else as it is.
int MnemonicCase(int ch);
// The position of the item of `menu` whose mnemonic is `ch`, or -1; greyed
// items and separators never match.
int MnemonicIndex(MenuRecord *menu, int ch);

// --- the FLTK items (menu_items.cpp) ---

// Makes the FLTK items of the top menu `top` from its records.
void BuildFltkItems(MenuRecord *top);
// Brings the items' check marks and greying to the records' and redraws
// the bar, if the menu has one.
void RefreshBar(MenuRecord *top);
// The FLTK entry of the `index`th title of the bar, or null.
const Fl_Menu_Item *TitleEntry(MenuRecord *top, int index);
int TitleCount(MenuRecord *top);
// The record behind an FLTK entry of `top`, or null.
const MenuItemRecord *RecordOf(MenuRecord *top, const Fl_Menu_Item *entry);
// The record of the `index`th title, or null.
const MenuItemRecord *TitleRecord(MenuRecord *top, int index);
// The index of the title whose mnemonic is `ch`, or -1; greyed titles never match.
int TitleIndexOfMnemonic(MenuRecord *top, int ch);

// --- labels (menu_labels.cpp) ---

// Makes the label drawing FLTK's menuLabel type, once.
void RegisterMenuLabel();
// The label drawing finds the items of `menu` (and its popups) by their texts.
void RegisterLabels(MenuRecord *menu);
void ForgetLabels(MenuRecord *menu);

// --- the bar (menu_bar.cpp) ---

class MenuBarWidget : public Fl_Menu_Bar {
public:
    MenuRecord *top; // the menu shown, or null once it is destroyed

    MenuBarWidget(int x, int y, int w, int h, MenuRecord *menu);
    ~MenuBarWidget();
    int handle(int event) override;

protected:
    void draw() override;
};

// The menu is destroyed: its bar shows nothing from now on.
void DetachBar(MenuRecord *top);

// --- the session (menu_session.cpp) ---

// How a menu opens: a popup by the mouse, a popup by the keyboard (its first
// item highlighted), or the bar alone with a title highlighted (F10, Alt).
enum MenuStart { START_BY_MOUSE, START_BY_KEYBOARD, START_BAR };

// What ends one showing of a popup, or the bar alone, within a menu.
enum MenuStep {
    STEP_NONE,
    STEP_CLOSE,       // the menu closes; a picked item runs
    STEP_BAR,         // back to the bar alone, its title highlighted
    STEP_TITLE,       // the popup of session->title, opened by the keyboard
    STEP_TITLE_MOUSE, // the same, opened by a click on the title
    STEP_CHOOSE,      // session->choice runs (its mnemonic was typed)
};

// One use of the menu, from its opening to its close.
struct MenuSession {
    HWND window;                     // the menu's window, told as the menu goes
    MenuRecord *top;                 // the menu
    const MenuItemRecord *reported;  // last item sent in WM_MENUSELECT
    const MenuItemRecord *highlight; // last item FLTK drew highlighted
    int byMouse;                     // the menu is being worked by the mouse, not the keyboard
    MenuBarWidget *bar;              // the bar it opened from
    int title;                       // the selected title's index
    int popupShown;                  // FLTK's popup loop is running
    int barShown;                    // the bar alone is selected
    const MenuItemRecord *initialised; // title whose WM_INITMENUPOPUP went for the open popup
    MenuStep step;                   // what ends the showing under way
    const MenuItemRecord *choice;    // the item STEP_CHOOSE runs
    // FLTK may read several keys at once: those after the one that ends a
    // popup wait here for the next step, as typed ahead.
    int ending;
    std::vector<std::pair<int, std::string>> typedAhead;
    int popupRow;    // the open popup's item FLTK has highlighted (separators not counted), or -1
    int abandoned;   // the window or the popup went: the menu closes, nothing runs
    int handingEscape; // the Escape that ends FLTK's popup loop on abandoning is on its way
    int releaseMenu; // the window let go of its menu meanwhile: freed at the close
};

// Runs the menu of `bar` from its opening to its close, telling the window
// as it goes; the chosen command is posted at the end.
void RunMenu(MenuBarWidget *bar, MenuRecord *top, int titleIndex, MenuStart start);

// --- what the window is told (menu_reports.cpp) ---

// WM_INITMENUPOPUP for the popup of `title`, once per showing.
void ReportPopup(MenuSession *session, const MenuItemRecord *title);
// WM_MENUSELECT for `item`, when it is not the one reported last.
void ReportHighlight(MenuSession *session, const MenuItemRecord *item, int byMouse);
// The label drawing saw `item` drawn in `colour`.
void NoteDrawnItem(const MenuItemRecord *item, Fl_Color colour);
// The idle callback that reports the highlight FLTK drew.
void ReportDrawnHighlight(void *);

// --- the open popup (menu_popup.cpp) ---

// Whether row `row` of the open popup is a greyed item, which can not be chosen.
int GreyedRow(MenuSession *session, int row);
// The pointer over a popup's row, or off it, as FLTK draws that.
void NotePointedRow(MenuSession *session, const MenuItemRecord *item, int highlighted);
// Up, Down, Home or End in the open popup; 1 when FLTK's highlight moved.
int MovePopupHighlight(MenuSession *session, int key);
// A button released over a greyed item; 1 when the release is used up.
int ReleaseOnGreyedItem(MenuSession *session);

// --- keys (menu_keys.cpp) ---

// A key event while the menu is open, before FLTK's own menu handling sees
// it; 1 when it is used up here.
int MenuKeyboard(MenuSession *session, int event);

#endif
