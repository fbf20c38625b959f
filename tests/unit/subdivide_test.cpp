/*
 * Exercises the refinement of the terrain grid: each level takes a grid of side n to 2n - 1, keeps
 * the old vertices and displaces the new midpoints by random offsets. The tests work on the global
 * scene and the global random generator, so results are repeatable only when the model is reset
 * and the generator seeded first. Many of them save the generator state, subdivide, then rewind
 * and draw the same offset again to compare. The refusal tests check that a failed call leaves
 * grid, level, height range and generator as they were.
 */
#include "terrain/grid.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

class Subdivision : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartModel();
        SeedRandom(12345);
    }
    // The row budget and the scene are global and outlive a test. A budget of -1 lifts the limit,
    // so a test that stopped early cannot make allocations fail in the next one.
    void TearDown() override
    {
        SetGridRowBudget(-1);
        ReleaseSceneGrid();
    }
    // The heights go in before ResetScene, which builds the base grid from them; index k is column
    // + 3 * row. Seeding comes last so that the first subdivision starts from a known state.
    static void UseHeights(const double (&h)[9])
    {
        for (int k = 0; k < 9; ++k)
            scene.initialHeights[k] = h[k];
        ResetScene();
        SeedRandom(12345);
    }
    // Copies the vertices by value, row by row. A saved scene.grid pointer alone would not do,
    // since a successful subdivision replaces the grid.
    static std::vector<GridVertex> Copy()
    {
        int n = GridSide(scene.vertexCount);
        std::vector<GridVertex> out;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                out.push_back(scene.grid[r][c]);
        return out;
    }
};

} // namespace

// Runs without the fixture, so it sets the height range itself: DisplacedMidpoint widens
// scene.maxHeight and scene.minHeight as a side effect.
TEST(DisplacedMidpointTest, PositionAndRange)
{
    scene.maxHeight = 0.0;
    scene.minHeight = 0.0;
    GridVertex a = {-100, 0, -100, 0, 1, 0}, b = {-100, 10, 0, 0, 1, 0};
    GridVertex out = {0, 0, 0, 0, 1, 0};
    SeedRandom(1);
    // With a spread of 0 the offset is exactly 0, leaving the plain midpoint: y = (0 + 10) / 2 =
    // 5, which raises the maximum from 0 to 5.
    DisplacedMidpoint(a, b, 0.0, out);
    EXPECT_EQ(out.x, -100.0);
    EXPECT_EQ(out.y, 5.0);
    EXPECT_EQ(out.z, -50.0);
    EXPECT_EQ(scene.maxHeight, 5.0);
    EXPECT_EQ(out.ny, 1.0);

    // The offset is drawn first and added to the midpoint height.
    SeedRandom(77);
    double offset = RandomOffset(0.0, 2.0);
    SeedRandom(77);
    DisplacedMidpoint(a, b, 2.0, out);
    EXPECT_DOUBLE_EQ(out.y, 5.0 + offset);
    EXPECT_EQ(scene.maxHeight, std::max(5.0, out.y));
    EXPECT_EQ(scene.minHeight, std::min(0.0, out.y));
}

TEST_F(Subdivision, SizesGrowToTheLimitAndTheSeventhIsRefused)
{
    // From the base side of 3, each level gives 2n - 1: 5, 9, 17 and so on up to 129, the largest
    // side allowed.
    const int sides[] = {5, 9, 17, 33, 65, 129};
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(SubdivideTerrain(1), 1);
        EXPECT_EQ(scene.vertexCount, sides[k] * sides[k]);
        EXPECT_EQ(scene.level, k + 1);
    }
    TerrainGrid before = scene.grid;
    std::vector<GridVertex> copy = Copy();
    long rows = LiveGridRows();
    EXPECT_EQ(SubdivideTerrain(1), 0);
    EXPECT_EQ(scene.grid, before);
    EXPECT_EQ(scene.vertexCount, 129 * 129);
    EXPECT_EQ(scene.level, 6);
    EXPECT_EQ(LiveGridRows(), rows);
    EXPECT_EQ(rows, 129); // only the current grid is alive
    EXPECT_EQ(0, memcmp(copy.data(), Copy().data(), copy.size() * sizeof(GridVertex)));
}

