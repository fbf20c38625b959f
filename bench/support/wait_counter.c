/* Loaded into a launched program (LD_PRELOAD) to count, on its main thread,
 * the waits of its event loop and the frames it shows, so that a bench can
 * set one against the other without privilege: FLTK waits in select(),
 * Xlib's round trips wait in poll(), a frame ends in glXSwapBuffers. The
 * counts go to the file BENCH_WAIT_COUNTS names (struct WaitCounts, in
 * bench/support/wait_counts.h), which the bench maps and reads as they run. */
#define _GNU_SOURCE
#include "bench/support/wait_counts.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <unistd.h>

static struct WaitCounts *counts;

/* Whether the calling thread is the main one, asked of the kernel once per
 * thread (two system calls on every wait and frame would be a cost of the
 * counter's own in what it counts): 0 not yet, 1 yes, -1 no. */
static __thread int mainThread;

/* A forked child's one thread is its main thread, whatever it was in the
 * parent. */
static void JudgeAfresh(void) { mainThread = 0; }

__attribute__((constructor)) static void OpenCounts(void)
{
    const char *path = getenv("BENCH_WAIT_COUNTS");
    if (!path)
        return;
    /* Not passed on: the program's own children are not counted. */
    unsetenv("LD_PRELOAD");
    const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (ftruncate(fd, sizeof *counts) == 0) {
        void *p = mmap(NULL, sizeof *counts, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) {
            counts = (struct WaitCounts *)p;
            pthread_atfork(NULL, NULL, JudgeAfresh);
        }
    }
    close(fd);
}

static int OnMainThread(void)
{
    if (!counts)
        return 0;
    if (!mainThread)
        mainThread = syscall(SYS_gettid) == getpid() ? 1 : -1;
    return mainThread > 0;
}

static void Add(unsigned long *counter) { __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED); }

int select(int n, fd_set *readable, fd_set *writable, fd_set *failed, struct timeval *timeout)
{
    static int (*real)(int, fd_set *, fd_set *, fd_set *, struct timeval *);
    if (!real)
        real = (int (*)(int, fd_set *, fd_set *, fd_set *, struct timeval *))dlsym(RTLD_NEXT, "select");
    const int blocking = !timeout || timeout->tv_sec || timeout->tv_usec;
    const int ready = real(n, readable, writable, failed, timeout);
    if (OnMainThread()) {
        Add(blocking ? &counts->selects : &counts->looks);
        if (blocking && ready > 0)
            Add(&counts->woken);
    }
    return ready;
}

int poll(struct pollfd *fds, nfds_t n, int timeout)
{
    static int (*real)(struct pollfd *, nfds_t, int);
    if (!real)
        real = (int (*)(struct pollfd *, nfds_t, int))dlsym(RTLD_NEXT, "poll");
    if (OnMainThread())
        Add(&counts->polls);
    return real(fds, n, timeout);
}

void glXSwapBuffers(void *display, unsigned long drawable)
{
    static void (*real)(void *, unsigned long);
    if (!real)
        real = (void (*)(void *, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (OnMainThread())
        Add(&counts->swaps);
    real(display, drawable);
}
