#include "terrain/random.h"
#include "terrain/terrain_state.h"

#include <cmath>
#include <cstdint>

void SeedRandom(unsigned seed) { terrainState.randomState = (uint32_t)seed; }

unsigned RandomState() { return terrainState.randomState; }

int NextRandom()
{
    terrainState.randomState = terrainState.randomState * 214013u + 2531011u;
    return (int)((terrainState.randomState >> 16) & 0x7FFF);
}

double RandomOffset(double mean, double spread)
{
    // One uniform value drives both radius and angle; the terrain's look
    // depends on exactly this (skewed) distribution.
    double u;
    do {
        u = NextRandom() * 3.051850947599719e-05; // 1 / 32767
    } while (u == 0.0);
    double r = std::sqrt(-2.0 * std::log(u));
    return mean + spread * r * std::cos(2.0 * M_PI * u);
}
