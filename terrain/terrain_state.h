// What the terrain code keeps between calls besides the scene record: the
// random source, the grid rows' accounting and the subdivision's scratch.
#ifndef TERRAIN_TERRAIN_STATE_H
#define TERRAIN_TERRAIN_STATE_H

#include "terrain/subdivide.h"

#include <cstdint>

struct TerrainState {
    uint32_t randomState = 0; // the generator's state (random.cpp); SeedRandom sets it
    long liveRows = 0;        // grid rows allocated and not yet freed (grid.cpp)
    int rowsLimited = 0;      // a test set a budget of grid rows (grid.cpp)
    long rowBudget = 0;       // rows that may still be allocated, while limited
    // One level's offsets in the order the midpoints draw them (subdivide.cpp).
    double levelOffsets[MaxGridSide * MaxGridSide] = {};
};

extern TerrainState terrainState; // terrain_state.cpp

#endif
