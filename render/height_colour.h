// Height colour ramp: low -> mid -> high, clamped at 80 % of the height range.
#ifndef RENDER_HEIGHT_COLOUR_H
#define RENDER_HEIGHT_COLOUR_H

#include "terrain/scene.h"

// Pure function of its inputs. A zero-width range (no subdivision yet)
// gives lowColour for every height.
ColourRgb HeightColour(double y, double maxHeight, double minHeight, const ColourRgb &lowColour,
                       const ColourRgb &midColour, const ColourRgb &highColour);

#endif
