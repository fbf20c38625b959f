// The programs a test runs beside the one under test (its X server, a
// window manager): started silent and bound to end with the test.
#ifndef TESTS_HELPER_PROCESS_H
#define TESTS_HELPER_PROCESS_H

#include <string>
#include <sys/types.h>
#include <vector>

// Starts `argv[0]` from PATH with stdin, stdout and stderr on /dev/null
// (other descriptors not marked close-on-exec stay open in it); it ends when
// this process does, however that ends, so that nothing is left holding
// ctest's pipes. With `output`, its stdout and stderr go to that file
// instead (openbox says why it gives up on stdout). The pid, or -1.
pid_t StartHelper(const std::vector<std::string> &argv, const char *output = nullptr);
// Asks it to end and reaps it; one that does not go within two seconds is
// killed. Sets `pid` to -1; nothing to do when it is not above 0.
void StopHelper(pid_t &pid);

#endif
