// Model costs beside the maths the model is defined by, on the same counts and
// the same inputs: per new midpoint a logarithm, a square root and a cosine
// (the random offset), per normal its arc tangents and two sine/cosine pairs.
// Each round times the work and its floor back to back, in alternating order,
// and the ratio is taken within the round. Copying a 129 x 129 grid row by row
// is shown beside them as what memory traffic alone costs.
//
//   terrain_bench [--rounds=N]   N rounds (300)
#include "bench/support/refusal.h"
#include "bench/support/run_figures.h"
#include "terrain/grid.h"
#include "terrain/normals.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The arguments of every maths call a piece of model work makes.
struct Maths {
    std::vector<double> u;            // one per midpoint offset
    std::vector<double> dy, dh;       // one pair per arc tangent
    std::vector<double> t1, t2;       // one pair of angles per normal
    long Midpoints() const { return (long)u.size(); }
};

// The offsets a level draws, from the random state it starts with.
void AddOffsets(Maths &m, unsigned state, long count)
{
    SeedRandom(state);
    for (long k = 0; k < count; ++k) {
        double u;
        do {
            u = NextRandom() * 3.051850947599719e-05;
        } while (u == 0.0);
        m.u.push_back(u);
    }
}

// The slopes each normal of this grid is made from, and its two angles.
void AddNormals(Maths &m, TerrainGrid g, int n)
{
    const double halfPi = M_PI / 2.0;
    auto slope = [&](const GridVertex &p, const GridVertex &q, bool alongX) {
        m.dy.push_back(p.y - q.y);
        m.dh.push_back(alongX ? p.x - q.x : p.z - q.z);
        return std::atan2(m.dy.back(), m.dh.back());
    };
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const GridVertex &p = g[r][c];
            double t1, t2;
            if (r == 0)
                t1 = slope(p, g[1][c], true) - halfPi;
            else if (r == n - 1)
                t1 = slope(p, g[r - 1][c], true) + halfPi;
            else
                t1 = 0.5 * (slope(p, g[r - 1][c], true) + slope(p, g[r + 1][c], true));
            if (c == 0)
                t2 = slope(p, g[r][1], false) - halfPi;
            else if (c == n - 1)
                t2 = slope(p, g[r][c - 1], false) + halfPi;
            else
                t2 = 0.5 * (slope(p, g[r][c - 1], false) + slope(p, g[r][c + 1], false));
            m.t1.push_back(t1);
            m.t2.push_back(t2);
        }
}

// The floor: those calls and nothing else.
double RunMaths(const Maths &m)
{
    double sum = 0;
    for (double u : m.u)
        sum += std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * u);
    for (size_t k = 0; k < m.dy.size(); ++k)
        sum += std::atan2(m.dy[k], m.dh[k]);
    for (size_t k = 0; k < m.t1.size(); ++k)
        sum += std::cos(m.t1[k]) + std::sin(m.t2[k]) * std::sin(m.t1[k]) + std::cos(m.t2[k]);
    return sum;
}

// --- the work, each with the maths it does ---

TerrainGrid grid65;
unsigned lastLevelState;
const double lastLevelSpread = 0.3125, smoothness = 2.0;

void LastLevel()
{
    SeedRandom(lastLevelState);
    TerrainGrid fine = RefineGrid(grid65, 65 * 65, 1, lastLevelSpread, smoothness);
    benchmark::DoNotOptimize(fine);
    ReleaseGrid(fine, 129);
}

void SixLevels()
{
    ResetScene();
    SeedRandom(2024);
    for (int level = 0; level < 6; ++level)
        SubdivideTerrain(1);
    benchmark::DoNotOptimize(scene.grid);
}

TerrainGrid grid129;
void NormalsAlone()
{
    ComputeNormals(grid129, 129);
    benchmark::ClobberMemory();
}

TerrainGrid copyFrom, copyTo;
void CopyGrid()
{
    for (int r = 0; r < 129; ++r)
        std::memcpy(copyTo[r], copyFrom[r], sizeof(GridVertex) * 129);
    benchmark::ClobberMemory();
}

struct Work {
    const char *name;
    void (*run)();
    Maths maths;
    std::vector<double> ms, floorMs, ratio;
};

