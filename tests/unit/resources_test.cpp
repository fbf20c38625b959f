// The resource table's strings, accelerator entries, icons, version block
// and the plain look-ups (LoadString, LoadIcon, LoadCursor, GetStockObject).
#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl_RGB_Image.H>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/resources/resources.h"
#include "platform/resource.h"
#include "resources/resource_ids.h"

namespace {

// The return value counts UTF-8 bytes without the terminator, not characters, so a caller may use
// it as a strlen of the buffer.
TEST(Strings, TitleAndClassName)
{
    char buffer[100];
    EXPECT_EQ(LoadString(nullptr, IDS_APP_TITLE, buffer, sizeof buffer), 20);
    EXPECT_STREQ(buffer, "くれのぴ ver.1.0");
    EXPECT_EQ(LoadString(nullptr, IDS_CLASS_NAME, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "MainMenu");
}

// "くれのぴ ver.1.0": four 3-byte characters, then 8 ASCII bytes (20 in all).
struct Truncation {
    // Size in bytes as passed to LoadString, terminator included, so at most bufferMax - 1 bytes
    // of text fit.
    int bufferMax;
    const char *expected;
};
// A buffer of 6 leaves 5 bytes for text: one whole character and two bytes that must stay unused.
// With 7 the second character fits. At 20 the final "0" is lost to the terminator, and 21 is the
// first size that holds the whole title.
const Truncation truncations[] = {
    {1, ""},          {2, ""},          {3, ""},         {4, "く"},
    {6, "く"},        {7, "くれ"},      {12, "くれの"},  {13, "くれのぴ"},
    {14, "くれのぴ "}, {20, "くれのぴ ver.1."}, {21, "くれのぴ ver.1.0"}, {100, "くれのぴ ver.1.0"},
};

TEST(Strings, LoadStringTruncatesWithoutSplittingCharacters)
{
    for (const Truncation &t : truncations) {
        char buffer[128];
        // A known filler makes a stray write visible: a byte that is no longer 'x' was touched by
        // the call.
        memset(buffer, 'x', sizeof buffer);
        int length = LoadString(nullptr, IDS_APP_TITLE, buffer, t.bufferMax);
        EXPECT_EQ(length, (int)strlen(t.expected)) << "bufferMax " << t.bufferMax;
        EXPECT_STREQ(buffer, t.expected) << "bufferMax " << t.bufferMax;
        // The terminator has to land at index bufferMax - 1 or earlier, so checking starts right
        // at bufferMax.
        for (size_t i = t.bufferMax; i < sizeof buffer; i++)
            ASSERT_EQ(buffer[i], 'x') << "wrote past bufferMax " << t.bufferMax;
    }
}

// An id without a string still terminates the buffer, so the caller reads "" and not stale bytes.
// With a size of 0 there is no room even for the terminator and nothing may be written; a null
// buffer just returns 0.
TEST(Strings, MissingStringsAndEmptyBuffers)
{
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(nullptr, 104, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    // The call above left a terminator in buffer[0]; without refilling, the next check could not
    // tell whether a zero-sized call wrote there.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(nullptr, IDS_APP_TITLE, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(LoadString(nullptr, IDS_APP_TITLE, nullptr, 8), 0);
}

TEST(Accelerators, CharacterEntriesForAltSlashAndEveryEntryNoInvert)
{
    const AcceleratorResource *table = FindAcceleratorResource(MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count, 11);
    int characterEntries = 0;
    for (int i = 0; i < table->count; i++) {
        const ACCEL &entry = table->entries[i];
        EXPECT_TRUE(entry.fVirt & FNOINVERT) << "entry " << i;
        // Without FVIRTKEY the key field holds a character code rather than a virtual key code,
        // which is why it can be compared with '/' and '?'.
        if (!(entry.fVirt & FVIRTKEY)) {
            characterEntries++;
            EXPECT_TRUE(entry.key == '/' || entry.key == '?') << "entry " << i;
            // Equality rather than a bit test also rules out extra modifiers such as FSHIFT or
            // FCONTROL.
            EXPECT_EQ(entry.fVirt, FALT | FNOINVERT) << "entry " << i;
            EXPECT_EQ(entry.cmd, CMD_ABOUT) << "entry " << i;
        }
    }
    // The checks inside the branch pass silently if the table has no character entries, so their
    // number is pinned too.
    EXPECT_EQ(characterEntries, 2);
}

struct IconCase {
    WORD id;
    int size;
};

// The pictures are judged by rough colour counts per region instead of a stored copy, so they can
// be redrawn as long as sky, mountain and snow stay recognisable.
TEST(Icons, LargeAndSmallArePicturesOfTheirSize)
{
    for (IconCase icon : {IconCase{IDI_LARGE, 48}, IconCase{IDI_SMALL, 16}}) {
        const IconResource *resource = FindIconResource(MAKEINTRESOURCE(icon.id));
        ASSERT_NE(resource, nullptr) << icon.id;
        EXPECT_EQ(resource->width, icon.size) << icon.id;
        EXPECT_EQ(resource->height, icon.size) << icon.id;
        std::set<uint32_t> colours;
        int sky = 0, green = 0, white = 0;
        for (int y = 0; y < icon.size; y++) {
            for (int x = 0; x < icon.size; x++) {
                // Pixels lie row by row without padding, each one a 0xAARRGGBB value.
                uint32_t p = resource->argb[y * icon.size + x];
                int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                ASSERT_EQ(p >> 24, 0xFFu) << "opaque";
                colours.insert(p);
                // Integer division sets the bands: rows 0-15 and 32-47 of the 48 icon, rows 0-4
                // and 10-15 of the 16 icon.
                bool top = y < icon.size / 3, bottom = y >= icon.size * 2 / 3;
                sky += top && b > r && b > 200;
                green += bottom && g > r + 40 && g > b + 40;
                white += r > 220 && g > 220 && b > 220;
            }
        }
        // A smaller picture has fewer pixels to shade, so it gets a lower minimum. The sky and
        // green counts below must exceed one full row of pixels.
        EXPECT_GE(colours.size(), icon.size == 48 ? 40u : 12u) << icon.id;
        EXPECT_GT(sky, icon.size) << icon.id << ": pale blue sky at the top";
        EXPECT_GT(green, icon.size) << icon.id << ": green mountain at the bottom";
        EXPECT_GT(white, 0) << icon.id << ": snow";
    }
}

// Icon 107 has a picture of its own at the large-icon size (drawn at that
// size, not shrunk); a size it has no picture of is its own picture scaled.
TEST(Icons, PicturesBySize)
{
    HICON large = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_LARGE));
    HICON small = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_SMALL));
    ASSERT_NE(large, nullptr);
    struct {
        HICON icon;
        int size;
        const uint32_t *own; // the resource's own pixels, when it has that size
    } cases[] = {{large, 48, nullptr}, {large, 32, nullptr}, {small, 16, nullptr}, {small, 24, nullptr}};
    // Each case is matched to the table by size and id. The 24-pixel case of the small icon is
    // meant to find nothing, so that scaling is exercised as well.
    for (int i = 0; i < programResources.iconCount; i++)
        for (auto &c : cases)
            if (programResources.icons[i].width == c.size &&
                programResources.icons[i].id == (c.icon == large ? IDI_LARGE : IDI_SMALL))
                c.own = programResources.icons[i].argb;
    EXPECT_NE(cases[1].own, nullptr) << "no 32-pixel picture of icon 107";
    EXPECT_EQ(cases[3].own, nullptr);
    for (const auto &c : cases) {
        Fl_RGB_Image *image = IconImageOfSize(c.icon, c.size);
        ASSERT_NE(image, nullptr) << c.size;
        EXPECT_EQ(image->w(), c.size);
        EXPECT_EQ(image->h(), c.size);
        // The same handle and size must give the same pointer: images are kept and shared, so
        // callers must not delete them.
        EXPECT_EQ(IconImageOfSize(c.icon, c.size), image) << "made again";
        if (c.own) {
            const unsigned char *rgba = (const unsigned char *)image->data()[0];
            // Index of the middle pixel, for size 48: 24 * 48 + 24 = 1176. Only green is compared,
            // byte 1 of the RGBA data and bits 8-15 of the ARGB value.
            int centre = c.size / 2 * c.size + c.size / 2;
            EXPECT_EQ(rgba[4 * centre + 1], (c.own[centre] >> 8) & 255) << c.size;
        }
    }
    EXPECT_EQ(IconImageOfSize(large, 48), IconImage(large));
    EXPECT_EQ(IconImageOfSize(nullptr, 32), nullptr);
}

