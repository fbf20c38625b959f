// Many runs of what a long session does to the model: six subdivisions, a
// reset, new initial heights. Nothing may pile up.
#include "terrain/grid.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

static long ResidentKiB()
{
    long pages = 0, resident = 0;
    FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = -1;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

static void Cycle(int k)
{
    for (int level = 0; level < 6; ++level)
        ASSERT_EQ(SubdivideTerrain(1), 1);
    ASSERT_EQ(SubdivideTerrain(1), 0);
    ResetScene();
    for (int i = 0; i < 9; ++i)
        scene.initialHeights[i] = (double)((k * 7 + i * 13) % 201 - 100);
    ASSERT_EQ(scene.level, 0);
    ASSERT_EQ(RebuildBaseGrid(), 1);
}

TEST(Soak, SubdivideResetAndNewHeightsLeaveNothingBehind)
{
    StartModel();
    SeedRandom(1);

    // The first cycles bring the allocator to its working size.
    for (int k = 0; k < 20; ++k)
        Cycle(k);
    long rowsBefore = LiveGridRows();
    long residentBefore = ResidentKiB();
    ASSERT_GT(residentBefore, 0);

    for (int k = 20; k < SOAK_CYCLES; ++k) {
        Cycle(k);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(LiveGridRows(), rowsBefore) << "after cycle " << k;
    }

    EXPECT_EQ(rowsBefore, 3); // just the base grid
#if SOAK_CHECK_RESIDENT
    long growth = ResidentKiB() - residentBefore;
    EXPECT_LT(growth, 1024) << "resident size grew by " << growth << " KiB";
#endif
    EXPECT_EQ(scene.grid[1][1].y, scene.initialHeights[4]);
}
