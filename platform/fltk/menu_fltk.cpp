// What the menus take from FLTK's insides. FLTK 1.3 lays
// out its menu bar and popups with sizes of its own that it does not
// publish: the numbers below are copied from its menu code and must follow
// it. And FLTK's popup loop can be driven only through events, so the
// menus write its current event (Fl::e_*) to move its highlight, to type
// keys it did not read and to turn a key into Escape; each write puts the
// event back as it was, except the last.
#include "platform/fltk/fltk_internals.h"

#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

// --- FLTK's layout, copied ---

// FLTK's room above and below a popup item's text, which it does not scale.
static const int fltkItemLeading = 4;
// Where FLTK places the title it opens: the first this far into the bar,
// each as wide as its label and this.
static const int fltkTitleInset = 3;
static const int fltkTitlePadding = 16;

int CheckColumn(int h)
{
    int d = (h - FL_NORMAL_SIZE + 1) / 2;
    return h - 2 * d + 3;
}

int PopupRowGrowth()
{
    return ScaledSize(fltkItemLeading) - fltkItemLeading;
}

void TitleSpan(const Fl_Menu_Bar *bar, int index, int *left, int *width)
{
    int x = bar->x() + fltkTitleInset, w = 0;
    for (const Fl_Menu_Item *m = bar->menu(); m && m->text && index >= 0; m = m->next(), index--) {
        w = m->measure(nullptr, bar) + fltkTitlePadding;
        if (index > 0)
            x += w;
    }
    *left = x;
    *width = w;
}

int TitleAt(const Fl_Menu_Bar *bar, int x)
{
    int right = bar->x() + fltkTitleInset, index = 0;
    for (const Fl_Menu_Item *m = bar->menu(); m && m->text; m = m->next(), index++) {
        right += m->measure(nullptr, bar) + fltkTitlePadding;
        if (x < right)
            return index;
    }
    return -1;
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

// FLTK's rows are equal, inside its border with one pixel above them and
// two below.
int FindPopupRows(int count, PopupRowSpan *span)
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

// --- FLTK's event state, written ---

int PointFltkAt(int xRoot, int yRoot)
{
    Fl_Window *grab = Fl::grab();
    if (!grab)
        return 0;
    int savedX = Fl::e_x, savedY = Fl::e_y, savedRootX = Fl::e_x_root, savedRootY = Fl::e_y_root;
    Fl::e_x_root = xRoot;
    Fl::e_y_root = yRoot;
    Fl::e_x = Fl::e_x_root - grab->x();
    Fl::e_y = Fl::e_y_root - grab->y();
    grab->handle(FL_MOVE);
    Fl::e_x = savedX;
    Fl::e_y = savedY;
    Fl::e_x_root = savedRootX;
    Fl::e_y_root = savedRootY;
    return 1;
}

void TypeKey(int key, const std::string &text)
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

// Called before FLTK's popup handling sees the key: it closes the popup on
// Escape, and the key is not put back.
void HandFltkEscape()
{
    Fl::e_keysym = FL_Escape;
}
