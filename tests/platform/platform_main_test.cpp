// The program's entry without an X display: one line on stderr, exit 1,
// rather than FLTK's own abort.
#include "tests/support/helper_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

TEST(Main, WithoutDisplaySaysSoOnceAndExitsWithOne)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ChildStreams own;
    own.quiet = false;
    pid_t pid = StartChild(
        [&] {
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            unsetenv("DISPLAY");
            execl(KURENOPI_BINARY, KURENOPI_BINARY, (char *)nullptr);
        },
        own);
    ASSERT_GE(pid, 0);
    close(fds[1]);
    std::string err;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            err.append(buffer, (size_t)n);
    close(fds[0]);
    // stderr reaches end of file when the program ends (a hang is caught by
    // the test's time-out).
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "kurenopi: cannot open X display\n");
}
