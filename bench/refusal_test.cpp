// The benches refuse to print a figure they did not measure: pointed at a
// program that ends at once, or with the program killed under them, each
// fails and says why, and prints no table. Beside them, the render bench
// run briefly against the real program prints its table.
#include "tests/support/helper_process.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct BenchCase {
    const char *name;
    std::vector<std::string> argv;
    int status;                  // 0: measured; 1: refused
    std::vector<std::string> says; // in what it printed
    const char *table;           // the table's first words, which a refusal must not print
};

const BenchCase cases[] = {
    {"RenderProgramEndsAtOnce",
     {RENDER_BENCH, "--program=/bin/true", "--launches=0"},
     1,
     {"render_bench: the program /bin/true", "exited with status 0 before its window appeared; no figures"},
     "median ms per frame"},
    {"RenderProgramKilledAfterItsFirstSlice",
     {RENDER_BENCH, "--fault=kill-program", "--seconds=1", "--repeats=1", "--launches=0"},
     1,
     {"was killed by signal 9", "slice; no figures"},
     "median ms per frame"},
    {"IdleProgramEndsAtOnce",
     {SHELL_BENCH, "--program=/bin/true", "--benchmark_filter=^idle/"},
     1,
     {"shell_bench: /bin/true", "exited with status 0 before its window appeared; no figures"},
     "idle, each its own process"},
    {"StartUpProgramFails",
     {SHELL_BENCH, "--program=/bin/false", "--benchmark_filter=^start_up"},
     1,
     {"shell_bench: start-up: /bin/false", "exited with status 1 before its first frame; no figures"},
     "start-up to the first frame"},
    {"RenderProgramLives",
     {RENDER_BENCH, "--seconds=1", "--repeats=1", "--launches=0"},
     0,
     {"held by"},
     nullptr},
};

// Named by its case in gtest's messages.
void PrintTo(const BenchCase &c, std::ostream *os) { *os << c.name; }

class BenchRun : public ::testing::TestWithParam<BenchCase> {};

TEST_P(BenchRun, RefusesWithTheReasonOrMeasures)
{
    const BenchCase &run = GetParam();
    const ProgramRun result = RunProgram(run.argv, 240, true);
    EXPECT_EQ(result.status, run.status) << result.output;
    for (const std::string &text : run.says)
        EXPECT_NE(result.output.find(text), std::string::npos) << "no \"" << text << "\" in:\n" << result.output;
    if (run.table) {
        EXPECT_EQ(result.output.find(run.table), std::string::npos) << "a table after all:\n" << result.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Benches, BenchRun, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<BenchCase> &info) { return std::string(info.param.name); });

} // namespace
