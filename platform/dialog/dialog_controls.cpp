#include "platform/dialog/dialog_controls.h"

#include "platform/dialog/dialog.h"
#include "platform/dialog/pasted_text.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstring>
#include <string>

namespace {

// Redraws the buttons of the dialog: the default frame may have moved.
void RedrawDialogButtons(DialogState *dialog);
// Whether a push button of the dialog has the focus.
int DialogButtonHasFocus(DialogState *dialog);

} // namespace

// Key events the dialog itself handles (navigation, default and cancel
// buttons): a control passes them on instead of using them.
static int IsDialogKeyEvent(int event)
{
    if (event != FL_KEYBOARD && event != FL_SHORTCUT)
        return 0;
    int key = Fl::event_key();
    return key == FL_Tab || key == FL_Enter || key == FL_KP_Enter || key == FL_Escape;
}

DialogButton::DialogButton(int x, int y, int w, int h, DialogState *dialog, int templateDefault)
    : Fl_Button(x, y, w, h), dialog_(dialog), templateDefault_(templateDefault)
{
}

int DialogButton::handle(int event)
{
    if (IsDialogKeyEvent(event))
        return 0;
    switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS: {
        int used = Fl_Button::handle(event);
        RedrawDialogButtons(dialog_);
        return used;
    }
    }
    return Fl_Button::handle(event);
}

void DialogButton::draw()
{
    int framed = Fl::focus() == this || (templateDefault_ && !DialogButtonHasFocus(dialog_));
    Fl_Boxtype face = value() ? FL_DOWN_BOX : FL_UP_BOX;
    if (framed) {
        // The default button's extra dark outline, inside its rectangle.
        fl_color(FL_BLACK);
        fl_rect(x(), y(), w(), h());
        draw_box(face, x() + 1, y() + 1, w() - 2, h() - 2, color());
    } else {
        draw_box(face, x(), y(), w(), h(), color());
    }
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    int shift = value() ? 1 : 0;
    fl_draw(label(), x() + shift, y() + shift, w(), h(), FL_ALIGN_CENTER, nullptr, 0);
    if (Fl::focus() == this)
        draw_focus(FL_UP_BOX, x() + 1, y() + 1, w() - 2, h() - 2);
}

DialogEdit::DialogEdit(int x, int y, int w, int h, DialogState *dialog) : Fl_Input(x, y, w, h), dialog_(dialog)
{
    box(FL_DOWN_BOX);
    when(FL_WHEN_NEVER);
    WatchSelectionReplies();
}

// A paste or a drop: FLTK's bytes are another client's, and its input walks
// UTF-8 by lead bytes alone, past the end of a cut-off sequence. Only
// well-formed text reaches it; anything else is dropped, leaving the field
// as it was.
static int Paste(DialogEdit *e)
{
    const char *type = Fl::event_clipboard_type();
    if (e->readonly() || !type || strcmp(type, Fl::clipboard_plain_text) != 0)
        return 1;
    std::string text;
    const char *bytes = Fl::event_text();
    int length = bytes ? Fl::event_length() : 0;
    if (!AcceptPastedText(bytes, length > 0 ? (size_t)length : 0, PasteIsLatin1(), &text) || text.empty())
        return 1;
    e->replace(e->position(), e->mark(), text.data(), (int)text.size());
    return 1;
}

int DialogEdit::handle(int event)
{
    if (IsDialogKeyEvent(event))
        return 0;
    switch (event) {
    case FL_FOCUS: {
        int used = Fl_Input::handle(event);
        // Reached from the keyboard (Tab, Shift+Tab) the whole text is
        // selected, ready to be typed over.
        if (Fl::event_key() == FL_Tab)
            position(size(), 0);
        RedrawDialogButtons(dialog_);
        return used;
    }
    case FL_UNFOCUS: {
        int used = Fl_Input::handle(event);
        RedrawDialogButtons(dialog_);
        return used;
    }
    case FL_PASTE:
        return Paste(this);
    }
    return Fl_Input::handle(event);
}

DialogLabel::DialogLabel(int x, int y, int w, int h, int centred) : Fl_Box(x, y, w, h), centred_(centred)
{
    box(FL_NO_BOX);
    clear_visible_focus();
}

void DialogLabel::draw()
{
    // Straight at the rectangle's edge, as the system's static text is.
    fl_font(labelfont(), labelsize());
    fl_color(labelcolor());
    Fl_Align align = FL_ALIGN_LEFT | FL_ALIGN_INSIDE | (centred_ ? 0 : FL_ALIGN_TOP);
    fl_draw(label(), x(), y(), w(), h(), align, nullptr, 0);
}

DialogGroupBox::DialogGroupBox(int x, int y, int w, int h, int inset) : Fl_Box(x, y, w, h), inset_(inset)
{
    box(FL_NO_BOX);
    clear_visible_focus();
}

void DialogGroupBox::draw()
{
    fl_font(labelfont(), labelsize());
    int textHeight = fl_height();
    int top = y() + textHeight / 2;
    // Etched frame: a dark line with a light one beside it.
    int x0 = x(), y0 = top, x1 = x() + w() - 1, y1 = y() + h() - 1;
    fl_color(FL_DARK3);
    fl_rect(x0, y0, x1 - x0, y1 - y0);
    fl_color(FL_LIGHT3);
    fl_rect(x0 + 1, y0 + 1, x1 - x0, y1 - y0);
    if (label() && *label()) {
        int width = (int)fl_width(label());
        int tx = x() + inset_;
        fl_color(parent() ? parent()->color() : color());
        fl_rectf(tx - 2, y(), width + 4, textHeight);
        fl_color(labelcolor());
        fl_draw(label(), tx, y() + textHeight - fl_descent());
    }
}

DialogIcon::DialogIcon(int x, int y, int w, int h) : Fl_Box(x, y, w, h)
{
    box(FL_NO_BOX);
    clear_visible_focus();
}

void DialogIcon::draw()
{
    if (image())
        image()->draw(x() + (w() - image()->w()) / 2, y() + (h() - image()->h()) / 2);
}

namespace {

void RedrawDialogButtons(DialogState *dialog)
{
    if (!dialog)
        return;
    for (DialogControl &c : dialog->controls)
        if (dynamic_cast<DialogButton *>(c.widget))
            c.widget->redraw();
}

int DialogButtonHasFocus(DialogState *dialog)
{
    if (!dialog)
        return 0;
    Fl_Widget *focus = Fl::focus();
    for (DialogControl &c : dialog->controls)
        if (c.widget == focus && dynamic_cast<DialogButton *>(c.widget))
            return 1;
    return 0;
}

} // namespace
