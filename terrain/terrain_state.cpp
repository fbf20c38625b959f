// The terrain code's one record of its own.
#include "terrain/terrain_state.h"

// Constant-initialised (every field has its value in the record): usable
// before any other static constructor runs.
TerrainState terrainState;
