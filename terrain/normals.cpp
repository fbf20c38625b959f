/*
 * Estimates a normal for each vertex from the heights of its direct neighbours. Each of the two
 * grid directions gives one angle, taken from two neighbours inside the grid and from one at an
 * edge. Positions are only read and normals only written, so the visiting order does not matter.
 */
#include "terrain/normals.h"

#include <cmath>

static double Slope(double dy, double dh) { return std::atan2(dy, dh); }

void ComputeNormals(TerrainGrid grid, int m)
{
    const double halfPi = M_PI / 2.0;
    for (int c = 0; c < m; ++c) {
        for (int r = 0; r < m; ++r) {
            const GridVertex &p = grid[r][c];
            double t1, t2;
            if (r == 0) {
                const GridVertex &b = grid[1][c];
                // The quarter turn brings flat ground to the angle it has inside the grid:
                // atan2(0, -100) is pi, less pi/2 leaves pi/2, whose cosine is practically 0.
                t1 = Slope(p.y - b.y, p.x - b.x) - halfPi;
            } else if (r == m - 1) {
                const GridVertex &a = grid[r - 1][c];
                t1 = Slope(p.y - a.y, p.x - a.x) + halfPi;
            } else {
                const GridVertex &a = grid[r - 1][c], &b = grid[r + 1][c];
                t1 = 0.5 * (Slope(p.y - a.y, p.x - a.x) + Slope(p.y - b.y, p.x - b.x));
            }
            if (c == 0) {
                const GridVertex &b = grid[r][1];
                t2 = Slope(p.y - b.y, p.z - b.z) - halfPi;
            } else if (c == m - 1) {
                const GridVertex &a = grid[r][c - 1];
                t2 = Slope(p.y - a.y, p.z - a.z) + halfPi;
            } else {
                const GridVertex &a = grid[r][c - 1], &b = grid[r][c + 1];
                t2 = 0.5 * (Slope(p.y - a.y, p.z - a.z) + Slope(p.y - b.y, p.z - b.z));
            }
            GridVertex &out = grid[r][c];
            out.nx = std::cos(t1);
            out.ny = std::fabs(std::sin(t2) * std::sin(t1));
            out.nz = std::cos(t2);
        }
    }
}