// A size with no picture of its own starts from the smallest picture drawn
// larger (a 40 from the 48, not the 32; a 96 from the 128, not the 64),
// else from the largest (a 320 on a 200 % desktop from the 256, not the
// 128): larger desktops get the detailed drawing.
TEST(Icons, UnknownSizesStartFromTheNearestLargerPicture)
{
    HICON large = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_LARGE));
    ASSERT_NE(large, nullptr);
    std::map<int, Fl_RGB_Image *> drawn;
    // These sizes serve as the source pictures for the cases below.
    for (int size : {24, 32, 48, 64, 128, 256}) {
        drawn[size] = IconImageOfSize(large, size);
        ASSERT_NE(drawn[size], nullptr) << size;
    }
    struct {
        int size, from, notFrom;
    } cases[] = {{40, 48, 32}, {96, 128, 64}, {20, 24, 32}, {320, 256, 128}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        Fl_RGB_Image *image = IconImageOfSize(large, c.size);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->w(), c.size);
        // The expectation is built with FLTK's own copy(), so the byte comparison holds only while
        // the tested code scales to exactly the same pixels.
        Fl_RGB_Image *expected = static_cast<Fl_RGB_Image *>(drawn[c.from]->copy(c.size, c.size));
        Fl_RGB_Image *other = static_cast<Fl_RGB_Image *>(drawn[c.notFrom]->copy(c.size, c.size));
        size_t bytes = (size_t)c.size * c.size * 4;
        const void *got = image->data()[0];
        EXPECT_EQ(std::memcmp(got, expected->data()[0], bytes), 0) << "not scaled from the expected picture";
        // Control for the check above: if both sources scaled to the same bytes, a match would not
        // show which one was used.
        EXPECT_NE(std::memcmp(got, other->data()[0], bytes), 0) << "the two pictures scale alike";
        // copy() returns a new image that the caller owns, unlike the shared one from
        // IconImageOfSize.
        delete expected;
        delete other;
    }
}

