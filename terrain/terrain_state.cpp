// The terrain code's one record of its own.
#include "terrain/terrain_state.h"

// Zero-initialised (every field says so in the record): usable before any
// other static constructor runs.
TerrainState terrainState;
