// The desktop's scale as the layer reads it: Xft.dpi out of resources in
// X resource-file form, and the scales a dpi gives fonts and window sizes.
#include "platform/layer_state.h"
#include "platform/x11/desktop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DesktopScale, DpiFromTheResources)
{
    const struct {
        const char *resources;
        double dpi;
    } cases[] = {
        {nullptr, 96},
        {"", 96},
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi: 120.5", 120.5},
        {"*dpi: 168\n", 168}, // a wildcard matches, as for any X resource
        {"Xft.dpi: 480", 480},
        {"Xft.dpi: 481", 96},
        {"Xft.dpi: 0", 96},
        {"Xft.dpi: -96", 96},
        {"Xft.dpi:", 96},
        {"Xft.dpi: large", 96},
        {"Xft.dpi: 192dpi", 96},
        {"Xft.dpi: nan", 96},
        {"Xft.dpi: inf", 96},
        {"Xft.dpix: 200\nXft.dp: 200\n", 96},
        {"Xft.dpi: 1e400", 96},
        {"Xft.dpi: 48", 48},
        {"Xft.dpi: 47.9", 96},
        {"Xft.dpi: 1", 96},
        {"Xft.dpi: 0.5", 96},
        {"Xft.dpi: 1e-300", 96},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "(none)");
        EXPECT_DOUBLE_EQ(DpiOfResources(c.resources), c.dpi);
    }
}

TEST(DesktopScale, FontsFollowTheDpiAndSizesItFromTheStandardUp)
{
    const struct {
        double dpi;
        double used, fonts, sizes;
    } cases[] = {
        {96, 96, 1, 1},      {144, 144, 1.5, 1.5},  {192, 192, 2, 2},   {288, 288, 3, 3},
        {120, 120, 1.25, 1.25}, {108, 108, 1.125, 1.125}, {168, 168, 1.75, 1.75}, {240, 240, 2.5, 2.5},
        {72, 72, 0.75, 1}, // smaller text, never a smaller window
        {48, 48, 0.5, 1},
        {0, 96, 1, 1},       {-192, 96, 1, 1},      {481, 96, 1, 1},    {NAN, 96, 1, 1},
        {47, 96, 1, 1},      {1, 96, 1, 1},         {1e-300, 96, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dpi);
        DesktopScaleRecord s = DesktopScaleOfDpi(c.dpi);
        EXPECT_DOUBLE_EQ(s.dpi, c.used);
        EXPECT_DOUBLE_EQ(s.fonts, c.fonts);
        EXPECT_DOUBLE_EQ(s.sizes, c.sizes);
    }
}

} // namespace
