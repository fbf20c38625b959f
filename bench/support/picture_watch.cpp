#include "bench/support/picture_watch.h"
#include "bench/support/cores.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <atomic>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <thread>

namespace {

Display *display;
Damage damage;
int damageEvent;
std::thread worker;
std::atomic<bool> quit;
std::mutex mutex;
std::vector<PictureTime> seen;

// Raw rectangles: one report per drawing request, none merged, none to
// acknowledge; `more` is set while further rectangles of the same request follow.
void Watch()
{
    const int fd = ConnectionNumber(display);
    while (!quit.load()) {
        if (!XPending(display)) {
            pollfd p = {fd, POLLIN, 0};
            poll(&p, 1, 20);
            continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        if (e.type != damageEvent + XDamageNotify)
            continue;
        const PictureTime now = std::chrono::steady_clock::now();
        if (((XDamageNotifyEvent *)&e)->more)
            continue;
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(now);
    }
}

// When this thread is held on some of the cores the bench was given (and
// the program it started with it), the watch runs on the rest of them, so
// that its wake-ups take nothing from the drawing it measures.
void WatchBesideHeldCores(std::thread &t)
{
    cpu_set_t held, others;
    if (sched_getaffinity(0, sizeof held, &held))
        return;
    CPU_ZERO(&others);
    for (int c : GivenCores())
        if (!CPU_ISSET(c, &held))
            CPU_SET(c, &others);
    if (CPU_COUNT(&others))
        pthread_setaffinity_np(t.native_handle(), sizeof others, &others);
}

} // namespace

int StartPictureWatch(unsigned long window)
{
    display = XOpenDisplay(nullptr);
    int error;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &error))
        return 0;
    damage = XDamageCreate(display, (Window)window, XDamageReportRawRectangles);
    XSync(display, False);
    quit = false;
    TakePictures();
    worker = std::thread(Watch);
    WatchBesideHeldCores(worker);
    return 1;
}

void StopPictureWatch()
{
    quit = true;
    if (worker.joinable())
        worker.join();
    if (display) {
        XDamageDestroy(display, damage);
        XCloseDisplay(display);
    }
    display = nullptr;
}

std::vector<PictureTime> TakePictures()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<PictureTime> out;
    out.swap(seen);
    return out;
}
