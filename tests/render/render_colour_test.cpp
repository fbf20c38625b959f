/*
 * Runs HeightColour over a table of heights and ranges and compares each channel with the expected
 * colour. The rows pin down a ramp of three points: the high colour from 0.8 of the maximum up,
 * the low colour from 0.8 of the minimum down, and the mid colour half way between maximum and
 * minimum, with straight blends in between. They also fix which end wins when points coincide or
 * the range is flat.
 */
#include "render/height_colour.h"

#include <gtest/gtest.h>

namespace {

const ColourRgb green = {0, 1, 0}, yellow = {1, 1, 0}, white = {1, 1, 1};
// Distinct in every channel, so a wrong pick or a swapped channel shows.
const ColourRgb low = {0.1, 0.2, 0.3}, mid = {0.5, 0.6, 0.7}, high = {0.9, 0.8, 1.0};

// Rows give the maximum before the minimum and the height last, while HeightColour takes the
// height first.
struct RampCase {
    const char *what;
    double maxHeight, minHeight, y;
    bool customColours; // low/mid/high above instead of green/yellow/white
    ColourRgb expected;
};

// Worked example, height -6 in the range 10/-10: the low point is -8 and the mid point 0, so it
// lies a quarter of the way up, and red is 0.1 + 0.25 * 0.4 = 0.2.
const RampCase cases[] = {
    {"range 10/-10: 0 is yellow", 10, -10, 0, false, {1, 1, 0}},
    {"range 10/-10: 4 is half way to white", 10, -10, 4, false, {1, 1, 0.5}},
    {"range 10/-10: 8 is white", 10, -10, 8, false, {1, 1, 1}},
    {"range 10/-10: above 8 is white", 10, -10, 9.5, false, {1, 1, 1}},
    {"range 10/-10: -4 is half way to green", 10, -10, -4, false, {0.5, 1, 0}},
    {"range 10/-10: -8 is green", 10, -10, -8, false, {0, 1, 0}},
    {"range 10/-10: below -8 is green", 10, -10, -9.5, false, {0, 1, 0}},
    {"clamped far above the range", 10, -10, 100, true, high},
    {"clamped far below the range", 10, -10, -100, true, low},
    {"upper segment per channel", 10, -10, 4, true, {0.7, 0.7, 0.85}},
    {"lower segment per channel", 10, -10, -6, true, {0.2, 0.3, 0.4}},
    // Lopsided range 10/-2: hi 8, lo -1.6, mid 4.
    {"tie at mid gives the mid colour", 10, -2, 4, true, mid},
    {"tie at hi gives the high colour", 10, -2, 8, true, high},
    {"tie at lo gives the low colour", 10, -2, -1.6, true, low},
    {"just above mid leaves the mid colour", 10, -2, 6, true, {0.7, 0.7, 0.85}},
    {"only raised midpoints: 0 is the low end", 10, 0, 0, true, low},
    {"only raised midpoints: below 0 is low", 10, 0, -3, true, low},
    {"only lowered midpoints: 0 is the high end", 0, -10, 0, true, high},
    {"only lowered midpoints: above 0 is high", 0, -10, 3, true, high},
    {"flat range, height 0", 0, 0, 0, true, low},
    {"flat range, a base height of 100", 0, 0, 100, true, low},
    {"flat range, a base height of -100", 0, 0, -100, true, low},
};

} // namespace

TEST(HeightColourTest, Ramp)
{
    for (const RampCase &t : cases) {
        SCOPED_TRACE(t.what);
        ColourRgb c = t.customColours ? HeightColour(t.y, t.maxHeight, t.minHeight, low, mid, high)
                                      : HeightColour(t.y, t.maxHeight, t.minHeight, green, yellow, white);
        // Points such as -1.6 have no exact binary form, so the channels are compared with a tiny
        // tolerance.
        EXPECT_NEAR(c.red, t.expected.red, 1e-12);
        EXPECT_NEAR(c.green, t.expected.green, 1e-12);
        EXPECT_NEAR(c.blue, t.expected.blue, 1e-12);
    }
}
