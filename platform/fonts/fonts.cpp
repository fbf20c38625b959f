// The platform's faces. Xft draws a string in the one face FLTK names, with
// no fallback for missing characters, and the stock "sans" has no kana or
// kanji: every font the layer draws with is a face that covers Japanese,
// found through fontconfig. The IPA Gothics come first where installed,
// proportional for the sans fonts, fixed-pitch for the fixed ones; else the
// system's best Japanese face of each kind (Noto Sans CJK JP, say).
#include "platform/fonts/fonts.h"

#include "platform/layer_state.h"

#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

// What the program's texts need beyond the language's orthography: the
// halfwidth katakana of the menus and the fullwidth punctuation.
static FcCharSet *JapaneseCharacters()
{
    FcCharSet *chars = FcCharSetCreate();
    const FcCharSet *ja = FcLangGetCharSet((const FcChar8 *)"ja");
    if (ja)
        FcCharSetMerge(chars, ja, nullptr);
    for (FcChar32 c = 0xFF01; c <= 0xFF9F; c++)
        if (c != 0xFF5F && c != 0xFF60)
            FcCharSetAddChar(chars, c);
    return chars;
}

static int Covers(FcPattern *font, const FcCharSet *needed)
{
    FcCharSet *chars = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetIsSubset(needed, chars);
}

// The face's English family name where it has one (the name it is known by
// everywhere), else its first.
static std::string FamilyName(FcPattern *font)
{
    FcChar8 *family = nullptr, *lang = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; i++)
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
            std::strcmp((const char *)lang, "en") == 0)
            return (const char *)family;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        return (const char *)family;
    return "";
}

// The best face for Japanese text that fontconfig has for `preferred`, then
// `generic`: `preferred` itself where it is installed, as the family
// binds stronger than the language. Empty when no face covers `needed`.
static std::string JapaneseFace(const char *preferred, const char *generic, const FcCharSet *needed)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8 *)preferred);
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8 *)generic);
    FcPatternAddString(pattern, FC_LANG, (const FcChar8 *)"ja");
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet *sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::string face;
    for (int i = 0; sorted && i < sorted->nfont && face.empty(); i++)
        if (Covers(sorted->fonts[i], needed))
            face = FamilyName(sorted->fonts[i]);
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return face;
}

void SetUpFaces()
{
    FcCharSet *needed = JapaneseCharacters();
    std::string sans = JapaneseFace("IPAPGothic", "sans-serif", needed);
    std::string fixed = JapaneseFace("IPAGothic", "monospace", needed);
    FcCharSetDestroy(needed);
    if (sans.empty() || fixed.empty()) {
        std::fprintf(stderr, "kurenopi: no Japanese font found; Japanese text will not be readable "
                             "(install fonts-ipafont-gothic or fonts-noto-cjk)\n");
        // Left as they were: Xft's fallback draws the Latin text at least.
        sans = "IPAPGothic";
        fixed = "IPAGothic";
    }

    // The first character of each name is FLTK's style code: ' ' plain,
    // 'B' bold, 'I' italic, 'P' bold italic. FLTK keeps the pointers.
    static const struct {
        Fl_Font font;
        char style;
        int fixedPitch;
    } faces[] = {
        {FL_HELVETICA, ' ', 0}, {FL_HELVETICA_BOLD, 'B', 0}, {FL_HELVETICA_ITALIC, 'I', 0},
        {FL_HELVETICA_BOLD_ITALIC, 'P', 0}, {FL_COURIER, ' ', 1}, {FL_COURIER_BOLD, 'B', 1},
        {FL_COURIER_ITALIC, 'I', 1}, {FL_COURIER_BOLD_ITALIC, 'P', 1},
    };
    std::string *names = Layer().faces.names;
    static_assert(sizeof faces / sizeof faces[0] == sizeof(FaceState::names) / sizeof(std::string), "a name a font");
    for (size_t i = 0; i < sizeof faces / sizeof faces[0]; i++) {
        names[i] = faces[i].style + (faces[i].fixedPitch ? fixed : sans);
        Fl::set_font(faces[i].font, names[i].c_str());
    }
}

int DialogFont(const char *templateFontName)
{
    // "ＭＳ ゴシック" (no P) is the fixed-pitch face; all else is proportional.
    if (templateFontName && std::strcmp(templateFontName, "ＭＳ ゴシック") == 0)
        return FL_COURIER;
    return FL_HELVETICA;
}
