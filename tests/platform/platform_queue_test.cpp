// The message queue and the timers: order of posted and sent messages, the
// quit message, handles of destroyed windows, and timer ticks that merge
// while the program is busy.
#include "platform/testing/testing.h"
#include "platform/winapi.h"
#include "tests/platform/platform_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Tests the message calls against one hidden window, opened afresh for each test, whose procedure
// records what reaches it in `seen`. A test posts, sends or sets a timer, takes messages out
// through GetMessage, PeekMessage, Next or PumpUntil, and then checks both the message taken and
// the recorded list. Where a test needs its own answer from the procedure it sets `onMessage`,
// which claims a message by setting `*handled`.
class Queue : public WindowTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in a called function returns from that function only; the wrapper
        // makes this SetUp stop too, so no window is opened on a base that failed to set up.
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        window = OpenWindow(PlainClass(), 0, 0, 0); // hidden: no input can interfere
        ASSERT_NE(window, nullptr);
        // Drops whatever opening the window recorded, since tests compare the whole list and need
        // it to start empty.
        seen.clear();
    }
    void TearDown() override
    {
        // The failure hook outlasts the fixture object, so it is switched off here even when a
        // test stops early; otherwise SetTimer would go on failing in later tests.
        SetTimerFailure(0);
        WindowTest::TearDown();
    }
    // Takes the next message, or fails the test if none comes within a while.
    MSG Next()
    {
        MSG msg = {};
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (std::chrono::steady_clock::now() > end) {
                // This failure is not fatal: the loop ends and the caller gets a zeroed message,
                // number 0 with a null window.
                ADD_FAILURE() << "no message";
                break;
            }
            // PeekMessage returns at once when nothing is queued, so events are pumped between
            // tries.
            PumpEvents(0.005);
        }
        return msg;
    }
    std::vector<UINT> SeenMessages()
    {
        std::vector<UINT> out;
        for (const Seen &s : seen)
            out.push_back(s.message);
        return out;
    }
};

TEST_F(Queue, PostedMessagesKeepTheirOrderAndSentOnesRunAtOnce)
{
    ASSERT_TRUE(PostMessage(window, WM_USER + 1, 11, 111));
    ASSERT_TRUE(PostMessage(window, WM_USER + 2, 22, 222));
    ASSERT_TRUE(PostMessage(nullptr, WM_USER + 3, 33, 333)); // a thread message
    EXPECT_TRUE(seen.empty()) << "posting must not call the procedure";

    // Claims WM_USER + 9 alone, so the answer 21 * 2 = 42 shows that SendMessage hands back the
    // procedure's own result.
    onMessage = [](HWND, UINT m, WPARAM w, LPARAM, bool *handled) -> LRESULT {
        *handled = m == WM_USER + 9;
        return (LRESULT)w * 2;
    };
    EXPECT_EQ(SendMessage(window, WM_USER + 9, 21, 0), 42);
    ASSERT_EQ(SeenMessages(), std::vector<UINT>{WM_USER + 9}) << "a sent message runs before posted ones";

    struct {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } expected[] = {{window, WM_USER + 1, 11, 111}, {window, WM_USER + 2, 22, 222}, {nullptr, WM_USER + 3, 33, 333}};
    for (const auto &e : expected) {
        MSG msg;
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.hwnd, e.hwnd);
        EXPECT_EQ(msg.message, e.message);
        EXPECT_EQ(msg.wParam, e.wParam);
        EXPECT_EQ(msg.lParam, e.lParam);
        // The third message has a null window, so dispatching it reaches no procedure; that is why
        // the final list holds three entries and not four.
        DispatchMessage(&msg);
    }
    EXPECT_EQ(SeenMessages(), (std::vector<UINT>{WM_USER + 9, WM_USER + 1, WM_USER + 2}))
        << "the thread message has no window to go to";
}

TEST_F(Queue, QuitComesAfterWhatWasPostedAndEndsGetMessage)
{
    PostMessage(window, WM_USER, 0, 0);
    // Posted between two messages, yet expected after both: the quit message waits until the
    // posted ones are taken. GetMessage then returns 0 but still fills in `msg`, with the exit
    // code 7 in wParam.
    PostQuitMessage(7);
    PostMessage(window, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_USER);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_USER + 1);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit message comes once";
}

