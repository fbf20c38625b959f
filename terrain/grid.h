// Vertex grid of the landscape: N rows of N vertices, allocated row by row.
#ifndef TERRAIN_GRID_H
#define TERRAIN_GRID_H

struct GridVertex {
    double x, y, z;    // x grows with the row index, z with the column index
    double nx, ny, nz; // not necessarily unit length
};

// Vertex (j, i) is grid[j][i]. A null grid means "none built".
typedef GridVertex **TerrainGrid;

// Side length N of a grid holding vertexCount vertices.
int GridSide(int vertexCount);

// Allocates N rows of N vertices; returns null (and frees what it took)
// when any row cannot be allocated. Contents are left uninitialised.
TerrainGrid AllocateGrid(int n);

// The 3 x 3 base grid; null when memory runs out.
TerrainGrid BuildBaseGrid(int vertexCount, const double initialHeights[9]);

// Frees each of the n rows, then the row array. A null grid is ignored.
void ReleaseGrid(TerrainGrid grid, int n);

// Test hooks: rows still allocated, and a budget of rows after which
// allocation fails (negative means no limit).
long LiveGridRows();
void SetGridRowBudget(long rows);

#endif