void Prepare(Work works[3])
{
    StartModel();
    SeedRandom(2024);
    SubdivideTerrain(5);
    grid65 = scene.grid;
    scene.grid = nullptr;
    lastLevelState = RandomState();
    AddOffsets(works[0].maths, lastLevelState, 129 * 129 - 65 * 65);
    SeedRandom(lastLevelState);
    TerrainGrid g = RefineGrid(grid65, 65 * 65, 1, lastLevelSpread, smoothness);
    AddNormals(works[0].maths, g, 129);
    AddNormals(works[2].maths, g, 129);
    grid129 = g;

    // Six levels: each SubdivideTerrain(1) draws its offsets and then the
    // normals of the grid it made.
    StartModel();
    SeedRandom(2024);
    for (int n = 3; n < 129; n = 2 * n - 1) {
        const int m = 2 * n - 1;
        AddOffsets(works[1].maths, RandomState(), (long)m * m - (long)n * n);
        SubdivideTerrain(1);
        AddNormals(works[1].maths, scene.grid, m);
    }

    copyFrom = AllocateGrid(129);
    copyTo = AllocateGrid(129);
    for (int r = 0; r < 129; ++r)
        std::memset(copyFrom[r], 0, sizeof(GridVertex) * 129);
}

double TimeMs(void (*run)())
{
    const Clock::time_point start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double TimeMathsMs(const Maths &m)
{
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(RunMaths(m));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 300;
    for (int i = 1; i < argc; ++i)
        if (!std::strncmp(argv[i], "--rounds=", 9)) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
            break; // the first given, as every bench takes it
        }
    PrintLoadAverage("at start");
    Work works[3] = {{"last level, 65 to 129", LastLevel, {}, {}, {}, {}},
                     {"six levels from reset", SixLevels, {}, {}, {}, {}},
                     {"normals alone, 129", NormalsAlone, {}, {}, {}, {}}};
    Prepare(works);
    std::vector<double> copyMs;
    for (Work &w : works) { // warm up
        w.run();
        RunMaths(w.maths);
    }
    for (int round = 0; round < rounds; ++round) {
        for (Work &w : works) {
            double work, floor;
            if (round & 1) {
                floor = TimeMathsMs(w.maths);
                work = TimeMs(w.run);
            } else {
                work = TimeMs(w.run);
                floor = TimeMathsMs(w.maths);
            }
            w.ms.push_back(work);
            w.floorMs.push_back(floor);
            w.ratio.push_back(work / floor);
        }
        copyMs.push_back(TimeMs(CopyGrid));
    }
    // What was timed did the work: six levels reach the finest grid, and
    // every piece of work and its maths took a time the clock could see.
    if (GridSide(scene.vertexCount) != 129)
        Refuse("terrain_bench", "six levels from reset left a %d x %d grid, not 129 x 129",
               GridSide(scene.vertexCount), GridSide(scene.vertexCount));
    for (const Work &w : works)
        if (!(Median(w.ms) > 0 && Median(w.floorMs) > 0))
            Refuse("terrain_bench", "%s: no time measured (%.6f ms, its maths %.6f ms)", w.name, Median(w.ms),
                   Median(w.floorMs));

    std::printf("\n%d rounds; median ms per call, and the median per-round ratio of the work to its maths\n", rounds);
    std::printf("%-24s %8s %8s %6s  %9s %9s %9s\n", "work", "ms", "maths", "x", "midpoints", "atan2", "sin/cos");
    for (const Work &w : works)
        std::printf("%-24s %8.3f %8.3f %6.2f  %9ld %9zu %9zu\n", w.name, Median(w.ms), Median(w.floorMs),
                    Median(w.ratio), w.maths.Midpoints(), w.maths.dy.size(), 2 * w.maths.t1.size());
    const double copy = Median(copyMs);
    std::printf("%-24s %8.3f %8s %6s  (memory alone: %.1f %% of the last level)\n", "copy a 129 x 129 grid", copy, "",
                "", 100.0 * copy / Median(works[0].ms));
    std::printf("maths: the same log/sqrt/cos per midpoint, atan2 per slope and sin/cos pairs per normal,\n"
                "on the arguments the work itself uses\n");
    PrintLoadAverage("at end");

    ReleaseGrid(grid65, 65);
    ReleaseGrid(grid129, 129);
    ReleaseGrid(copyFrom, 129);
    ReleaseGrid(copyTo, 129);
    ReleaseSceneGrid();
    return 0;
}
