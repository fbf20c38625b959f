/*
 * Turns a height into a colour by two linear blends that meet at midColour. With heights from -50
 * to 100, lo is -40, mid 25 and hi 80, so y = 52.5 lies halfway from midColour to highColour.
 */
#include "render/height_colour.h"

// a + t * (b - a) / span, per component, in that order of operations.
static ColourRgb Blend(const ColourRgb &a, const ColourRgb &b, double t, double span)
{
    return {a.red + t * (b.red - a.red) / span, a.green + t * (b.green - a.green) / span,
            a.blue + t * (b.blue - a.blue) / span};
}

ColourRgb HeightColour(double y, double maxHeight, double minHeight, const ColourRgb &lowColour,
                       const ColourRgb &midColour, const ColourRgb &highColour)
{
    double hi = maxHeight * 0.8;
    double lo = minHeight * 0.8;
    double mid = (maxHeight + minHeight) * 0.5;

    // On flat ground at height 0 the blend would divide 0 by 0.
    if (hi - lo == 0.0)
        return lowColour;
    if (y > mid) {
        if (y > hi)
            return highColour;
        return Blend(midColour, highColour, y - mid, hi - mid);
    }
    if (y < lo)
        return lowColour;
    return Blend(lowColour, midColour, y - lo, mid - lo);
}