TEST(Icons, LoadIconSharesOneHandleWithAnFltkImage)
{
    HICON large = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_LARGE));
    HICON small = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_SMALL));
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(large, small);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(IDI_LARGE)), large);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(109)), nullptr);
    EXPECT_EQ(IconImage(nullptr), nullptr);

    Fl_RGB_Image *image = IconImage(large);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w(), 48);
    EXPECT_EQ(image->h(), 48);
    EXPECT_EQ(image->d(), 4);
    // RGBA bytes of the same pixels.
    const IconResource *resource = FindIconResource(MAKEINTRESOURCE(IDI_LARGE));
    const unsigned char *rgba = (const unsigned char *)image->data()[0];
    // First pixel, end of the first row, centre and last pixel: together they catch a wrong row
    // length or a shifted start as well as swapped channels.
    for (int i : {0, 47, 24 * 48 + 24, 48 * 48 - 1}) {
        uint32_t p = resource->argb[i];
        EXPECT_EQ(rgba[4 * i], (p >> 16) & 255) << i;
        EXPECT_EQ(rgba[4 * i + 1], (p >> 8) & 255) << i;
        EXPECT_EQ(rgba[4 * i + 2], p & 255) << i;
        EXPECT_EQ(rgba[4 * i + 3], p >> 24) << i;
    }
    EXPECT_EQ(IconImage(large), image);
}

// Identifiers with no object behind them give null instead of a default, so callers have to check
// the result.
TEST(StockObjects, ArrowCursorAndWhiteBrush)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(CursorShape(arrow), (int)FL_CURSOR_DEFAULT);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(32513)), nullptr);
    HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(BrushColour(white), (unsigned)FL_WHITE);
    EXPECT_EQ(GetStockObject(4), nullptr);
}

TEST(Version, JapaneseBlockOfVersion1001)
{
    const VersionResource *version = programResources.version;
    ASSERT_NE(version, nullptr);
    const WORD expected[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(version->fileVersion[i], expected[i]);
        EXPECT_EQ(version->productVersion[i], expected[i]);
    }
    EXPECT_STREQ(version->fileVersionText, "1, 0, 0, 1");
    EXPECT_STREQ(version->productVersionText, "1, 0, 0, 1");
    EXPECT_STREQ(version->language, "041104b0");
    EXPECT_STREQ(version->productName, "くれのぴ");
    // For these texts only presence is required; the null test comes first so that a missing one
    // fails the check instead of being dereferenced.
    for (const char *text : {version->companyName, version->fileDescription, version->internalName,
                             version->legalCopyright, version->originalFilename})
        EXPECT_TRUE(text && *text);
}

// MAKEINTRESOURCE carries a number inside a pointer value. A real string is never parsed as a
// number, so "109" finds nothing even though it consists of digits.
TEST(Lookup, NamedResourcesAreNeverFound)
{
    EXPECT_NE(FindMenuResource(MAKEINTRESOURCE(IDM_MAIN_MENU)), nullptr);
    EXPECT_EQ(FindMenuResource("109"), nullptr);
    EXPECT_EQ(FindIconResource("kurenopi"), nullptr);
    EXPECT_EQ(FindStringResource(0), nullptr);
    EXPECT_EQ(FindDialogResource(MAKEINTRESOURCE(9999)), nullptr);
}

} // namespace
