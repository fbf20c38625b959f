// The box Xft draws in place of a character a face lacks, rendered here in
// each face of the fontconfig configuration in use, and looked for in a
// picture of the program.
#ifndef TESTS_MISSING_GLYPH_H
#define TESTS_MISSING_GLYPH_H

#include "tests/support/x11_probe.h"

#include <string>
#include <vector>

struct GlyphPatch {
    std::string faces; // the faces and sizes that draw it so
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // cropped to the ink, rows top to bottom
};

// The missing-glyph box of every family fontconfig lists, regular and bold
// as FLTK asks Xft for them, at each pixel size from `smallest` to
// `largest`, in black on each of `backgrounds`. Equal boxes are given once.
std::vector<GlyphPatch> MissingGlyphBoxes(Display *display, const std::vector<Rgb> &backgrounds, int smallest,
                                          int largest);
// The colours that cover at least `share` of the picture.
std::vector<Rgb> CommonColours(const Picture &picture, double share);
// Where the patch appears in the picture; false when nowhere.
bool FindPatch(const Picture &picture, const GlyphPatch &patch, int *x, int *y);

#endif
