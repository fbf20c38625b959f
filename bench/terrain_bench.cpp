// Model costs beside a floor that only copies a 129 x 129 grid row by row.
#include "terrain/grid.h"
#include "terrain/normals.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

// Seconds to copy a 129 x 129 grid row by row: the floor every model
// figure is divided by, measured once per run (median of many copies).
static double CopyFloorSeconds()
{
    // The lambda initialises a function-local static, so the copies are timed on the first call
    // and later calls return the stored figure.
    static double floor = [] {
        TerrainGrid a = AllocateGrid(129), b = AllocateGrid(129);
        for (int r = 0; r < 129; ++r)
            std::memset(a[r], 0, sizeof(GridVertex) * 129);
        std::vector<double> times;
        // An odd number of samples has a true middle: index 150 leaves 150 on either side. The
        // median also keeps a slow first copy, when b's pages may still be untouched, from
        // shifting the floor.
        for (int k = 0; k < 301; ++k) {
            auto t = std::chrono::steady_clock::now();
            for (int r = 0; r < 129; ++r)
                std::memcpy(b[r], a[r], sizeof(GridVertex) * 129);
            // Makes the copied bytes count as observed, so the compiler cannot drop the memcpy
            // calls.
            benchmark::ClobberMemory();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        }
        ReleaseGrid(a, 129);
        ReleaseGrid(b, 129);
        std::nth_element(times.begin(), times.begin() + 150, times.end());
        return times[150];
    }();
    return floor;
}

// Runs `body` for the benchmark's iterations and reports its ratio to the floor.
template <typename Body>
static void TimedAgainstFloor(benchmark::State &state, Body body)
{
    // Fetched before the loop, so the first call's 301 copies fall outside the timed iterations.
    double floor = CopyFloorSeconds();
    double total = 0.0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
    // Mean seconds per iteration over the median floor: 0.5 s across 1000 iterations with a floor
    // of 0.00005 s gives 10.
    if (state.iterations() > 0)
        state.counters["x_copy_floor"] = total / (double)state.iterations() / floor;
}

static void StartUp()
{
    StartModel();
    SeedRandom(2024);
}

static void BM_CopyGridFloor(benchmark::State &state)
{
    TerrainGrid a = AllocateGrid(129), b = AllocateGrid(129);
    for (int r = 0; r < 129; ++r)
        std::memset(a[r], 0, sizeof(GridVertex) * 129);
    TimedAgainstFloor(state, [&] {
        for (int r = 0; r < 129; ++r)
            std::memcpy(b[r], a[r], sizeof(GridVertex) * 129);
        benchmark::ClobberMemory();
    });
    ReleaseGrid(a, 129);
    ReleaseGrid(b, 129);
}
BENCHMARK(BM_CopyGridFloor);

// The last Space press: 65 x 65 -> 129 x 129 with normals.
static void BM_RefineGrid65To129(benchmark::State &state)
{
    StartUp();
    // Each level turns side n into 2n - 1, so five take 3 through 5, 9, 17 and 33 to 65, the input
    // every iteration refines again.
    SubdivideTerrain(5);
    TimedAgainstFloor(state, [] {
        TerrainGrid fine = RefineGrid(scene.grid, scene.vertexCount, 1, 0.3125, 2.0);
        benchmark::DoNotOptimize(fine);
        ReleaseGrid(fine, 129);
    });
    ReleaseSceneGrid();
}
BENCHMARK(BM_RefineGrid65To129)->Unit(benchmark::kMicrosecond);

static void BM_SixSubdivisionsFromReset(benchmark::State &state)
{
    StartUp();
    TimedAgainstFloor(state, [] {
        // The reset is part of the timed work; without it each iteration would subdivide the grid
        // left by the one before. The seed is not renewed, so the random sequence runs on between
        // iterations.
        ResetScene();
        for (int level = 0; level < 6; ++level)
            SubdivideTerrain(1);
        benchmark::DoNotOptimize(scene.grid);
    });
}
BENCHMARK(BM_SixSubdivisionsFromReset)->Unit(benchmark::kMicrosecond);

static void BM_ComputeNormals129(benchmark::State &state)
{
    StartUp();
    // Six levels give the side of 129 that is passed to ComputeNormals below; the two must change
    // together.
    SubdivideTerrain(6);
    TimedAgainstFloor(state, [] {
        ComputeNormals(scene.grid, 129);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_ComputeNormals129)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
