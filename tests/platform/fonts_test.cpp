// The faces the program draws its Japanese texts in, under three font sets
// (tests/support/font_sets.h): IPA Gothic installed, only Noto Sans CJK, no face for
// Japanese at all. Each case runs in a process of its own (ctest runs them
// so): fontconfig reads its configuration once.
#include "platform/window/window.h"
#include "platform/x11/desktop.h"
#include "tests/support/font_sets.h"
#include "tests/support/missing_glyph.h"
#include "tests/support/program_fixture.h"
#include "tests/support/program_texts.h"

// fl_xftfont, the face fl_font last chose, is declared only with FL_INTERNALS.
#define FL_INTERNALS
#include <FL/Enumerations.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
// Xrender's Picture, under another name: the probe's is a grabbed picture.
#define Picture XRenderPicture
#include <X11/Xft/Xft.h>
#undef Picture

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>

// Cases are named by their set.
void PrintTo(const FontSet &set, std::ostream *out) { *out << set.name; }

namespace {

std::string SetName(const ::testing::TestParamInfo<FontSet> &info) { return info.param.name; }

std::string Utf8(uint32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += (char)c;
    } else if (c < 0x800) {
        s += (char)(0xC0 | c >> 6), s += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += (char)(0xE0 | c >> 12), s += (char)(0x80 | (c >> 6 & 0x3F)), s += (char)(0x80 | (c & 0x3F));
    } else {
        s += (char)(0xF0 | c >> 18), s += (char)(0x80 | (c >> 12 & 0x3F)), s += (char)(0x80 | (c >> 6 & 0x3F));
        s += (char)(0x80 | (c & 0x3F));
    }
    return s;
}

// The family names of a face, in the pattern's order.
std::vector<std::string> Families(FcPattern *face)
{
    std::vector<std::string> names;
    FcChar8 *family = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &family) == FcResultMatch; i++)
        names.push_back((const char *)family);
    return names;
}

