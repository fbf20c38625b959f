// The highlight inside an open popup. FLTK's arrows stop at a popup's ends
// (Up from its first item goes back to the title) and it knows no Home or
// End. Here the keys go round the popup's items, and FLTK is moved to the
// new one as a pointer over its row would move it.
#include "platform/menu/menu.h"

#include "platform/fltk/fltk_internals.h"

// The open popup's items as FLTK lists them: separators are no items there.
static std::vector<const MenuItemRecord *> PopupRows(MenuSession *session)
{
    std::vector<const MenuItemRecord *> rows;
    const MenuItemRecord *title = TitleRecord(session->top, session->title);
    if (title && title->submenu)
        for (const MenuItemRecord &item : title->submenu->items)
            if (!(item.flags & MF_SEPARATOR))
                rows.push_back(&item);
    return rows;
}

int GreyedRow(MenuSession *session, int row)
{
    std::vector<const MenuItemRecord *> rows = PopupRows(session);
    return row >= 0 && row < (int)rows.size() && (rows[row]->flags & MF_GRAYED);
}

void NotePointedRow(MenuSession *session, const MenuItemRecord *item, int highlighted)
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
    PopupRowSpan span;
    if (!FindPopupRows(count, &span))
        return 0;
    return PointFltkAt(span.popup->x() + span.popup->w() / 2, span.top + row * span.rowHeight + span.rowHeight / 2);
}

// Up and Down go round the items, greyed ones too, and Home and End go to
// the first and last; from no highlight, Down starts at the first and Up
// at the last. Reported at once, as a keyboard highlight.
int MovePopupHighlight(MenuSession *session, int key)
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
// popup open, as Enter on it does.
int ReleaseOnGreyedItem(MenuSession *session)
{
    if (!session->popupShown || session->abandoned)
        return 0;
    int row = RowAt(Fl::event_x_root(), Fl::event_y_root(), (int)PopupRows(session).size());
    if (!GreyedRow(session, row))
        return 0;
    Fl::pushed(nullptr); // as FLTK does with a release it hands on
    return 1;
}
