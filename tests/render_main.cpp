// Test entry: start a private Xvfb and run the tests again in a fresh
// process image that has DISPLAY set from the start, so that no other test
// on a shared display can get in the way of this one's GL window.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

static const char *const xvfbVariable = "RENDER_TESTS_XVFB_PID";
static pid_t xvfb = -1;

static void StopPrivateXvfb()
{
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
}

// Xvfb picks a free display itself and writes its number to the pipe.
static int StartPrivateXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    char fd[16];
    std::snprintf(fd, sizeof fd, "%d", fds[1]);
    char *argv[] = {(char *)"Xvfb", (char *)"-displayfd", fd, (char *)"-screen", (char *)"0",
                    (char *)"1280x1024x24", (char *)"-nolisten", (char *)"tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return 0;
    }
    char number[16] = {0};
    size_t used = 0;
    char ch;
    while (used + 1 < sizeof number && read(fds[0], &ch, 1) == 1 && ch != '\n')
        number[used++] = ch;
    close(fds[0]);
    if (used == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 0;
    }
    char display[24], pidText[24];
    std::snprintf(display, sizeof display, ":%s", number);
    std::snprintf(pidText, sizeof pidText, "%d", (int)pid);
    setenv("DISPLAY", display, 1);
    setenv(xvfbVariable, pidText, 1);
    return 1;
}

int main(int argc, char **argv)
{
    bool listing = argc > 1 && std::strcmp(argv[1], "--gtest_list_tests") == 0;
    if (!std::getenv(xvfbVariable) && !listing && StartPrivateXvfb()) {
        execv("/proc/self/exe", argv);
        std::perror("re-running the tests");
        return 1;
    }
    if (const char *pid = std::getenv(xvfbVariable)) {
        xvfb = (pid_t)std::atoi(pid);
        unsetenv(xvfbVariable);
        if (xvfb > 0)
            std::atexit(StopPrivateXvfb);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