std::string Joined(const std::vector<std::string> &names)
{
    std::string s;
    for (const std::string &n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s;
}

// The set's configuration is made before the case starts anything.
class FontSetCase : public ::testing::WithParamInterface<FontSet> {
protected:
    std::string folder;
    void UseSet()
    {
        std::string why;
        folder = UseFontSet(GetParam(), &why);
        ASSERT_NE(folder, "") << why;
    }
    void ForgetSet()
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
};

// The layer in this process, its faces read back from FLTK: the XftFont
// each of its fonts is drawn with.
class LayerFaces : public ::testing::Test, public FontSetCase {
protected:
    void TearDown() override { ForgetSet(); }
};

// Under the sets that have a Japanese face: every character of every text
// the program shows is in every face the layer draws with (menus and boxes
// use the sans fonts, dialogs the sans or fixed one their template names),
// and the fixed fonts are fixed-pitch.
TEST_P(LayerFaces, HaveEveryCharacterTheProgramShows)
{
    static int cases = 0;
    ASSERT_EQ(cases++, 0) << "fontconfig reads its configuration once: one case per process, as ctest runs them";
    ASSERT_NO_FATAL_FAILURE(UseSet());
    // The server ends with the process: the layer's connection stays open.
    static TestDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << desktop.failure;
    ASSERT_TRUE(PlatformInit());

    std::vector<std::string> bad;
    const std::set<uint32_t> shown = Characters(ProgramTexts(KURENOPI_SOURCE_DIR), &bad);
    EXPECT_TRUE(bad.empty()) << "not UTF-8: " << bad.front();
    // The texts were found: the title's, a menu's, a dialog's, a message's
    // and a button's characters are among them.
    for (const char *c : {"ぴ", "ﾌ", "偏", "終", "い"}) {
        const std::set<uint32_t> one = Characters({c}, &bad);
        ASSERT_TRUE(std::includes(shown.begin(), shown.end(), one.begin(), one.end())) << c << " not among the texts found";
    }

    const struct {
        Fl_Font font;
        int fixedPitch;
    } fonts[] = {
        {FL_HELVETICA, 0}, {FL_HELVETICA_BOLD, 0}, {FL_HELVETICA_ITALIC, 0}, {FL_HELVETICA_BOLD_ITALIC, 0},
        {FL_COURIER, 1},   {FL_COURIER_BOLD, 1},   {FL_COURIER_ITALIC, 1},   {FL_COURIER_BOLD_ITALIC, 1},
    };
    for (const auto &f : fonts) {
        fl_font(f.font, ScaledFont(12));
        XftFont *face = static_cast<XftFont *>(fl_xftfont);
        ASSERT_NE(face, nullptr);
        const std::vector<std::string> families = Families(face->pattern);
        SCOPED_TRACE("FLTK font " + std::to_string(f.font) + ": " + Joined(families));
        if (const char *family = f.fixedPitch ? GetParam().fixed : GetParam().sans) {
            EXPECT_NE(std::find(families.begin(), families.end(), family), families.end())
                << "not drawn in " << family;
        }
        std::string missing;
        for (uint32_t c : shown)
            if (!XftCharExists(fl_display, face, c))
                missing += Utf8(c);
        EXPECT_TRUE(missing.empty()) << "drawn as boxes: " << missing;
        if (f.fixedPitch) {
            XGlyphInfo narrow, wide;
            XftTextExtents8(fl_display, face, (const FcChar8 *)"i", 1, &narrow);
            XftTextExtents8(fl_display, face, (const FcChar8 *)"W", 1, &wide);
            EXPECT_EQ(narrow.xOff, wide.xOff) << "not fixed-pitch";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WithJapanese, LayerFaces,
                         ::testing::Values(FontSetNamed("ipa"), FontSetNamed("noto")), SetName);

// The program itself under a set, its stderr kept.
class ProgramUnderFontSet : public Program, public FontSetCase {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UseSet());
        errors = TempFile("fonts-errors");
        ASSERT_NE(errors, "");
        Program::SetUp();
    }
    void TearDown() override
    {
        Program::TearDown();
        std::remove(errors.c_str());
        ForgetSet();
    }
};

int Lines(const std::string &text)
{
    return (int)std::count(text.begin(), text.end(), '\n');
}

// With a Japanese face nothing is said; with none, one line says so at the
// start, and the program goes on: its menu, a dialog and the exit box open
// and close, and it ends the ordinary way with nothing more said.
TEST_P(ProgramUnderFontSet, SaysOnceWhenNoFaceCoversJapaneseAndRunsOn)
{
    const std::string said = ReadFile(errors);
    Type("alt+s s");
    unsigned long dialog = WaitForWindow("分割の設定", 10);
    ASSERT_NE(dialog, 0u) << "the division dialog did not open";
    Focus(dialog);
    Key("Escape");
    ASSERT_TRUE(WaitForNoWindow("分割の設定", 10));
    Type("Escape");
    ASSERT_TRUE(Answer("Exit", "y")) << "no exit box";
    EXPECT_EQ(WaitForExit(pid, 30), 0);
    pid = -1;
    const std::string all = ReadFile(errors);
    if (GetParam().japanese) {
        EXPECT_EQ(all, "");
    } else {
        EXPECT_EQ(all, said) << "said more once running";
        EXPECT_EQ(Lines(all), 1) << all;
        EXPECT_EQ(all.rfind("kurenopi: no Japanese font found", 0), 0u) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(EachSet, ProgramUnderFontSet, ::testing::ValuesIn(fontSets), SetName);

// A picture of the division dialog under Noto alone has none of the boxes
// that any face of the set draws for a character it lacks.
class DialogPicture : public ProgramUnderFontSet {};

TEST_P(DialogPicture, HasNoMissingGlyphBox)
{
    Type("alt+s s");
    unsigned long dialog = WaitForWindow("分割の設定", 10);
    ASSERT_NE(dialog, 0u) << "the division dialog did not open";
    // Drawn once its texts are there and it has stopped changing.
    Picture shown, before;
    ASSERT_TRUE(WaitUntil(10, [&] {
        shown = Grab(WindowRect(dialog));
        bool settled = shown.width > 0 && shown.pixels.size() == before.pixels.size() && !Differing(shown, before);
        before = shown;
        return settled && shown.Count([](const Rgb &p) { return p.r < 64 && p.g < 64 && p.b < 64; }) > 100;
    })) << "no dialog texts drawn";

    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // The templates' 9 and 12 points at 96 dpi are 12 and 16 pixels; the
    // layer may draw a little smaller to fit.
    const std::vector<GlyphPatch> boxes = MissingGlyphBoxes(d, CommonColours(shown, 0.02), 8, 20);
    XCloseDisplay(d);
    ASSERT_FALSE(boxes.empty()) << "no face drew a box for a missing character";
    for (const GlyphPatch &box : boxes) {
        int x, y;
        EXPECT_FALSE(FindPatch(shown, box, &x, &y))
            << "the missing-glyph box of " << box.faces << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(NotoAlone, DialogPicture, ::testing::Values(FontSetNamed("noto")), SetName);

} // namespace
