/*
 * Checks how a height list becomes a 3 x 3 terrain grid and how the global scene builds, resets
 * and replaces its own. LiveGridRows is read before and after each change, so a row left behind or
 * released twice shows as a difference. SetGridRowBudget makes a build fail part way, and each
 * test that lowers it sets it back to -1 before it goes on.
 */
#include "terrain/grid.h"
#include "terrain/scene.h"

#include <gtest/gtest.h>

TEST(BaseGrid, PositionsHeightsAndIndexing)
{
    // Each height equals its own index, so a swapped row and column shows up: g[1][2] must read
    // heights[2 + 3 * 1], which is 5.
    const double heights[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    long before = LiveGridRows();
    TerrainGrid g = BuildBaseGrid(9, heights);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(LiveGridRows(), before + 3);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const GridVertex &v = g[j][i];
            // The row index moves along x and the column index along z: g[1][2] lies at x = -100 +
            // 100 = 0 and z = -100 + 200 = 100.
            EXPECT_EQ(v.x, -100.0 + 100.0 * j);
            EXPECT_EQ(v.z, -100.0 + 100.0 * i);
            EXPECT_EQ(v.y, heights[i + 3 * j]);
            EXPECT_EQ(v.nx, 0.0);
            EXPECT_EQ(v.ny, 1.0);
            EXPECT_EQ(v.nz, 0.0);
        }
    }
    EXPECT_EQ(g[1][2].y, 5.0);
    EXPECT_EQ(g[1][2].x, 0.0);
    EXPECT_EQ(g[1][2].z, 100.0);
    ReleaseGrid(g, 3);
    EXPECT_EQ(LiveGridRows(), before);
}

TEST(BaseGrid, ReleasingNoGridDoesNothing)
{
    long before = LiveGridRows();
    ReleaseGrid(nullptr, 3);
    EXPECT_EQ(LiveGridRows(), before);
}

TEST(BaseGrid, FailedRowFreesWhatWasTaken)
{
    const double heights[9] = {};
    long before = LiveGridRows();
    // Two rows are allowed where the grid needs three, so the build fails with rows already taken,
    // and the count must still come back to its start.
    SetGridRowBudget(2);
    EXPECT_EQ(BuildBaseGrid(9, heights), nullptr);
    SetGridRowBudget(-1);
    EXPECT_EQ(LiveGridRows(), before);
}

TEST(GridSide, IntegerSquareRoot)
{
    EXPECT_EQ(GridSide(9), 3);
    EXPECT_EQ(GridSide(129 * 129), 129);
    EXPECT_EQ(GridSide(0), 0);
}

// The scene is a global that outlives a test, so each test starts the model itself and releases
// the scene's grid when done.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { StartModel(); }
    void TearDown() override
    {
        ReleaseSceneGrid();
    }
};

TEST_F(SceneTest, StartUpValues)
{
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(scene.level, 0);
    EXPECT_EQ(scene.zoom, 1.0);
    EXPECT_EQ(scene.rotX, 45.0);
    EXPECT_EQ(scene.rotY, 0.0);
    EXPECT_EQ(scene.fovY, 60.0);
    EXPECT_EQ(scene.zNear, 1.0);
    EXPECT_EQ(scene.zFar, 600.0);
    EXPECT_EQ(scene.sigma, 10.0);
    EXPECT_EQ(scene.smoothness, 2.0);
    EXPECT_EQ(scene.shininess, 64.0);
    EXPECT_EQ(scene.midColour.blue, 0.0);
    EXPECT_EQ(scene.lowColour.red, 0.0);
    // One sum checks four switches at once; it relies on none of them being negative.
    EXPECT_EQ(scene.fillPolygons + scene.lightingOn + scene.showNormals + scene.fogOn, 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.grid[j][i].y, 0.0);
}

TEST_F(SceneTest, ResetRestoresViewAndGridButKeepsSettings)
{
    scene.sigma = 33.0;
    scene.smoothness = 1.5;
    scene.highColour = {0.1, 0.2, 0.3};
    scene.shininess = 5.0;
    // Index 4 is the centre, 1 + 3 * 1, so the rebuilt grid must show this height at grid[1][1].
    scene.initialHeights[4] = 50.0;
    scene.zoom = 2.4;
    scene.rotX = 100.0;
    scene.rotY = 200.0;
    scene.fillPolygons = scene.lightingOn = scene.showNormals = scene.fogOn = 1;
    scene.maxHeight = 7.0;
    scene.minHeight = -3.0;
    long rows = LiveGridRows();

    ResetScene();

    EXPECT_EQ(LiveGridRows(), rows); // the old grid was released
    EXPECT_EQ(scene.zoom, 1.0);
    EXPECT_EQ(scene.rotX, 45.0);
    EXPECT_EQ(scene.rotY, 0.0);
    EXPECT_EQ(scene.maxHeight, 0.0);
    EXPECT_EQ(scene.minHeight, 0.0);
    EXPECT_EQ(scene.fillPolygons + scene.lightingOn + scene.showNormals + scene.fogOn, 0);
    EXPECT_EQ(scene.grid[1][1].y, 50.0);
    EXPECT_EQ(scene.sigma, 33.0);
    EXPECT_EQ(scene.smoothness, 1.5);
    EXPECT_EQ(scene.highColour.green, 0.2);
    EXPECT_EQ(scene.shininess, 5.0);
}

TEST_F(SceneTest, RebuildingTheBaseGridUsesNewHeightsOrKeepsTheOldGrid)
{
    scene.initialHeights[4] = 50.0;
    long rows = LiveGridRows();
    ASSERT_EQ(RebuildBaseGrid(), 1);
    EXPECT_EQ(scene.grid[1][1].y, 50.0);
    EXPECT_EQ(LiveGridRows(), rows);

    // The pointer is kept to show that a failed rebuild leaves the very same grid in place, with
    // 50 at its centre and not the new -20.
    TerrainGrid before = scene.grid;
    scene.initialHeights[4] = -20.0;
    SetGridRowBudget(1);
    EXPECT_EQ(RebuildBaseGrid(), 0);
    SetGridRowBudget(-1);
    EXPECT_EQ(scene.grid, before);
    EXPECT_EQ(scene.grid[1][1].y, 50.0);
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(LiveGridRows(), rows);
}
