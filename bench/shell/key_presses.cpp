/*
 * Sends key events to the X server from a worker thread, so a press can go out while the caller is
 * busy. PressKeys hands over a job under the mutex; the worker sleeps until its moment, sends the
 * presses and holds the keys until ReleaseKeys. Two atomic flags tell the caller how far it has
 * come. The worker takes up the next job only after the release of the last.
 */
#include "bench/shell/key_presses.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Last: the X headers define short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;

Display *display;
std::thread worker;
std::mutex mutex;
std::condition_variable wake;
bool quit, pending, release;
std::vector<unsigned char> job;
Clock::time_point pressAt, pressTime, serverTime;
std::atomic<bool> pressed{false}, released{false};

void Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [] { return quit || pending; });
        if (quit)
            return;
        pending = false;
        // Copied under the lock, because the sleep and the sending run without it, so that
        // ReleaseKeys can take the mutex meanwhile.
        const std::vector<unsigned char> keys = job;
        const Clock::time_point at = pressAt;
        lock.unlock();
        std::this_thread::sleep_until(at);
        for (unsigned char k : keys)
            XTestFakeKeyEvent(display, k, True, CurrentTime);
        pressTime = Clock::now();
        XFlush(display);
        // The reply comes once the server has made the key events and
        // queued them for the program.
        XSync(display, False);
        serverTime = Clock::now();
        // Publishes pressTime and serverTime, which are plain variables: read them only after
        // KeysPressed() has returned true.
        pressed.store(true, std::memory_order_release);
        lock.lock();
        // A ReleaseKeys that came during the sleep has already set the flag, so the wait then ends
        // at once and the press is a tap.
        wake.wait(lock, [] { return quit || release; });
        if (quit)
            return;
        lock.unlock();
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            XTestFakeKeyEvent(display, *k, False, CurrentTime);
        XSync(display, False);
        released.store(true, std::memory_order_release);
        lock.lock();
    }
}

} // namespace

int OpenKeyPresses()
{
    display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor))
        return 0;
    worker = std::thread(Run);
    return 1;
}

void CloseKeyPresses()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    // The worker uses the display, so it has to end before the connection is closed.
    if (worker.joinable())
        worker.join();
    if (display)
        XCloseDisplay(display);
    display = nullptr;
}

_XDisplay *KeyDisplay() { return display; }

unsigned char KeyCodeOf(unsigned long keysym) { return XKeysymToKeycode(display, keysym); }

void PressKeys(const std::vector<unsigned char> &keys, Clock::time_point at)
{
    // Cleared before the job is handed over, or a true left from the last press would pass for
    // this one.
    pressed = false;
    released = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        job = keys;
        pressAt = at;
        // A release left from the last press would let these keys go at once.
        release = false;
        pending = true;
    }
    wake.notify_all();
}

void ReleaseKeys()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    wake.notify_all();
}

bool KeysPressed() { return pressed.load(std::memory_order_acquire); }
KeyTime PressTime() { return pressTime; }
KeyTime ServerTime() { return serverTime; }
bool KeysReleased() { return released.load(std::memory_order_acquire); }