TEST_F(Subdivision, CopiedVerticesSurviveAndPositionsStayOnTheLattice)
{
    const double h[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    UseHeights(h);
    ASSERT_EQ(SubdivideTerrain(1), 1);
    ASSERT_EQ(scene.vertexCount, 25);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Rows run along x and columns along z. The terrain spans -100 to 100, so four steps
            // per side are 200 / 4 = 50 apart.
            EXPECT_EQ(scene.grid[r][c].x, -100.0 + 50.0 * r);
            EXPECT_EQ(scene.grid[r][c].z, -100.0 + 50.0 * c);
            // Old vertices end up at even row and column. For example (2, 4) comes from base row
            // 1, column 2, which is h[2 + 3 * 1] = h[5].
            if (r % 2 == 0 && c % 2 == 0) {
                EXPECT_EQ(scene.grid[r][c].y, h[c / 2 + 3 * (r / 2)]);
            }
        }
    for (int k = 0; k < 5; ++k)
        ASSERT_EQ(SubdivideTerrain(1), 1);
    const double step = 200.0 / 128.0;
    // Strides of 7 and 5 sample both even and odd positions, so old vertices and midpoints from
    // several levels are covered.
    for (int r = 0; r < 129; r += 7)
        for (int c = 0; c < 129; c += 5) {
            EXPECT_DOUBLE_EQ(scene.grid[r][c].x, -100.0 + step * r);
            EXPECT_DOUBLE_EQ(scene.grid[r][c].z, -100.0 + step * c);
        }
}

