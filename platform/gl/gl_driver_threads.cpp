// How many threads the GL driver may start. llvmpipe starts a rasteriser
// and a compute thread for each processor, each pair with stacks and malloc
// arenas that take far more address space than the rest of the program.
// Under an address-space limit that does not hold them all, the driver
// fails part-way instead of refusing: LLVM throws, Mesa crashes on a thread
// or buffer it could not make, fontconfig finds no fonts. So the count is
// kept, before the driver loads, to what fits in the limit once the
// program's own room is set aside (the user's own LP_NUM_THREADS stands);
// where even the driver alone does not fit, it is not loaded, and the
// program goes on without a rendering context.
#include "platform/gl/gl.h"

#include "platform/layer_state.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const double megabyte = 1024.0 * 1024.0;
// The program's own room, at its peak (a maximised window's buffers at the
// finest grid, LLVM compiling a new shader), and each rasteriser and
// compute pair's, with room to spare; and the least in which the program
// runs with no driver thread at all (below it the driver, LLVM or
// fontconfig fails). The e2e tests run the program under such limits.
const double programSpace = 512 * megabyte;
const double threadSpace = 160 * megabyte;
const double leastSpace = 384 * megabyte;

// The driver threads that fit in `addressSpace` bytes (0 or less: no
// limit) on a machine of `processors`: -1 where the driver's own count
// fits, -2 where the driver does not fit at all.
int DriverThreadsFor(double addressSpace, long processors)
{
    if (addressSpace <= 0)
        return -1; // no limit
    if (addressSpace < leastSpace)
        return -2;
    double room = addressSpace - programSpace;
    long threads = room > 0 ? (long)(room / threadSpace) : 0;
    return threads >= processors ? -1 : (int)threads;
}

} // namespace

int FitGlDriverToAddressSpace()
{
    int &fits = Layer().gl.driverFits; // asked once: the driver reads its thread count as it loads
    if (fits >= 0)
        return fits;
    fits = 1;
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return fits;
    int threads = DriverThreadsFor((double)limit.rlim_cur, sysconf(_SC_NPROCESSORS_ONLN));
    if (threads == -2)
        return fits = 0;
    if (threads < 0 || std::getenv("LP_NUM_THREADS"))
        return fits;
    char count[16];
    std::snprintf(count, sizeof count, "%d", threads);
    setenv("LP_NUM_THREADS", count, 0);
    return fits;
}
