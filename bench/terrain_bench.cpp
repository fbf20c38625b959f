// Model costs beside a floor that only copies a 129 x 129 grid row by row.
#include "terrain/grid.h"
#include "terrain/normals.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

#include <benchmark/benchmark.h>

#include <cstring>

static void StartUp()
{
    ClearInitialHeights();
    ResetScene();
    SetDivisionDefaults();
    SetColourDefaults();
    SetMaterialDefaults();
    SeedRandom(2024);
}

static void BM_CopyGridFloor(benchmark::State &state)
{
    TerrainGrid a = AllocateGrid(129), b = AllocateGrid(129);
    for (int r = 0; r < 129; ++r)
        std::memset(a[r], 0, sizeof(GridVertex) * 129);
    for (auto _ : state) {
        for (int r = 0; r < 129; ++r)
            std::memcpy(b[r], a[r], sizeof(GridVertex) * 129);
        benchmark::ClobberMemory();
    }
    ReleaseGrid(a, 129);
    ReleaseGrid(b, 129);
}
BENCHMARK(BM_CopyGridFloor);

// The last Space press: 65 x 65 -> 129 x 129 with normals.
static void BM_RefineGrid65To129(benchmark::State &state)
{
    StartUp();
    SubdivideTerrain(5);
    for (auto _ : state) {
        TerrainGrid fine = RefineGrid(scene.grid, scene.vertexCount, 1, 0.3125, 2.0);
        benchmark::DoNotOptimize(fine);
        ReleaseGrid(fine, 129);
    }
    ReleaseGrid(scene.grid, 65);
    scene.grid = nullptr;
}
BENCHMARK(BM_RefineGrid65To129)->Unit(benchmark::kMicrosecond);

static void BM_SixSubdivisionsFromReset(benchmark::State &state)
{
    StartUp();
    for (auto _ : state) {
        ResetScene();
        SubdivideTerrain(1);
        SubdivideTerrain(1);
        SubdivideTerrain(1);
        SubdivideTerrain(1);
        SubdivideTerrain(1);
        SubdivideTerrain(1);
        benchmark::DoNotOptimize(scene.grid);
    }
}
BENCHMARK(BM_SixSubdivisionsFromReset)->Unit(benchmark::kMicrosecond);

static void BM_ComputeNormals129(benchmark::State &state)
{
    StartUp();
    SubdivideTerrain(6);
    for (auto _ : state) {
        ComputeNormals(scene.grid, 129);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComputeNormals129)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
