// What the message loop costs per message at rest: a timer message comes
// from one wait for events, and taking it allocates nothing. Allocations are
// counted by replacing the global operator new in this test program alone.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/platform/platform_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
bool counting;
unsigned long allocations;

void *Allocate(std::size_t size)
{
    if (counting)
        allocations++;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    if (counting)
        allocations++;
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &t) noexcept { return operator new(size, t); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }

namespace {

struct Cost {
    int messages = 0, timerMessages = 0;
    unsigned long waits = 0, allocations = 0;
};

// GetMessage and DispatchMessage, as the program's loop runs them, until
// `ticks` timer messages have been handled.
Cost RunLoop(int ticks)
{
    Cost c;
    MSG msg;
    const unsigned long waits = EventWaits();
    allocations = 0;
    counting = true;
    while (c.timerMessages < ticks && GetMessage(&msg, nullptr, 0, 0) > 0) {
        DispatchMessage(&msg);
        c.messages++;
        c.timerMessages += msg.message == WM_TIMER;
    }
    counting = false;
    c.waits = EventWaits() - waits;
    c.allocations = allocations;
    return c;
}

// A window at rest with its 10 ms drawing timer, hidden (no input can come)
// and shown beside another window (the queue looks at every window for
// paint requests before it makes up a timer message).
TEST(MessageWait, ATimerMessageTakesOneWaitAndAllocatesNothing)
{
    for (int shown : {0, 1}) {
        HWND window = OpenWindow(PlainClass(), 0, 0, shown ? SW_SHOW : 0);
        HWND other = OpenWindow(PlainClass(), 300, 0, shown ? SW_SHOW : 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
        // Mapped, painted and settled: no X event is left from the showing.
        PumpUntil([] { return false; }, 0.5);
        seen.clear();
        seen.reserve(4096); // the recording procedure's own list must not grow meanwhile
        const Cost c = RunLoop(50);
        EXPECT_EQ(c.timerMessages, 50);
        EXPECT_EQ(c.allocations, 0u) << "shown " << shown << ": allocations over " << c.messages << " messages";
        // Every message came from at most one wait; a few extra for stray
        // X events while shown.
        EXPECT_LE(c.waits, (unsigned long)c.messages + 5)
            << "shown " << shown << ": " << c.waits << " waits for " << c.messages << " messages";
        KillTimer(window, 1);
        DestroyWindow(other);
        DestroyWindow(window);
        PumpUntil([] { return false; }, 0.05);
    }
}

} // namespace