// Heights worked out by an independent script from the formulas:
// seed 12345, sigma 10, base heights 0..8, one level.
TEST_F(Subdivision, FirstLevelMidpointsMatchHandComputedValues)
{
    const double h[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    UseHeights(h);
    ASSERT_EQ(SubdivideTerrain(1), 1);
    // These values also fix the order in which offsets are drawn. For (1,0) the neighbours are 0
    // and 3, so 1.5 is the midpoint and the rest is the very first offset; drawing in another
    // order changes the numbers.
    struct { int r, c; double y; } expected[] = {
        {1, 0, 3.4891997638699106},
        {0, 1, 2.1031719159729567},
        {1, 1, -2.0124414768536054},
        {3, 3, -0.9163758761864349},
        {4, 3, 2.8003113489323574},
    };
    for (const auto &e : expected)
        EXPECT_NEAR(scene.grid[e.r][e.c].y, e.y, 1e-12) << e.r << "," << e.c;
    EXPECT_NEAR(scene.maxHeight, 12.139846797645722, 1e-12);
    EXPECT_NEAR(scene.minHeight, -9.058566760695008, 1e-12);
}

// Replays the generator to recover the spread each level used: with a zero
// base grid, the midpoint (1,0) of the first column of each new level is the
// (undisplaced) average of its neighbours plus exactly one offset.
TEST_F(Subdivision, SpreadHalvesPerLevelWhetherStepwiseOrInOneCall)
{
    ASSERT_EQ(SubdivideTerrain(1), 1);
    for (int k = 0; k < 5; ++k)
        ASSERT_EQ(SubdivideTerrain(1), 1);
    std::vector<GridVertex> stepwise = Copy();
    double stepMax = scene.maxHeight, stepMin = scene.minHeight;

    ResetScene();
    SeedRandom(12345);
    ASSERT_EQ(SubdivideTerrain(6), 1);
    EXPECT_EQ(scene.level, 6);
    EXPECT_EQ(scene.vertexCount, 129 * 129);
    std::vector<GridVertex> oneCall = Copy();
    ASSERT_EQ(stepwise.size(), oneCall.size());
    // Comparing bytes covers the normals too, so one call of six levels must end with the same
    // normals as six single calls.
    EXPECT_EQ(0, memcmp(stepwise.data(), oneCall.data(), stepwise.size() * sizeof(GridVertex)));
    EXPECT_EQ(stepMax, scene.maxHeight);
    EXPECT_EQ(stepMin, scene.minHeight);

    // The spread of each level: offsets at level L are spread_L * f(u), so
    // the first midpoint of level L divided by the first of level 0 at the
    // same generator position gives spread_L / 10.
    const double spreads[] = {10, 5, 2.5, 1.25, 0.625, 0.3125};
    for (int level = 0; level < 6; ++level) {
        ResetScene();
        SeedRandom(4242);
        for (int k = 0; k < level; ++k)
            ASSERT_EQ(SubdivideTerrain(1), 1);
        unsigned state = RandomState();
        // The two vertices are copied, since the next call replaces the grid they come from.
        const GridVertex a = scene.grid[0][0], b = scene.grid[1][0];
        ASSERT_EQ(SubdivideTerrain(1), 1);
        // Rewinding to the state before the subdivision makes this draw repeat the one used for
        // (1,0), the first midpoint displaced. With spread 1 it gives the bare factor; at level 2
        // the real offset is 2.5 times that.
        SeedRandom(state);
        double unit = RandomOffset(0.0, 1.0);
        double mid = a.y + (b.y - a.y) * 0.5;
        EXPECT_NEAR(scene.grid[1][0].y - mid, spreads[level] * unit, 1e-9) << level;
    }
}

TEST_F(Subdivision, SmoothnessOneKeepsTheSpread)
{
    scene.smoothness = 1.0;
    for (int level = 0; level < 4; ++level) {
        unsigned state = RandomState();
        const GridVertex a = scene.grid[0][0], b = scene.grid[1][0];
        ASSERT_EQ(SubdivideTerrain(1), 1);
        unsigned after = RandomState();
        SeedRandom(state);
        double expected = RandomOffset(0.0, 10.0);
        // Puts the generator back where the subdivision left it, so the replayed draw does not
        // make the next level repeat this one's numbers.
        SeedRandom(after);
        EXPECT_NEAR(scene.grid[1][0].y - (a.y + b.y) * 0.5, expected, 1e-9) << level;
    }
}

TEST_F(Subdivision, TwoLevelsPastTheLargestGridAreRefused)
{
    ASSERT_EQ(SubdivideTerrain(5), 1);
    TerrainGrid grid = scene.grid;
    double hi = scene.maxHeight, lo = scene.minHeight;
    unsigned state = RandomState();
    long rows = LiveGridRows();
    // The first of the two levels would fit, but the call is all or nothing: the grid must not
    // stop at 129, and no random numbers may appear consumed.
    EXPECT_EQ(SubdivideTerrain(2), 0); // 65 -> 129 -> 257
    EXPECT_EQ(scene.grid, grid);
    EXPECT_EQ(scene.vertexCount, 65 * 65);
    EXPECT_EQ(scene.maxHeight, hi);
    EXPECT_EQ(scene.minHeight, lo);
    EXPECT_EQ(RandomState(), state);
    EXPECT_EQ(LiveGridRows(), rows);
    EXPECT_EQ(SubdivideTerrain(1), 1);
}

TEST_F(Subdivision, ZeroLevelsChangesNothing)
{
    TerrainGrid before = scene.grid;
    unsigned state = RandomState();
    EXPECT_EQ(SubdivideTerrain(0), 1);
    EXPECT_EQ(scene.grid, before);
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(scene.level, 0);
    EXPECT_EQ(RandomState(), state);
    // With no levels to add, the grid passed in comes back itself, not a copy, so a caller must
    // not release the old grid without comparing the pointers.
    EXPECT_EQ(RefineGrid(scene.grid, 9, 0, 10.0, 2.0), scene.grid);
}

TEST_F(Subdivision, OnlyDisplacedMidpointsWidenTheRange)
{
    const double h[9] = {100, -100, 100, -100, 100, -100, 100, -100, 100};
    UseHeights(h);
    // A small sigma keeps the displaced midpoints well under the base peaks of 100, so the last
    // check can tell whether copied vertices were counted.
    scene.sigma = 1.0;
    EXPECT_EQ(scene.maxHeight, 0.0);
    ASSERT_EQ(SubdivideTerrain(1), 1);
    double hi = -1e9, lo = 1e9;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (r % 2 || c % 2) {
                hi = std::max(hi, scene.grid[r][c].y);
                lo = std::min(lo, scene.grid[r][c].y);
            }
    // The range starts at 0 after a reset, not at the base heights, hence the 0.0 in both
    // comparisons.
    EXPECT_EQ(scene.maxHeight, std::max(0.0, hi));
    EXPECT_EQ(scene.minHeight, std::min(0.0, lo));
    EXPECT_LT(scene.maxHeight, 100.0); // the copied 100s did not count
}

TEST_F(Subdivision, ZeroSmoothnessRefusesFromTheSecondLevel)
{
    // The spread at a level is sigma divided by smoothness to the power of that level, so 0 makes
    // it infinite from level 1 on.
    scene.smoothness = 0.0;
    ASSERT_EQ(SubdivideTerrain(1), 1); // 0^0 = 1: the first level uses sigma
    TerrainGrid before = scene.grid;
    double hi = scene.maxHeight, lo = scene.minHeight;
    unsigned state = RandomState();
    EXPECT_EQ(SubdivideTerrain(1), 0);
    EXPECT_EQ(scene.grid, before);
    EXPECT_EQ(scene.vertexCount, 25);
    EXPECT_EQ(scene.level, 1);
    EXPECT_EQ(scene.maxHeight, hi);
    EXPECT_EQ(scene.minHeight, lo);
    EXPECT_EQ(RandomState(), state);

    // The reset returns to level 0 but keeps the smoothness of 0, so a call for two levels meets
    // the infinite spread at its second one.
    ResetScene();
    EXPECT_EQ(SubdivideTerrain(2), 0); // the second of the two levels is infinite
    EXPECT_EQ(scene.level, 0);

    // A tiny but non-zero smoothness gives huge, finite spreads: carried out.
    scene.smoothness = 1e-3;
    // The largest spread is the sixth level's, 10 / 0.001^5 = 1e16, far inside the range of a
    // double.
    for (int k = 0; k < 6; ++k)
        ASSERT_EQ(SubdivideTerrain(1), 1);
    for (int r = 0; r < 129; ++r)
        for (int c = 0; c < 129; ++c)
            ASSERT_TRUE(std::isfinite(scene.grid[r][c].y));
}

TEST_F(Subdivision, FailedAllocationLeavesEverythingAsItWas)
{
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(SubdivideTerrain(1), 1);
    // Budgets that fail at the first row, in the middle, and at the last row
    // of the new grid, and in the second of two levels.
    struct { int levels; long budget; } cases[] = {{1, 0}, {1, 16}, {1, 32}, {2, 33}, {2, 97}};
    // From side 17 the next grid needs 33 rows and the one after it 65, 98 in all. So 32 fails on
    // the last row of the first grid, 33 on the first row of the second, and 97 on its last.
    for (const auto &t : cases) {
        TerrainGrid grid = scene.grid;
        std::vector<GridVertex> copy = Copy();
        double hi = scene.maxHeight, lo = scene.minHeight;
        unsigned state = RandomState();
        long rows = LiveGridRows();

        SetGridRowBudget(t.budget);
        EXPECT_EQ(SubdivideTerrain(t.levels), 0) << t.budget;
        // The limit is lifted before the checks so that the next case, and the final subdivision,
        // start without it.
        SetGridRowBudget(-1);

        // Rows already allocated for the abandoned grids must have been freed; in the {2, 97} case
        // that is 97 of them.
        EXPECT_EQ(LiveGridRows(), rows) << t.budget;
        EXPECT_EQ(scene.grid, grid);
        EXPECT_EQ(scene.vertexCount, 17 * 17);
        EXPECT_EQ(scene.level, 3);
        EXPECT_EQ(scene.maxHeight, hi);
        EXPECT_EQ(scene.minHeight, lo);
        EXPECT_EQ(RandomState(), state);
        EXPECT_EQ(0, memcmp(copy.data(), Copy().data(), copy.size() * sizeof(GridVertex)));
    }
    EXPECT_EQ(SubdivideTerrain(1), 1); // and the next try goes through
    EXPECT_EQ(scene.vertexCount, 33 * 33);
}

TEST_F(Subdivision, NormalsComputedOnTheFinalGrid)
{
    scene.sigma = 50.0;
    ASSERT_EQ(SubdivideTerrain(2), 1);
    int tilted = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            EXPECT_GE(scene.grid[r][c].ny, 0.0);
            // A flat vertex has ny exactly 1, so any other value shows that a normal was computed
            // from sloping ground. With a sigma of 50 more than 40 of the 81 vertices must tilt.
            tilted += scene.grid[r][c].ny != 1.0;
        }
    EXPECT_GT(tilted, 40);
}
