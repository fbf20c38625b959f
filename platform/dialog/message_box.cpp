// Modal message boxes: the text, an optional warning sign and OK or
// Yes/No buttons, centred on the owner, sized to the text. A box is a dialog
// from a template made here in memory. A Yes/No box has no cancel: Escape
// and the close box do nothing to it, and its close box is taken away. An
// OK box takes either as OK.
#include "platform/dialog/dialog.h"

#include "platform/dialog/dialog_controls.h"
#include "platform/layer_state.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The box's measures on this desktop, from their sizes at 96 dpi.
struct BoxMeasures {
    int pad, iconSize, buttonHeight, buttonGap, maxTextWidth;
    int buttonWidth, buttonMargin, boxWidth; // least button width, room round its text, least box width
};

BoxMeasures Measures()
{
    return BoxMeasures{ScaledSize(14), ScaledSize(largeIconSize), ScaledSize(26), ScaledSize(10),
                       ScaledSize(520), ScaledSize(88), ScaledSize(24), ScaledSize(220)};
}

// A yellow warning triangle with an exclamation mark.
class WarningSign : public Fl_Widget {
public:
    WarningSign(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}
    void draw() override
    {
        int cx = x() + w() / 2, top = y() + 1, bottom = y() + h() - 2;
        fl_color(fl_rgb_color(255, 204, 0));
        fl_polygon(cx, top, x() + w() - 1, bottom, x(), bottom);
        fl_color(FL_BLACK);
        fl_line_style(FL_SOLID, ScaledSize(1));
        fl_loop(cx, top, x() + w() - 1, bottom, x(), bottom);
        fl_line_style(0);
        fl_font(FL_HELVETICA_BOLD, h() * 2 / 3);
        fl_draw("!", x(), y() + h() / 4, w(), h() * 3 / 4, FL_ALIGN_CENTER);
    }
};

// '@' starts a symbol in FLTK labels: the message shows it as typed.
std::string LiteralLabel(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '@')
            out += '@';
        out += c;
    }
    return out;
}

// Breaks the text into lines no wider than `limit` in the current font:
// at the last space when the line has one, else between any two
// characters, as Japanese text is broken.
std::string WrapText(const char *text, int limit)
{
    std::string out, line;
    size_t lastSpace = std::string::npos;
    const char *p = text, *end = text + strlen(text);
    while (p < end) {
        if (*p == '\n') {
            out += line + '\n';
            line.clear();
            lastSpace = std::string::npos;
            p++;
            continue;
        }
        int n = fl_utf8len1(*p);
        if (n < 1 || p + n > end)
            n = 1;
        std::string next = line + std::string(p, (size_t)n);
        if (!line.empty() && fl_width(next.c_str()) > limit) {
            if (lastSpace != std::string::npos && lastSpace > 0) {
                out += line.substr(0, lastSpace) + '\n';
                line = line.substr(lastSpace + 1);
            } else {
                out += line + '\n';
                line.clear();
            }
            lastSpace = std::string::npos;
            if (*p == ' ') { // a break eats the space it falls on
                p++;
                continue;
            }
            next = line + std::string(p, (size_t)n);
        }
        if (*p == ' ')
            lastSpace = line.size();
        line = next;
        p += n;
    }
    return out + line;
}

// The room a text takes in the box's font. The box grows as the text does,
// though the face's rounding makes large text a little narrower than the
// standard size times the scale; it is never smaller than the text needs.
void MeasureText(const char *text, const DialogMetrics &m, int symbols, int *w, int *h)
{
    *w = *h = 0;
    fl_measure(text, *w, *h, symbols);
    const double s = DesktopScale().fonts;
    if (s == 1)
        return;
    int standardW = 0, standardH = 0;
    fl_font(m.font, MESSAGE_FONT_PIXELS);
    fl_measure(text, standardW, standardH, symbols);
    fl_font(m.font, m.textPixels);
    *w = std::max(*w, (int)std::lround(standardW * s));
    *h = std::max(*h, (int)std::lround(standardH * s));
}

// FLTK's push button. A Yes or No button also takes its letter whatever
// modifiers are held, as the box always has.
class BoxButton : public Fl_Button {
public:
    BoxButton(int x, int y, int w, int h, int letter) : Fl_Button(x, y, w, h), letter_(letter) {}
    int handle(int event) override
    {
        if (event == FL_SHORTCUT && letter_ && Fl::event_key() == letter_) {
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }

private:
    int letter_;
};

// The box's controls: the warning sign, the text as FLTK's label box draws
// it, and FLTK's own push buttons.
Fl_Widget *MakeBoxControl(const DialogItemResource *item, int x, int y, int w, int h, const DialogMetrics *m)
{
    if (item->kind == CONTROL_STATIC && (item->style & 0xF) == SS_ICON)
        return new WarningSign(x, y, w, h);
    if (item->kind == CONTROL_STATIC) {
        Fl_Box *text = new Fl_Box(x, y, w, h);
        text->copy_label(LiteralLabel(item->text ? item->text : "").c_str());
        text->labelfont(m->font);
        text->labelsize(m->textPixels);
        text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        return text;
    }
    int letter = item->id == IDYES ? 'y' : item->id == IDNO ? 'n' : 0;
    Fl_Button *button = new BoxButton(x, y, w, h, letter);
    button->copy_label(item->text);
    button->labelfont(m->font);
    button->labelsize(m->textPixels);
    return button;
}

} // namespace

