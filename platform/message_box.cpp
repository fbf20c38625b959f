// Modal message boxes: the text, an optional warning sign and OK or
// Yes/No buttons, centred on the owner, sized to the text. A Yes/No box has
// no cancel: Escape and the close box do nothing to it, and its close box is
// taken away. An OK box takes either as OK.
#include "platform/x11/destroy_watch.h"
#include "platform/testing.h"
#include "platform/window_record.h"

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
    int pad, iconSize, buttonHeight, buttonGap, textFontSize, maxTextWidth;
    int standardFontSize; // the text size at 96 dpi
    int buttonWidth, buttonMargin, boxWidth; // least button width, room round its text, least box width
};

BoxMeasures Measures()
{
    return BoxMeasures{ScaledSize(14), ScaledSize(32), ScaledSize(26), ScaledSize(10), ScaledFont(14),
                       ScaledSize(520), 14, ScaledSize(88), ScaledSize(24), ScaledSize(220)};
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

class BoxWindow : public Fl_Window {
public:
    int yesNo = 0;
    int result = 0;
    int done = 0;
    Fl_Button *buttons[2] = {nullptr, nullptr};
    int results[2] = {IDOK, 0};
    int count = 0;

    BoxWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {}

    void Choose(int r)
    {
        result = r;
        done = 1;
    }
    // The answer when the loop ends without one (the quit message came).
    int CloseResult() const { return yesNo ? IDNO : IDOK; }
    void Cancel()
    {
        if (!yesNo)
            Choose(IDOK);
    }

    int handle(int event) override
    {
        if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
            int key = Fl::event_key();
            if (key == FL_Enter || key == FL_KP_Enter) {
                int chosen = results[0];
                for (int i = 0; i < count; i++)
                    if (Fl::focus() == buttons[i])
                        chosen = results[i];
                Choose(chosen);
                return 1;
            }
            if (key == FL_Escape) {
                Cancel();
                return 1;
            }
            if (yesNo && (key == 'y' || key == 'n')) {
                Choose(key == 'y' ? IDYES : IDNO);
                return 1;
            }
            if (event == FL_SHORTCUT && !(key == FL_Tab || key == FL_Left || key == FL_Right || key == ' '))
                return 1; // nothing else of the owner's reaches past the box
        }
        return Fl_Window::handle(event);
    }
};

// The message boxes' state.
struct BoxState {
    BoxWindow *open; // the newest open box (one may open over another), or null
    HWND handle;     // its window handle
} boxes;

void ButtonPressed(Fl_Widget *button, void *data)
{
    BoxWindow *box = static_cast<BoxWindow *>(button->window());
    box->Choose((int)(intptr_t)data);
}

void BoxClosed(Fl_Widget *widget, void *)
{
    BoxWindow *box = static_cast<BoxWindow *>(widget);
    // Escape comes through handle(); this is the close box.
    box->Cancel();
}

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        BoxWindow *box = static_cast<BoxWindow *>(NativeWindow(window));
        if (box)
            box->Cancel();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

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
void MeasureText(const char *text, const BoxMeasures &m, int symbols, int *w, int *h)
{
    *w = *h = 0;
    fl_measure(text, *w, *h, symbols);
    const double s = DesktopScale().fonts;
    if (s == 1)
        return;
    int standardW = 0, standardH = 0;
    fl_font(FL_HELVETICA, m.standardFontSize);
    fl_measure(text, standardW, standardH, symbols);
    fl_font(FL_HELVETICA, m.textFontSize);
    *w = std::max(*w, (int)std::lround(standardW * s));
    *h = std::max(*h, (int)std::lround(standardH * s));
}

} // namespace

HWND ActiveMessageBox() { return boxes.open ? boxes.handle : nullptr; }

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (MessageBoxHook hook = CurrentMessageBoxHook())
        return hook(owner, text, caption, type);
    if (!PlatformInit())
        return 0;
    if (!FindWindowRecord(owner))
        owner = nullptr;
    int yesNo = (type & 0x0F) == MB_YESNO;
    int warning = (type & 0xF0) == MB_ICONWARNING;
    const BoxMeasures m = Measures();
    const int pad = m.pad, iconSize = m.iconSize, buttonHeight = m.buttonHeight, buttonGap = m.buttonGap;
    const int textFontSize = m.textFontSize, maxTextWidth = m.maxTextWidth;
    fl_font(FL_HELVETICA, textFontSize);
    std::string label = LiteralLabel(WrapText(text ? text : "", maxTextWidth));
    int textW = 0, textH = 0;
    MeasureText(label.c_str(), m, 1, &textW, &textH);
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
        MeasureText(labels[i], m, 0, &w, &h);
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
    Fl_Window *ownerNative = NativeWindow(owner);
    if (ownerNative && ownerNative->shown()) {
        x = ownerNative->x() + (ownerNative->w() - width) / 2;
        y = ownerNative->y() + (ownerNative->h() - height) / 2;
    } else {
        int sx, sy, sw, sh;
        Fl::screen_work_area(sx, sy, sw, sh);
        x = sx + (sw - width) / 2;
        y = sy + (sh - height) / 2;
    }

    Fl_Group::current(nullptr);
    BoxWindow *box = new BoxWindow(x, y, width, height);
    box->copy_label(caption ? caption : "");
    box->yesNo = yesNo;
    box->count = count;
    if (warning)
        new WarningSign(pad, pad + (bodyH - iconSize) / 2, iconSize, iconSize);
    Fl_Box *message = new Fl_Box(pad + iconW, pad + (bodyH - textH) / 2, textW, textH);
    message->copy_label(label.c_str());
    message->labelfont(FL_HELVETICA);
    message->labelsize(textFontSize);
    message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    int bx = (width - buttonsW) / 2, by = height - pad - buttonHeight;
    for (int i = 0; i < count; i++) {
        Fl_Button *b = new Fl_Button(bx + i * (buttonW + buttonGap), by, buttonW, buttonHeight, labels[i]);
        b->labelsize(textFontSize);
        b->callback(ButtonPressed, (void *)(intptr_t)results[i]);
        box->buttons[i] = b;
        box->results[i] = results[i];
    }
    box->end();
    box->callback(BoxClosed);
    box->set_modal();

    HWND handle = NewWindowRecord(box, BoxProc, owner);
    BoxState outer = boxes;
    boxes.open = box;
    boxes.handle = handle;
    box->show();
    WriteWindowTitle(box);
    MarkAsDialogOf(box, owner, !yesNo);
    Fl::focus(box->buttons[0]);
    RunModalLoop(handle, &box->done);
    int result = box->done ? box->result : box->CloseResult();
    boxes = outer;
    DeleteWindowRecord(handle);
    delete box;
    return result;
}

int EndVanishedMessageBox(HWND window)
{
    BoxWindow *box = dynamic_cast<BoxWindow *>(NativeWindow(window));
    if (!box)
        return 0;
    // OK for an OK box; No, which carries on, for a Yes/No box.
    if (!box->done)
        box->Choose(box->yesNo ? IDNO : IDOK);
    return 1;
}
