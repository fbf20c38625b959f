#ifndef TERRAIN_NORMALS_H
#define TERRAIN_NORMALS_H

#include "terrain/grid.h"

// Vertex normals of an M x M grid (M >= 3) from the slope angles along rows
// and columns; not normalised, ny never negative.
void ComputeNormals(TerrainGrid grid, int m);

#endif
