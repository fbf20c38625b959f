// The sanitizer tree's leak check as the tests' environment sets it: a block
// held through dynamic TLS is no leak and the check does not crash on it
// (LeakSanitizer's tracer once did, at random, in processes that had drawn
// with Mesa); the same block dropped is reported.
#include "tests/support/helper_process.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

ProgramRun RunProbe(const char *mode)
{
    return RunProgram({KURENOPI_TLS_PROBE, KURENOPI_TLS_MODULE, mode}, 120, true);
}

struct LeakCase {
    const char *mode;
    bool reported;
};
void PrintTo(const LeakCase &c, std::ostream *os) { *os << c.mode; }

class LeakCheck : public ::testing::TestWithParam<LeakCase> {};

TEST_P(LeakCheck, SeesThroughDynamicTlsWithoutCrashing)
{
    const LeakCase &c = GetParam();
    ProgramRun run = RunProbe(c.mode);
    ASSERT_GE(run.status, 0) << "ended by a signal or hung:\n" << run.output;
    ASSERT_NE(run.status, 3) << "the test could not set the trap:\n" << run.output;
    ASSERT_NE(run.output.find("block placed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer has encountered a fatal error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Tracer caught signal"), std::string::npos) << run.output;
    if (c.reported) {
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("detected memory leaks"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("4000 byte(s)"), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(DynamicTls, LeakCheck,
                         ::testing::Values(LeakCase{"held", false}, LeakCase{"dropped", true}),
                         [](const ::testing::TestParamInfo<LeakCase> &info) { return std::string(info.param.mode); });

} // namespace