TEST_F(Queue, PeekCanLeaveMessagesAndFilterThem)
{
    PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(window, WM_USER + 5, 0, 0);
    MSG msg;
    // PM_NOREMOVE leaves WM_USER + 1 at the head of the queue, where the later peek by window
    // finds it again.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_USER + 1);
    // The range 4 to 6 matches only WM_USER + 5, which is taken out past the older WM_USER + 1
    // without disturbing it.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 4, WM_USER + 6, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_USER + 5) << "filter skips what does not match";
    ASSERT_TRUE(PeekMessage(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_USER + 1);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(Queue, DestroyedWindowsTakeNoMessagesAndTheirHandlesStayDead)
{
    PostMessage(window, WM_USER, 0, 0);
    HWND old = window;
    ASSERT_TRUE(DestroyWindow(old));
    EXPECT_FALSE(IsWindow(old));
    EXPECT_FALSE(DestroyWindow(old));
    EXPECT_FALSE(PostMessage(old, WM_USER, 0, 0));
    // Forgets what the destruction itself recorded, so the later check for an empty list speaks
    // only of the message sent to the dead handle.
    seen.clear();
    EXPECT_EQ(SendMessage(old, WM_USER, 0, 0), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "its queued messages went with it";
    EXPECT_TRUE(seen.empty());

    window = OpenWindow(PlainClass(), 0, 0, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window, old) << "a new window must not reuse a dead handle";
    EXPECT_FALSE(IsWindow(old));
}

TEST_F(Queue, DestroyWindowSendsDestroyToTheProcedure)
{
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(CountSeen(WM_DESTROY, window), 1);
    // An answer of 0 could also come from a procedure that ran, so the count of WM_CLOSE is what
    // proves that none was called.
    EXPECT_EQ(SendMessage(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(CountSeen(WM_CLOSE), 0);
}

TEST_F(Queue, CloseGoesThroughTheDefaultProcedureToDestroy)
{
    ASSERT_EQ(SendMessage(window, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_EQ(SeenMessages().size() >= 2, true);
    int close = FindSeen(WM_CLOSE), destroy = FindSeen(WM_DESTROY);
    // Needed beside the order check: if WM_CLOSE were missing and its index negative, any found
    // WM_DESTROY would still compare as later.
    EXPECT_GE(close, 0);
    EXPECT_GT(destroy, close);
}

// A procedure put in front of the window's sees each message first, sent or
// dispatched, and passes it on; the window's own answers through it.
TEST_F(Queue, SubclassingProcedureSeesEveryMessageFirst)
{
    // Static because the replacement procedure must convert to a plain function pointer and so can
    // capture nothing.
    static std::vector<UINT> first;
    static WNDPROC own;
    first.clear();
    own = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            first.push_back(m);
            // The added 1 marks answers that came through this procedure: 40 becomes 41 for the
            // sent message, 0 becomes 1 for the dispatched one.
            return CallWindowProc(own, w, m, wp, lp) + 1;
        })));
    ASSERT_EQ(own, &RecordingProc) << "the class's procedure is the one replaced";
    onMessage = [](HWND, UINT, WPARAM w, LPARAM, bool *handled) -> LRESULT {
        *handled = true;
        return (LRESULT)w;
    };
    EXPECT_EQ(SendMessage(window, WM_USER + 1, 40, 0), 41);
    ASSERT_TRUE(PostMessage(window, WM_USER + 2, 0, 0));
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(DispatchMessage(&msg), 1);
    EXPECT_EQ(first, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(SeenMessages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2})) << "each passed on once";
    EXPECT_EQ(SetWindowLongPtr(window, GWLP_WNDPROC + 1, 1), 0) << "no other index is kept";
    EXPECT_EQ(SetWindowLongPtr(nullptr, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own)), 0);
}

// --- timers ---

TEST_F(Queue, TimerIdentifiersAndMessages)
{
    struct {
        HWND window;
        UINT_PTR id;
        bool withProc;
    } cases[] = {{window, 0, false}, {window, 7, false}, {nullptr, 0, true}, {nullptr, 99, true}};
    static int procCalls;
    static UINT_PTR procId;
    TIMERPROC proc = [](HWND, UINT message, UINT_PTR id, DWORD) {
        if (message == WM_TIMER) {
            procCalls++;
            procId = id;
        }
    };
    for (const auto &c : cases) {
        procCalls = 0;
        // Ticks of the previous case must go, or FindSeen would return an old WM_TIMER with the
        // wrong identifier.
        seen.clear();
        UINT_PTR got = SetTimer(c.window, c.id, 10, c.withProc ? proc : nullptr);
        ASSERT_NE(got, 0u) << c.id;
        if (c.window && c.id) {
            EXPECT_EQ(got, c.id) << "a window timer keeps its identifier";
        }
        if (c.withProc) {
            ASSERT_TRUE(PumpUntil([] { return procCalls > 0; })) << "no call of the timer procedure";
            EXPECT_EQ(procId, got) << "the procedure hears the identifier SetTimer gave";
        } else {
            ASSERT_TRUE(PumpUntil([&] { return CountSeen(WM_TIMER, c.window) > 0; })) << "no WM_TIMER";
            // Compared with the requested identifier, not the returned one: for the window timer
            // asked for with 0, SetTimer returns a nonzero value while WM_TIMER still carries 0.
            EXPECT_EQ(seen[FindSeen(WM_TIMER)].wParam, c.id) << "WM_TIMER carries the timer's identifier";
        }
        EXPECT_TRUE(KillTimer(c.window, got));
        EXPECT_FALSE(KillTimer(c.window, got)) << "killed once only";
    }
}

TEST_F(Queue, SetTimerFailsWhileTheHookSaysSo)
{
    SetTimerFailure(1);
    EXPECT_EQ(SetTimer(window, 0, 10, nullptr), 0u);
    SetTimerFailure(0);
    UINT_PTR id = SetTimer(window, 0, 10, nullptr);
    EXPECT_NE(id, 0u);
    KillTimer(window, id);
    // The hook is off again by now, so this 0 is due to the window handle alone.
    EXPECT_EQ(SetTimer((HWND)(uintptr_t)0x7777770, 1, 10, nullptr), 0u) << "no timer for a bogus window";
}

TEST_F(Queue, KilledTimerStopsWhileAnotherKeepsTicking)
{
    ASSERT_NE(SetTimer(window, 1, 10, nullptr), 0u);
    ASSERT_NE(SetTimer(window, 2, 10, nullptr), 0u);
    auto ticksOf = [&](WPARAM id) {
        int n = 0;
        for (const Seen &s : seen)
            n += s.message == WM_TIMER && s.wParam == id;
        return n;
    };
    // Both timers must have ticked first, or silence from timer 1 later would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return ticksOf(1) > 0 && ticksOf(2) > 0; }));
    ASSERT_TRUE(KillTimer(window, 1));
    seen.clear();
    // Timer 2 has the same 10 ms period, so five of its ticks give timer 1 ample time to show
    // itself. A tick of timer 1 left queued by KillTimer would count as well.
    ASSERT_TRUE(PumpUntil([&] { return ticksOf(2) >= 5; }));
    EXPECT_EQ(ticksOf(1), 0) << "a killed timer ticked on";
}

TEST_F(Queue, DestroyingTheWindowStopsItsTimers)
{
    ASSERT_NE(SetTimer(window, 3, 10, nullptr), 0u);
    // A timer without a window outlives the destruction and measures the time in which the dead
    // window's timer could still tick.
    UINT_PTR yardstick = SetTimer(nullptr, 0, 10, nullptr);
    ASSERT_NE(yardstick, 0u);
    DestroyWindow(window);
    int yardTicks = 0, windowTicks = 0;
    MSG msg;
    ASSERT_TRUE(PumpUntil([&] {
        while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            if (msg.hwnd)
                windowTicks++;
            else
                yardTicks++;
        }
        return yardTicks >= 5;
    }));
    EXPECT_EQ(windowTicks, 0);
    KillTimer(nullptr, yardstick);
}

