/*
 * Draws a character that a face lacks, cuts out the box that appears, and searches pictures for
 * it. MissingGlyphBoxes goes through the families fontconfig lists, two weights and a range of
 * pixel sizes, has Render make a cropped patch for each background, and merges patches whose Key
 * is equal. FindPatch compares such a patch with a picture pixel by pixel, using the same small
 * tolerance by which Render tells ink from background. CommonColours returns a picture's frequent
 * colours in the form the backgrounds argument takes.
 */
#include "tests/support/missing_glyph.h"

// Xrender's Picture, under another name: the probe's is a grabbed picture.
#define Picture XRenderPicture
#include <X11/Xft/Xft.h>
#undef Picture
#include <X11/Xlib.h>

#include <cstdlib>
#include <map>
#include <set>

// Each channel may be off by up to 2: 128 matches 130 but not 131.
static bool Same(const Rgb &a, const Rgb &b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

static std::set<std::string> Families()
{
    std::set<std::string> families;
    FcPattern *all = FcPatternCreate();
    FcObjectSet *what = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, all, what);
    for (int i = 0; fonts && i < fonts->nfont; i++) {
        FcChar8 *family = nullptr;
        // The string belongs to the pattern, so it is copied into the set before the font set is
        // destroyed. The set also folds together a family listed once per style.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families.insert((const char *)family);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(what);
    FcPatternDestroy(all);
    return families;
}

// Draws a character the face lacks and crops to what differs from the
// background; an empty patch when the face has every candidate or draws
// nothing for it.
static GlyphPatch Render(Display *d, XftFont *font, const Rgb &background)
{
    GlyphPatch patch;
    // Zero means that the face has every candidate; no candidate is itself 0.
    FcChar32 missing = 0;
    for (FcChar32 c : {0x10FFFDu, 0xE000u, 0x0378u, 0xFDD0u})
        if (!XftCharExists(d, font, c)) {
            missing = c;
            break;
        }
    if (!missing)
        return patch;
    // One full advance stays free before the drawing origin and more after it, leaving room for
    // ink outside the glyph's own cell.
    const int w = 4 * font->max_advance_width + 8, h = 2 * font->height + 8;
    const int screen = DefaultScreen(d);
    Pixmap pixmap = XCreatePixmap(d, RootWindow(d, screen), w, h, DefaultDepth(d, screen));
    XftDraw *draw = XftDrawCreate(d, pixmap, DefaultVisual(d, screen), DefaultColormap(d, screen));
    // XRender channels have 16 bits: times 257, 255 becomes 65535 and 128 becomes 0x8080.
    XRenderColor back = {(unsigned short)(background.r * 257), (unsigned short)(background.g * 257),
                         (unsigned short)(background.b * 257), 0xFFFF};
    XRenderColor ink = {0, 0, 0, 0xFFFF};
    XftColor backColour, inkColour;
    XftColorAllocValue(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &back, &backColour);
    XftColorAllocValue(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &ink, &inkColour);
    // A new pixmap has undefined contents; without this fill, leftovers would count as ink.
    XftDrawRect(draw, &backColour, 0, 0, w, h);
    XftDrawString32(draw, &inkColour, font, 4 + font->max_advance_width, 4 + font->ascent, &missing, 1);
    XImage *image = XGetImage(d, pixmap, 0, 0, w, h, AllPlanes, ZPixmap);
    if (image) {
        std::vector<Rgb> all((size_t)w * h);
        // The bounds start inside out, so the first differing pixel sets all four edges, and right
        // stays -1 when nothing differs, as with black ink on a black background.
        int left = w, right = -1, top = h, bottom = -1;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                unsigned long v = XGetPixel(image, x, y);
                // Takes the pixel value as 0xRRGGBB, so the default visual must use that layout.
                Rgb p = {(int)((v >> 16) & 255), (int)((v >> 8) & 255), (int)(v & 255)};
                all[(size_t)y * w + x] = p;
                if (!Same(p, background)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        XDestroyImage(image);
        if (right >= 0) {
            patch.width = right - left + 1;
            patch.height = bottom - top + 1;
            for (int y = top; y <= bottom; y++)
                for (int x = left; x <= right; x++)
                    patch.pixels.push_back(all[(size_t)y * w + x]);
        }
    }
    XftColorFree(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &backColour);
    XftColorFree(d, DefaultVisual(d, screen), DefaultColormap(d, screen), &inkColour);
    XftDrawDestroy(draw);
    XFreePixmap(d, pixmap);
    return patch;
}

static std::string Key(const GlyphPatch &p)
{
    // The size goes in front because a 2x3 and a 3x2 patch of one colour have the same pixel
    // bytes. Colours enter exactly, so boxes one level apart stay separate entries.
    std::string key = std::to_string(p.width) + "x" + std::to_string(p.height) + ":";
    for (const Rgb &c : p.pixels)
        key += std::string{(char)c.r, (char)c.g, (char)c.b};
    return key;
}

std::vector<GlyphPatch> MissingGlyphBoxes(Display *d, const std::vector<Rgb> &backgrounds, int smallest, int largest)
{
    std::map<std::string, GlyphPatch> unique;
    for (const std::string &family : Families())
        for (int weight : {XFT_WEIGHT_MEDIUM, XFT_WEIGHT_BOLD})
            for (int size = smallest; size <= largest; size++) {
                // As FLTK opens a face for a font and size.
                XftFont *font = XftFontOpen(d, DefaultScreen(d), XFT_FAMILY, XftTypeString, family.c_str(),
                                            XFT_WEIGHT, XftTypeInteger, weight, XFT_SLANT, XftTypeInteger,
                                            XFT_SLANT_ROMAN, XFT_PIXEL_SIZE, XftTypeDouble, (double)size,
                                            XFT_ENCODING, XftTypeString, "iso10646-1", nullptr);
                if (!font)
                    continue;
                for (const Rgb &background : backgrounds) {
                    GlyphPatch patch = Render(d, font, background);
                    if (patch.pixels.empty())
                        continue;
                    std::string name = family + (weight == XFT_WEIGHT_BOLD ? " bold " : " ") + std::to_string(size);
                    // Indexing inserts an empty patch for a new key, and empty pixels mark it as
                    // new. Later equal boxes only add their name to faces.
                    GlyphPatch &kept = unique[Key(patch)];
                    if (kept.pixels.empty())
                        kept = patch;
                    kept.faces += (kept.faces.empty() ? "" : ", ") + name;
                }
                XftFontClose(d, font);
            }
    // The map's key order makes the result's order independent of which face came first.
    std::vector<GlyphPatch> patches;
    for (auto &entry : unique)
        patches.push_back(entry.second);
    return patches;
}

std::vector<Rgb> CommonColours(const Picture &picture, double share)
{
    std::map<int, int> counts;
    for (const Rgb &p : picture.pixels)
        counts[p.r << 16 | p.g << 8 | p.b]++;
    std::vector<Rgb> common;
    // Counts are of exact colours, without tolerance: with a share of 0.25, a picture of 1000
    // pixels needs 250 of one colour.
    for (auto &c : counts)
        if (c.second >= share * picture.pixels.size())
            common.push_back({c.first >> 16 & 255, c.first >> 8 & 255, c.first & 255});
    return common;
}

bool FindPatch(const Picture &picture, const GlyphPatch &patch, int *foundX, int *foundY)
{
    // Tries positions row by row from the top left and stops at the first match. A patch larger
    // than the picture gets no position at all, and the outputs are then left untouched.
    for (int y = 0; y + patch.height <= picture.height; y++)
        for (int x = 0; x + patch.width <= picture.width; x++) {
            bool equal = true;
            for (int py = 0; py < patch.height && equal; py++)
                for (int px = 0; px < patch.width && equal; px++)
                    equal = Same(picture.At(x + px, y + py), patch.pixels[(size_t)py * patch.width + px]);
            if (equal) {
                *foundX = x;
                *foundY = y;
                return true;
            }
        }
    return false;
}
