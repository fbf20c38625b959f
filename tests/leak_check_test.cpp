// The sanitizer tree's leak check as the tests' environment sets it: a block
// held through dynamic TLS is no leak and the check does not crash on it
// (LeakSanitizer's tracer once did, at random, in processes that had drawn
// with Mesa); the same block dropped is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

struct ProbeRun {
    int status = -1;
    std::string output;
};

ProbeRun RunProbe(const char *mode)
{
    std::string command = std::string("'") + KURENOPI_TLS_PROBE + "' '" + KURENOPI_TLS_MODULE + "' " + mode + " 2>&1";
    ProbeRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    run.status = pclose(pipe);
    return run;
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
    ProbeRun run = RunProbe(c.mode);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_NE(WEXITSTATUS(run.status), 3) << "the test could not set the trap:\n" << run.output;
    ASSERT_NE(run.output.find("block placed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer has encountered a fatal error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Tracer caught signal"), std::string::npos) << run.output;
    if (c.reported) {
        EXPECT_NE(WEXITSTATUS(run.status), 0) << run.output;
        EXPECT_NE(run.output.find("detected memory leaks"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("4000 byte(s)"), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
        EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(DynamicTls, LeakCheck,
                         ::testing::Values(LeakCase{"held", false}, LeakCase{"dropped", true}),
                         [](const ::testing::TestParamInfo<LeakCase> &info) { return std::string(info.param.mode); });

} // namespace