// A frame that takes many timer periods must not leave a backlog of ticks,
// and whatever was queued meanwhile comes before the next tick.
TEST_F(Queue, TicksMergeWhileTheHandlerIsSlowAndNeverHoldUpOtherMessages)
{
    const UINT period = 20;
    int slowFrames = 0;
    unsigned long ticksDuringFrame = 0;
    onMessage = [&](HWND w, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
        // Only the first three ticks are slow; each sleeps 6 * 20 = 120 ms, about six periods.
        if (m != WM_TIMER || slowFrames >= 3)
            return 0;
        *handled = true;
        slowFrames++;
        unsigned long before = TimerTicks();
        // Busy for several periods, letting the window system run meanwhile
        // as a real frame's GL calls would.
        for (int i = 0; i < 6; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(period));
            PumpEvents(0);
        }
        ticksDuringFrame += TimerTicks() - before;
        // Posted after the ticks have come due, so it is younger than they are. The numbers run
        // WM_USER + 1 to + 3, in step with `frame` in the loop below.
        PostMessage(w, WM_USER + slowFrames, 0, 0);
        return 0;
    };
    ASSERT_NE(SetTimer(window, 5, period, nullptr), 0u);
    MSG msg;
    for (int frame = 1; frame <= 3; frame++) {
        do
            msg = Next();
        while (msg.message != WM_TIMER);
        DispatchMessage(&msg); // the slow frame
        unsigned long ticksBefore = TimerTicks();
        msg = Next();
        EXPECT_EQ(msg.message, (UINT)WM_USER + frame) << "the posted message must beat the tick";
        int timers = 0;
        while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
            timers++;
        // One merged tick may be waiting, plus those fired since `ticksBefore`: with none fired
        // since, at most 1; with two, at most 3.
        EXPECT_LE(timers, 1 + (int)(TimerTicks() - ticksBefore)) << "ticks of the slow frame piled up";
    }
    // Guards the checks above, which would also pass if the timer never fired during a frame.
    // Three ticks in all is a low bound against some 18 periods slept.
    EXPECT_GE(ticksDuringFrame, 3u) << "the timer should have fired during the slow frames";
}

} // namespace
