// How a dialog template's measurements become pixels: dialog units from the
// font's average character size, and the text size that fits every control.
#include "platform/dialog/dialog_layout.h"

#include "platform/fonts/fonts.h"
#include "platform/layer_state.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <cmath>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    long long p = (long long)a * b;
    long long q = p / c;
    long long r = p % c;
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -(long long)c : c))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > 2147483647LL || q < -2147483648LL)
        return -1;
    return (int)q;
}

int DialogUnitsToPixels(const DialogMetrics *m, int units, int down)
{
    if (m->scale == 1)
        return down ? MulDiv(units, m->baseY, 8) : MulDiv(units, m->baseX, 4);
    double pixels = down ? units * (m->baseY * m->scale) / 8 : units * (m->baseX * m->scale) / 4;
    if (!(pixels < 2147483647.0 && pixels > -2147483648.0))
        return -1; // as MulDiv says it
    return (int)std::lround(pixels);
}

void TemplatePixels(const DialogMetrics *m, int x, int y, int cx, int cy, int *px, int *py, int *pw, int *ph)
{
    *px = DialogUnitsToPixels(m, x, 0);
    *py = DialogUnitsToPixels(m, y, 1);
    *pw = DialogUnitsToPixels(m, cx, 0);
    *ph = DialogUnitsToPixels(m, cy, 1);
}

int GroupTextInset(const DialogMetrics *metrics) { return DialogUnitsToPixels(metrics, 4, 0); }

// Whether every text of the template fits its rectangle at `pixels`.
static int TextsFit(const DialogResource *dialog, const DialogMetrics *m, int pixels)
{
    fl_font(m->font, pixels);
    int height = fl_height();
    for (int k = 0; k < dialog->count; ++k) {
        const DialogItemResource *item = &dialog->items[k];
        int x, y, w, h;
        TemplatePixels(m, item->x, item->y, item->cx, item->cy, &x, &y, &w, &h);
        int width = item->text ? (int)std::ceil(fl_width(item->text)) : 0;
        switch (item->kind) {
        case CONTROL_EDIT:
            if (height + Fl::box_dh(FL_DOWN_BOX) > h)
                return 0;
            break;
        case CONTROL_BUTTON:
            if ((item->style & 0xF) == BS_GROUPBOX) {
                if (width + 2 * GroupTextInset(m) > w || height > h)
                    return 0;
            } else if (width + 2 * ScaledSize(BUTTON_TEXT_MARGIN) > w ||
                       height + 2 * ScaledSize(BUTTON_TEXT_VMARGIN) > h) {
                return 0;
            }
            break;
        case CONTROL_STATIC:
            if ((item->style & 0xF) == SS_ICON)
                break;
            if (width > w || height > h)
                return 0;
            break;
        }
    }
    return 1;
}

// The base units of m->font at `pixels` (its size at 96 dpi), grown as the
// font grows at the desktop's dpi. Measured at the larger size, the face's
// rounding would stretch a dialog unevenly, some ten pixels off at 200 %.
static void MeasureBaseUnits(DialogMetrics *m, int pixels)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    fl_font(m->font, pixels);
    int width = (int)std::lround(fl_width(alphabet));
    m->baseX = (width + 26) / 52;
    m->baseY = fl_height();
    if (m->baseX < 1)
        m->baseX = 1;
    if (m->baseY < 1)
        m->baseY = 1;
    m->scale = DesktopScale().fonts;
}

void MeasureDialog(const DialogResource *dialog, DialogMetrics *m)
{
    m->font = DialogFont(dialog->fontName);
    int points = dialog->pointSize > 0 ? dialog->pointSize : 9;
    MeasureBaseUnits(m, MulDiv(points, 96, 72));
    m->fontPixels = (int)std::lround(points * DesktopScale().dpi / 72);
    // The rectangles stay as the template gives them; a text too wide for its
    // rectangle in this face makes the whole dialog's text a little smaller.
    m->textPixels = m->fontPixels;
    while (m->textPixels > 6 && !TextsFit(dialog, m, m->textPixels))
        --m->textPixels;
}

void MessageFontMetrics(DialogMetrics *m)
{
    m->font = DialogFont(nullptr);
    MeasureBaseUnits(m, MESSAGE_FONT_PIXELS);
    m->fontPixels = m->textPixels = ScaledFont(MESSAGE_FONT_PIXELS);
}
