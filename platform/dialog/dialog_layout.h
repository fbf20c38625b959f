// Dialog units and text sizes: how a template's measurements become pixels.
#ifndef PLATFORM_DIALOG_DIALOG_LAYOUT_H
#define PLATFORM_DIALOG_DIALOG_LAYOUT_H

#include "platform/resource.h"

struct DialogMetrics {
    int font;       // FLTK font index of the template's face
    int fontPixels; // the template's point size at the desktop's dpi
    int baseX;      // average width of the alphabet, rounded, at 96 dpi
    int baseY;      // font height at 96 dpi
    double scale;   // the desktop's: base units are baseX and baseY times it
    int textPixels; // size the texts are drawn at: fontPixels, or less
                    // where a text would not fit its rectangle
};

// Measures the template's font and picks the text size. Needs the display.
void MeasureDialog(const DialogResource *dialog, DialogMetrics *metrics);

// The message boxes' font, the system's message font: the proportional
// face at MESSAGE_FONT_PIXELS at 96 dpi, at the desktop's scale, with its
// dialog units (MapDialogRect of a box). Needs the display.
enum { MESSAGE_FONT_PIXELS = 14 };
void MessageFontMetrics(DialogMetrics *metrics);

// Dialog units to pixels: across (x, widths) in quarters of the average
// character width, down (y, heights) in eighths of the font height.
int DialogUnitsToPixels(const DialogMetrics *metrics, int units, int down);

// A template rectangle (the dialog's, or an item's relative to the dialog's
// client area) in pixels.
void TemplatePixels(const DialogMetrics *metrics, int x, int y, int cx, int cy, int *px, int *py, int *pw, int *ph);

// Room between a button's frame and its text at 96 dpi, and the group-box
// text inset.
enum { BUTTON_TEXT_MARGIN = 3, BUTTON_TEXT_VMARGIN = 2 };
int GroupTextInset(const DialogMetrics *metrics);

#endif
