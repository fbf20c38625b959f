// Window timers. A tick only marks the timer due; the queue makes the
// WM_TIMER when nothing else waits, so ticks that come while the program
// is busy merge into one and never hold up input.
//
// FLTK runs an expired timeout only at the start of its next wait, after
// the wait that slept until it. So that a timer message costs one wait,
// each timer knows when its next tick falls (on FLTK's clock, the time of
// day), the queue's wait lasts until then, and the queue takes the tick as
// come once that time has passed. FLTK's timeout stands a period behind
// the tick the queue waits for: it marks ticks only in waits that are not
// the queue's (a menu's, a busy frame's), and never cuts the queue's wait
// short. FLTK 1.3 moves every timeout it is given earlier by how late it ran
// the last one, so a timeout set for the tick itself would end the wait
// before the tick after any late one, and a second wait would follow.
#include "platform/messages/messages.h"

#include "platform/layer_state.h"
#include "platform/window/window.h"

#include <FL/Fl.H>

#include <sys/time.h>
#include <time.h>

#include <algorithm>
#include <list>

struct TimerState::Timer {
    HWND window;       // null for a thread timer
    UINT_PTR id;       // as given (window timers) or made up (thread timers)
    UINT_PTR returned; // what SetTimer returned
    UINT elapse;       // milliseconds between ticks
    TIMERPROC proc;    // called by DispatchMessage instead of the window procedure
    int due;           // ticked since its last WM_TIMER was taken
    double dueAt;      // when it became due: the oldest due timer goes first
    double next;       // when its next tick falls, in Now()'s seconds
};

namespace {

using Timer = TimerState::Timer;

// A minimised window shows nothing: its timers wait until it is shown
// again (WM_TIMER comes only when nothing else waits and never promised a
// rate), so a window that redraws on every tick costs next to nothing while
// iconified. The tick after the restore comes at once.
int HeldWhileMinimised(const Timer *t)
{
    const WindowRecord *r = t->window ? FindWindowRecord(t->window) : nullptr;
    return r && r->minimized;
}

// FLTK's timeouts run on the time of day.
double Now()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    return (double)tv.tv_sec + (double)tv.tv_usec / 1e6;
}

// The tick after the one at `t->next`. As FLTK does, the period counts from
// when a tick fell, and starts afresh from now once that is over 50 ms
// behind; a clock set back is not waited for.
void ScheduleNext(Timer *t, double now)
{
    const double period = t->elapse / 1000.0;
    t->next += period;
    if (t->next < now - 0.05)
        t->next = now;
    else if (t->next > now + period)
        t->next = now + period;
}

void Tick(void *data)
{
    Timer *t = static_cast<Timer *>(data);
    Layer().timers.ticks++;
    if (!t->due && !HeldWhileMinimised(t)) {
        t->due = 1;
        t->dueAt = t->next;
    }
    ScheduleNext(t, Now());
    Fl::repeat_timeout(t->elapse / 1000.0, Tick, data);
}

// The tick has fallen though FLTK has not run it: the wait that slept until
// it has returned (a select wakes up to a few microseconds early by its
// rounding).
int Fallen(const Timer *t, double now)
{
    return !t->due && now >= t->next - 50e-6 && !HeldWhileMinimised(t);
}

// FLTK's timeout, a period behind the next tick (see the top of the file).
void SetFltkTimeout(Timer *t, double now)
{
    Fl::remove_timeout(Tick, t);
    Fl::add_timeout(std::max(0.0, t->next - now) + t->elapse / 1000.0, Tick, t);
}

// The fallen tick is taken: FLTK's timeout moves on to the one after.
void TakeFallen(Timer *t, double now)
{
    Layer().timers.ticks++;
    ScheduleNext(t, now);
    SetFltkTimeout(t, now);
}

Timer *Find(HWND window, UINT_PTR id)
{
    for (Timer *t : Layer().timers.live)
        if (t->window == window && t->id == id)
            return t;
    // Window timers with id 0 answer to the value SetTimer gave back.
    for (Timer *t : Layer().timers.live)
        if (t->window && t->window == window && t->returned == id)
            return t;
    return nullptr;
}

UINT_PTR FreeThreadId()
{
    for (UINT_PTR id = 1;; id++) {
        int used = 0;
        for (Timer *t : Layer().timers.live)
            used |= !t->window && t->id == id;
        if (!used)
            return id;
    }
}

void Remove(Timer *t)
{
    Fl::remove_timeout(Tick, t);
    Layer().timers.live.remove(t);
    delete t;
}

} // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (Layer().faults.timer)
        return 0;
    if (window && !FindWindowRecord(window))
        return 0;
    // The system's bounds: no faster than 10 ms, no slower than ~24.8 days.
    if (elapse < 10)
        elapse = 10;
    if (elapse > 0x7FFFFFFF)
        elapse = 0x7FFFFFFF;
    Timer *t = (window || id) ? Find(window, id) : nullptr;
    if (t && !window && t->window)
        t = nullptr;
    if (!t) {
        t = new Timer();
        t->window = window;
        t->id = window ? id : FreeThreadId();
        t->returned = window ? (id ? id : 1) : t->id;
        Layer().timers.live.push_back(t);
    }
    t->elapse = elapse;
    t->proc = proc;
    t->due = 0;
    const double now = Now();
    t->next = now + elapse / 1000.0;
    SetFltkTimeout(t, now);
    return t->returned;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    Timer *t = Find(window, id);
    if (!t)
        return FALSE;
    Remove(t);
    return TRUE;
}

void KillWindowTimers(HWND window)
{
    for (auto it = Layer().timers.live.begin(); it != Layer().timers.live.end();) {
        Timer *t = *it++;
        if (t->window == window)
            Remove(t);
    }
}

int TakeDueTimer(HWND filter, UINT filterMin, UINT filterMax, MSG *msg, int remove)
{
    if (!(filterMin == 0 && filterMax == 0) && (WM_TIMER < filterMin || WM_TIMER > filterMax))
        return 0;
    const double now = Now();
    Timer *best = nullptr;
    double bestAt = 0;
    for (Timer *t : Layer().timers.live) {
        if ((filter && t->window != filter) || (!t->due && !Fallen(t, now)))
            continue;
        const double at = t->due ? t->dueAt : t->next;
        if (!best || at < bestAt) {
            best = t;
            bestAt = at;
        }
    }
    if (!best)
        return 0;
    *msg = MSG{};
    msg->hwnd = best->window;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = reinterpret_cast<LPARAM>(best->proc);
    if (remove && best->due)
        best->due = 0;
    else if (remove)
        TakeFallen(best, now);
    return 1;
}

double SecondsToNextTick()
{
    const double now = Now();
    double soonest = 1e20;
    for (const Timer *t : Layer().timers.live)
        if (!t->due && !HeldWhileMinimised(t))
            soonest = std::min(soonest, std::max(0.0, t->next - now));
    return soonest;
}

DWORD GetTickCount()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (DWORD)((unsigned long long)ts.tv_sec * 1000u + (unsigned long long)ts.tv_nsec / 1000000u);
}
