/*
 * Checks the vertex normals that ComputeNormals writes into a grid. Lattice samples a height
 * function over a square grid, the table compares one chosen vertex per shape with a normal worked
 * out by hand, and a last test looks at every vertex of an uneven surface. Each test releases its
 * grid with the same side it was made with.
 */
#include "terrain/grid.h"
#include "terrain/normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A lattice grid over -100..100 with heights from f(x, z).
TerrainGrid Lattice(int m, const std::function<double(double, double)> &f)
{
    TerrainGrid g = AllocateGrid(m);
    // m must be at least 2, or this divides by zero; m = 5 gives a step of 50.
    double step = 200.0 / (m - 1);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c) {
            GridVertex &v = g[r][c];
            v.x = -100.0 + step * r;
            v.z = -100.0 + step * c;
            v.y = f(v.x, v.z);
            // No unit normal has a component of 99, so a vertex that ComputeNormals skips is
            // caught.
            v.nx = v.ny = v.nz = 99.0;
        }
    return g;
}

struct NormalCase {
    const char *name;
    int m;
    std::function<double(double, double)> height;
    int r, c;
    double nx, ny, nz;
};

// On the 3 x 3 grid the peak rises 100 over a step of 100, a 45 degree slope, so both parts of the
// normal are sqrt(0.5).
const double s2 = std::sqrt(0.5);
const double slopeSin = std::sin(std::atan(0.5));

double Flat(double, double) { return 7.0; }
// The exact comparison with 0 works because m = 3 puts the middle vertex at -100 + 100 * 1.
double Peak(double x, double z) { return (x == 0 && z == 0) ? 100.0 : 0.0; }
double RiseX(double x, double) { return 0.5 * x; }
double RiseZ(double, double z) { return 0.5 * z; }

// The expected signs depend on the place: for the same x slope, nx is positive at row 2 but
// negative at rows 0 and 4. The peak corner stays upright although its diagonal neighbour is 100
// high.
const NormalCase normalCases[] = {
    {"flat corner", 5, Flat, 0, 0, 0, 1, 0},
    {"flat edge", 5, Flat, 4, 2, 0, 1, 0},
    {"flat interior", 5, Flat, 2, 3, 0, 1, 0},
    {"peak centre", 3, Peak, 1, 1, 0, 1, 0},
    {"peak corner", 3, Peak, 2, 2, 0, 1, 0},
    {"peak first row", 3, Peak, 0, 1, -s2, s2, 0},
    {"peak last row", 3, Peak, 2, 1, s2, s2, 0},
    {"peak first column", 3, Peak, 1, 0, 0, s2, -s2},
    {"peak last column", 3, Peak, 1, 2, 0, s2, s2},
    {"x slope interior", 5, RiseX, 2, 2, slopeSin, std::cos(std::atan(0.5)), 0},
    {"x slope first row", 5, RiseX, 0, 2, -slopeSin, std::cos(std::atan(0.5)), 0},
    {"x slope last row", 5, RiseX, 4, 2, -slopeSin, std::cos(std::atan(0.5)), 0},
    {"z slope interior", 5, RiseZ, 2, 2, 0, std::cos(std::atan(0.5)), slopeSin},
};

} // namespace

TEST(Normals, TableOfShapes)
{
    for (const NormalCase &t : normalCases) {
        TerrainGrid g = Lattice(t.m, t.height);
        ComputeNormals(g, t.m);
        const GridVertex &v = g[t.r][t.c];
        EXPECT_NEAR(v.nx, t.nx, 1e-12) << t.name;
        EXPECT_NEAR(v.ny, t.ny, 1e-12) << t.name;
        EXPECT_NEAR(v.nz, t.nz, 1e-12) << t.name;
        ReleaseGrid(g, t.m);
    }
}

TEST(Normals, NyNeverNegativeOnRoughGround)
{
    const int m = 17;
    TerrainGrid g = Lattice(m, [](double x, double z) {
        return 80.0 * std::sin(x * 0.37) * std::cos(z * 0.91) + ((int)(x + z) % 7) * 13.0;
    });
    ComputeNormals(g, m);
    int negativeProducts = 0;
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c) {
            EXPECT_GE(g[r][c].ny, 0.0);
            negativeProducts += g[r][c].nx * g[r][c].nz < 0;
        }
    EXPECT_GT(negativeProducts, 0); // the grid really has mixed slopes
    ReleaseGrid(g, m);
}
