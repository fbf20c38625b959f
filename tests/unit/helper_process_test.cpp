// The one starter of the tests' child processes: what it starts ends with
// the process that started it, and its streams go where they are asked to.
#include "tests/support/helper_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool Alive(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// Until `pid` is gone (reaped by init once orphaned) or `seconds` pass.
bool GoneWithin(pid_t pid, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // A zombie still answers kill(): look at its state too.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!Alive(pid) || !std::getline(stat, line))
            return true;
        size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string Contents(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each way of starting, from a go-between process that then dies by
// SIGKILL (no clean-up of its own runs): the grandchild must go too.
struct Starter {
    const char *name;
    pid_t (*start)();
};

void PrintTo(const Starter &starter, std::ostream *out) { *out << starter.name; }

pid_t ViaStartHelper() { return StartHelper({"sleep", "60"}); }
pid_t ViaStartProgram()
{
    ChildStreams own;
    own.quiet = false;
    return StartProgram({"/bin/sleep", "60"}, own);
}
pid_t ViaStartChild()
{
    return StartChild([] {
        for (;;)
            pause();
    });
}

class EndsWithItsStarter : public ::testing::TestWithParam<Starter> {};

TEST_P(EndsWithItsStarter, WhenTheStarterIsKilled)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t between = fork();
    ASSERT_GE(between, 0);
    if (between == 0) {
        close(fds[0]);
        pid_t child = GetParam().start();
        if (write(fds[1], &child, sizeof child) != (ssize_t)sizeof child)
            _exit(1);
        for (;;)
            pause();
    }
    close(fds[1]);
    pid_t child = -1;
    ASSERT_EQ(read(fds[0], &child, sizeof child), (ssize_t)sizeof child);
    close(fds[0]);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Alive(child)) << "it never ran";
    kill(between, SIGKILL);
    waitpid(between, nullptr, 0);
    bool gone = GoneWithin(child, 10);
    if (!gone)
        kill(child, SIGKILL);
    EXPECT_TRUE(gone) << "outlived the process that started it";
}

INSTANTIATE_TEST_SUITE_P(Starters, EndsWithItsStarter,
                         ::testing::Values(Starter{"helper", ViaStartHelper}, Starter{"program", ViaStartProgram},
                                           Starter{"child", ViaStartChild}),
                         [](const ::testing::TestParamInfo<Starter> &info) { return std::string(info.param.name); });

TEST(StartedStreams, OutputAndErrorsGoToTheirFiles)
{
    char both[] = "/tmp/kurenopi-output-XXXXXX";
    char errors[] = "/tmp/kurenopi-errors-XXXXXX";
    close(mkstemp(both));
    int e = mkstemp(errors);
    ASSERT_EQ(write(e, "old text", 8), 8);
    close(e);

    pid_t helper = StartHelper({"sh", "-c", "echo out; echo err >&2"}, both);
    ASSERT_GT(helper, 0);
    ASSERT_EQ(waitpid(helper, nullptr, 0), helper);
    EXPECT_EQ(Contents(both), "out\nerr\n");

    // stderr alone into the file, emptied first; stdout stays this process's.
    ChildStreams streams;
    streams.quiet = false;
    streams.errors = errors;
    pid_t program = StartProgram({"sh", "-c", "echo err >&2"}, streams);
    ASSERT_GT(program, 0);
    ASSERT_EQ(waitpid(program, nullptr, 0), program);
    EXPECT_EQ(Contents(errors), "err\n");
    std::remove(both);
    std::remove(errors);
}

TEST(StartedStreams, AMissingProgramExitsWith127)
{
    pid_t pid = StartHelper({"kurenopi-no-such-program"});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 127);
}

// The captured form: words reach the program as they are, what it prints
// comes back, and one that hangs is cut off at its time.
TEST(RunProgram, CapturesWhatItPrintsWithNoShellBetween)
{
    const struct {
        std::vector<std::string> argv;
        bool withErrors;
        int status;
        const char *output;
    } runs[] = {
        {{"printf", "%s|", "it's", "a b", "$HOME", "*"}, false, 0, "it's|a b|$HOME|*|"},
        {{"sh", "-c", "echo out; echo err >&2; exit 3"}, false, 3, "out\n"},
        {{"sh", "-c", "echo out; echo err >&2"}, true, 0, "out\nerr\n"},
        {{"kurenopi-no-such-program"}, false, 127, ""},
        // More than a pipe holds: it is read while it runs.
        {{"head", "-c", "200000", "/dev/zero"}, false, 0, nullptr},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.argv[0] + " " + (r.argv.size() > 1 ? r.argv[1] : ""));
        ProgramRun run = RunProgram(r.argv, 10, r.withErrors);
        EXPECT_EQ(run.status, r.status);
        if (r.output)
            EXPECT_EQ(run.output, r.output);
        else
            EXPECT_EQ(run.output.size(), 200000u);
    }
}

TEST(RunProgram, OneThatHangsIsKilledAtItsTime)
{
    auto start = std::chrono::steady_clock::now();
    ProgramRun run = RunProgram({"sh", "-c", "echo started; exec sleep 60"}, 0.5);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.output, "started\n");
    EXPECT_LT(took, 20) << "waited for it to end by itself";
}

} // namespace
