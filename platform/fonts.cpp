// The platform's faces. Xft picks one face per FLTK font, and the stock
// "sans" has no kana or kanji: every font the layer draws with is an IPA
// Gothic, proportional for the sans fonts, fixed-pitch for the fixed ones.
#include "platform/internal.h"

#include <FL/Fl.H>

#include <cstring>

void SetUpFaces()
{
    // The first character of each name is FLTK's style code: ' ' plain,
    // 'B' bold, 'I' italic, 'P' bold italic.
    static const struct {
        Fl_Font font;
        const char *name;
    } faces[] = {
        {FL_HELVETICA, " IPAPGothic"}, {FL_HELVETICA_BOLD, "BIPAPGothic"},
        {FL_HELVETICA_ITALIC, "IIPAPGothic"}, {FL_HELVETICA_BOLD_ITALIC, "PIPAPGothic"},
        {FL_COURIER, " IPAGothic"}, {FL_COURIER_BOLD, "BIPAGothic"},
        {FL_COURIER_ITALIC, "IIPAGothic"}, {FL_COURIER_BOLD_ITALIC, "PIPAGothic"},
    };
    for (const auto &face : faces)
        Fl::set_font(face.font, face.name);
}

int DialogFont(const char *templateFontName)
{
    // "ＭＳ ゴシック" (no P) is the fixed-pitch face; all else is proportional.
    if (templateFontName && std::strcmp(templateFontName, "ＭＳ ゴシック") == 0)
        return FL_COURIER;
    return FL_HELVETICA;
}
