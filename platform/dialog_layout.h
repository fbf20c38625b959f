// Dialog units and fonts: how a template's measurements become pixels.
#ifndef PLATFORM_DIALOG_LAYOUT_H
#define PLATFORM_DIALOG_LAYOUT_H

#include "platform/resource.h"

struct DialogMetrics {
    int font;       // FLTK font index of the template's face
    int fontPixels; // the template's point size at 96 dpi
    int baseX;      // average width of the alphabet, rounded
    int baseY;      // font height
    int textPixels; // size the texts are drawn at: fontPixels, or less
                    // where a text would not fit its rectangle
};

// Stand-in faces: the system's Japanese UI fonts are the IPA fonts here.
int DialogFont(const char *templateFontName);

// Measures the template's font and picks the text size. Needs the display.
void MeasureDialog(const DialogResource *dialog, DialogMetrics *metrics);

// Template rectangle in pixels (x, y relative to the dialog's client area).
void ItemPixels(const DialogItemResource *item, const DialogMetrics *metrics, int *x, int *y, int *w, int *h);
void DialogPixels(const DialogResource *dialog, const DialogMetrics *metrics, int *x, int *y, int *w, int *h);

// Room between a button's frame and its text, and the group-box text inset.
enum { BUTTON_TEXT_MARGIN = 3, BUTTON_TEXT_VMARGIN = 2 };
int GroupTextInset(const DialogMetrics *metrics);

#endif
