// Midpoint-displacement subdivision: N x N -> (2N-1) x (2N-1) per level.
#ifndef TERRAIN_SUBDIVIDE_H
#define TERRAIN_SUBDIVIDE_H

#include "terrain/grid.h"

// A grid above this many vertices is not subdivided; the largest grid is
// therefore 129 x 129, and no refinement makes a larger one.
enum { MaxSubdivisionVertices = 16384, MaxGridSide = 129 };

// Applies `levels` levels to the scene's grid. Returns 0 and changes nothing
// when the grid is already at its largest, when a level's spread would not be
// finite (smoothness 0 past the first level), when a level would pass
// MaxGridSide, or when memory runs out.
int SubdivideTerrain(int levels);

// New grid refined `levels` times from `source` (count = N*N); `source`
// itself when levels < 1; null when an allocation fails or a level would
// pass MaxGridSide. Normals are computed on the finest grid only.
TerrainGrid RefineGrid(TerrainGrid source, int count, int levels, double spread, double smoothness);

// Position of the displaced midpoint of a and b; widens the scene's range.
void DisplacedMidpoint(const GridVertex &a, const GridVertex &b, double spread, GridVertex &out);

#endif
