/*
 * Allocates, fills and frees the square vertex grid. Each row is its own block and goes through
 * AllocateRow and FreeRow, which keep the count of live rows and the optional row budget in
 * terrainState. A grid does not record its side, so ReleaseGrid must be given the same n the grid
 * was allocated with.
 */
#include "terrain/grid.h"
#include "terrain/terrain_state.h"

#include <cmath>
#include <cstdlib>

int GridSide(int vertexCount)
{
    return vertexCount > 0 ? (int)std::sqrt((double)vertexCount) : 0;
}

long LiveGridRows() { return terrainState.liveRows; }

void SetGridRowBudget(long rows)
{
    terrainState.rowsLimited = rows >= 0;
    terrainState.rowBudget = rows;
}

static GridVertex *AllocateRow(int n)
{
    if (terrainState.rowsLimited && terrainState.rowBudget == 0)
        return nullptr;
    GridVertex *row = (GridVertex *)std::malloc(sizeof(GridVertex) * (size_t)n);
    if (!row)
        return nullptr;
    if (terrainState.rowsLimited)
        --terrainState.rowBudget;
    ++terrainState.liveRows;
    return row;
}

static void FreeRow(GridVertex *row)
{
    std::free(row);
    --terrainState.liveRows;
}

TerrainGrid AllocateGrid(int n)
{
    if (n < 1)
        return nullptr;
    TerrainGrid grid = (TerrainGrid)std::malloc(sizeof(GridVertex *) * (size_t)n);
    if (!grid)
        return nullptr;
    for (int j = 0; j < n; ++j) {
        grid[j] = AllocateRow(n);
        if (!grid[j]) {
            // Undoes the rows already taken: if row 2 fails, j steps through 1 and 0, so the null
            // entry is not passed to FreeRow.
            while (j-- > 0)
                FreeRow(grid[j]);
            std::free(grid);
            return nullptr;
        }
    }
    return grid;
}

// Corners sit exactly on +-100; in between 100*k - 100 (only even for N = 3).
static double BaseCoordinate(int k, int n)
{
    if (k == 0)
        return -100.0;
    if (k == n - 1)
        return 100.0;
    return 100.0 * k - 100.0;
}

TerrainGrid BuildBaseGrid(int vertexCount, const double initialHeights[9])
{
    int n = GridSide(vertexCount);
    TerrainGrid grid = AllocateGrid(n);
    if (!grid)
        return nullptr;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            GridVertex &v = grid[j][i];
            v.x = BaseCoordinate(j, n);
            v.z = BaseCoordinate(i, n);
            // The factor 3 ties this to nine vertices: j = 1, i = 2 reads height 5 and lands at x
            // = 0, z = 100.
            v.y = initialHeights[i + 3 * j];
            v.nx = 0.0;
            v.ny = 1.0;
            v.nz = 0.0;
        }
    }
    return grid;
}

void ReleaseGrid(TerrainGrid grid, int n)
{
    if (!grid)
        return;
    for (int j = 0; j < n; ++j)
        FreeRow(grid[j]);
    std::free(grid);
}