// The box's answers: a button's own, and for Escape and the close box OK
// where there is an OK button; a Yes/No box has no cancel.
INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE; // the first button has the focus
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL)
            EndDialog(box, LOWORD(wParam));
        else if (GetDlgItem(box, IDOK))
            EndDialog(box, IDOK);
        return TRUE;
    }
    return FALSE;
}

namespace {

short TemplateSize(int pixels) { return (short)std::min(pixels, 32767); }

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (auto hook = Layer().faults.boxHook) // a test answers instead
        return hook(owner, text, caption, type);
    if (!PlatformInit())
        return 0;
    if (!FindWindowRecord(owner))
        owner = nullptr;
    int yesNo = (type & 0x0F) == MB_YESNO;
    int warning = (type & 0xF0) == MB_ICONWARNING;
    const BoxMeasures m = Measures();
    const int pad = m.pad, iconSize = m.iconSize, buttonHeight = m.buttonHeight, buttonGap = m.buttonGap;
    DialogLook look = {};
    MessageFontMetrics(&look.metrics);
    look.inPixels = 1; // laid out here from the measured text
    look.makeControl = MakeBoxControl;
    look.anyModifiers = 1;
    fl_font(look.metrics.font, look.metrics.textPixels);
    std::string wrapped = WrapText(text ? text : "", m.maxTextWidth);
    int textW = 0, textH = 0;
    MeasureText(LiteralLabel(wrapped).c_str(), look.metrics, 1, &textW, &textH);
    if (textH < fl_height())
        textH = fl_height();

    const char *labels[2] = {"OK", nullptr};
    int results[2] = {IDOK, 0};
    int count = 1;
    if (yesNo) {
        labels[0] = "はい(&Y)";
        labels[1] = "いいえ(&N)";
        results[0] = IDYES;
        results[1] = IDNO;
        count = 2;
    }
    int buttonW = m.buttonWidth;
    for (int i = 0; i < count; i++) {
        int w = 0, h = 0;
        MeasureText(labels[i], look.metrics, 0, &w, &h);
        if (w + m.buttonMargin > buttonW)
            buttonW = w + m.buttonMargin;
    }
    int buttonsW = count * buttonW + (count - 1) * buttonGap;
    int iconW = warning ? iconSize + pad : 0;
    int bodyH = textH > (warning ? iconSize : 0) ? textH : iconSize;
    int width = pad + iconW + textW + pad;
    if (width < buttonsW + 2 * pad)
        width = buttonsW + 2 * pad;
    if (width < m.boxWidth)
        width = m.boxWidth;
    int height = pad + bodyH + pad + buttonHeight + pad;

    int x, y;
    // Over the owner, or where it will show when it is not shown yet.
    Fl_Window *ownerNative = NativeWindow(owner);
    if (ownerNative) {
        x = ownerNative->x() + (ownerNative->w() - width) / 2;
        y = ownerNative->y() + (ownerNative->h() - height) / 2;
    } else {
        int sx, sy, sw, sh;
        Fl::screen_work_area(sx, sy, sw, sh);
        x = sx + (sw - width) / 2;
        y = sy + (sh - height) / 2;
    }

    // The box as a dialog template, in pixels on the screen.
    DialogItemResource items[4];
    int n = 0;
    if (warning)
        items[n++] = {CONTROL_STATIC, WS_CHILD | WS_VISIBLE | SS_ICON, -1, nullptr, 0, TemplateSize(pad),
                      TemplateSize(pad + (bodyH - iconSize) / 2), TemplateSize(iconSize), TemplateSize(iconSize)};
    items[n++] = {CONTROL_STATIC, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, -1, wrapped.c_str(), 0,
                  TemplateSize(pad + iconW), TemplateSize(pad + (bodyH - textH) / 2), TemplateSize(textW),
                  TemplateSize(textH)};
    int bx = (width - buttonsW) / 2, by = height - pad - buttonHeight;
    for (int i = 0; i < count; i++)
        items[n++] = {CONTROL_BUTTON, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                      results[i], labels[i], 0, TemplateSize(bx + i * (buttonW + buttonGap)), TemplateSize(by),
                      TemplateSize(buttonW), TemplateSize(buttonHeight)};
    const DialogResource box = {0, DS_ABSALIGN | DS_MODALFRAME | WS_POPUP | WS_CAPTION | (yesNo ? 0u : WS_SYSMENU),
                                TemplateSize(x), TemplateSize(y), TemplateSize(width), TemplateSize(height),
                                caption ? caption : "", nullptr, 0, items, n};
    INT_PTR result = DialogBoxIndirectParam(nullptr, &box, owner, BoxProc, 0, &look);
    if (result == -1)
        return 0;
    // Ended without an answer (the quit message came, or another client
    // destroyed its window): No, which carries on, or OK.
    if (yesNo)
        return result == IDYES ? IDYES : IDNO;
    return IDOK;
}
