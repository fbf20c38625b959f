/*
 * Refines the scene's height grid by inserting randomly raised midpoints. SubdivideTerrain checks
 * the request, hands the work to RefineGrid and swaps the result in. RefineGrid recurses once per
 * level, drawing that level's offsets into terrainState.levelOffsets, filling a finer grid and
 * dividing the spread for the next. The random state and height range change along the way, so
 * SubdivideTerrain saves them first and restores them on failure.
 */
#include "terrain/subdivide.h"

#include "terrain/normals.h"
#include "terrain/random.h"
#include "terrain/terrain_state.h"
#include "terrain/scene.h"

#include <cmath>

// Midpoint of a and b raised by `offset`; widens the scene's height range.
static void PlaceMidpoint(const GridVertex &a, const GridVertex &b, double offset, GridVertex &out)
{
    out.x = a.x + (b.x - a.x) * 0.5;
    out.z = a.z + (b.z - a.z) * 0.5;
    out.y = (a.y + (b.y - a.y) * 0.5) + offset;
    if (out.y > scene.maxHeight)
        scene.maxHeight = out.y;
    if (out.y < scene.minHeight)
        scene.minHeight = out.y;
}

void DisplacedMidpoint(const GridVertex &a, const GridVertex &b, double spread, GridVertex &out)
{
    double offset = RandomOffset(0.0, spread);
    PlaceMidpoint(a, b, offset, out);
}

// Offsets of one level are drawn first, in the order the midpoints draw
// them: columns outer, rows inner. Then the grid can be filled row by row,
// which is far kinder to the cache than walking the rows column-wise.
static void DrawLevelOffsets(int n, double spread)
{
    // For n = 3, m is 5 and the columns draw 2, 5, 2, 5 and 2 offsets: 16, the 25 fine vertices
    // less the 9 copied ones.
    int m = 2 * n - 1;
    int k = 0;
    for (int c = 0; c < m; ++c) {
        int count = (c & 1) ? m : n - 1; // even columns displace only their odd rows
        for (int r = 0; r < count; ++r)
            terrainState.levelOffsets[k++] = RandomOffset(0.0, spread);
    }
}

// Index of midpoint (r, c) in the drawing order above.
static inline int OffsetIndex(int r, int c, int n)
{
    int m = 2 * n - 1;
    // With n = 3, midpoint (3, 2) follows one even column of 2 and one odd column of 5, so before
    // is 7 and the index is 7 + 3 / 2 = 8.
    int before = ((c + 1) / 2) * (n - 1) + (c / 2) * m;
    return before + ((c & 1) ? r : r / 2);
}

TerrainGrid RefineGrid(TerrainGrid source, int count, int levels, double spread, double smoothness)
{
    if (levels < 1)
        return source;
    int n = GridSide(count);
    int m = 2 * n - 1;
    // Checked before any offset is drawn, since levelOffsets has room for just MaxGridSide squared
    // values.
    if (m > MaxGridSide)
        return nullptr;
    TerrainGrid fine = AllocateGrid(m);
    if (!fine)
        return nullptr;

    DrawLevelOffsets(n, spread);
    for (int r = 0; r < m; ++r) {
        int h = r / 2;
        GridVertex *row = fine[r];
        for (int c = 0; c < m; ++c) {
            int k = c / 2;
            GridVertex &v = row[c];
            v.nx = 0.0;
            v.ny = 1.0;
            v.nz = 0.0;
            if (!(r & 1) && !(c & 1)) {
                const GridVertex &s = source[h][k];
                v.x = s.x;
                v.y = s.y;
                v.z = s.z;
                continue;
            }
            double offset = terrainState.levelOffsets[OffsetIndex(r, c, n)];
            // An odd row is halved between two source rows, an odd column between two source
            // columns; a cell centre uses one diagonal, not all four corners.
            if (!(c & 1))
                PlaceMidpoint(source[h][k], source[h + 1][k], offset, v);
            else if (!(r & 1))
                PlaceMidpoint(source[h][k], source[h][k + 1], offset, v);
            else
                PlaceMidpoint(source[h][k + 1], source[h + 1][k], offset, v);
        }
    }

    // This level's offsets are used up, so the next level may overwrite them. The intermediate
    // grid is freed whether or not the deeper call succeeds.
    if (levels - 1 > 0) {
        TerrainGrid result = RefineGrid(fine, m * m, levels - 1, spread / smoothness, smoothness);
        ReleaseGrid(fine, m);
        return result;
    }
    ComputeNormals(fine, m);
    return fine;
}

static int SpreadsFinite(int levels)
{
    // Walks the spreads RefineGrid will use. With smoothness 0 at level 0, pow(0, 0) is 1, so one
    // level passes; a second would divide by 0 and is refused.
    double spread = scene.sigma / std::pow(scene.smoothness, scene.level);
    for (int l = 0; l < levels; ++l) {
        if (!std::isfinite(spread))
            return 0;
        spread /= scene.smoothness;
    }
    return 1;
}

int SubdivideTerrain(int levels)
{
    if (scene.vertexCount > MaxSubdivisionVertices || !scene.grid)
        return 0;
    if (levels < 1)
        return 1;
    if (!SpreadsFinite(levels))
        return 0;

    double oldMax = scene.maxHeight, oldMin = scene.minHeight;
    unsigned oldRandom = RandomState();
    double spread = scene.sigma / std::pow(scene.smoothness, scene.level);
    TerrainGrid fine = RefineGrid(scene.grid, scene.vertexCount, levels, spread, scene.smoothness);
    if (!fine) {
        scene.maxHeight = oldMax;
        scene.minHeight = oldMin;
        SeedRandom(oldRandom);
        return 0;
    }

    // The old side is needed to free the old rows before vertexCount changes. Two levels then take
    // it from 3 through 5 to 9, so vertexCount becomes 81.
    int n = GridSide(scene.vertexCount);
    if (fine != scene.grid) {
        ReleaseGrid(scene.grid, n);
        scene.grid = fine;
    }
    scene.level += levels;
    for (int l = 0; l < levels; ++l)
        n = 2 * n - 1;
    scene.vertexCount = n * n;
    return 1;
}
