// What users do to a window: squeeze it to nothing, hide and show it, fill
// the screen with it, and hammer it with keys and drags. Afterwards it must
// still answer at once and draw the right picture.
#include "tests/support/program_fixture.h"

#include <algorithm>
#include <random>

namespace {

class WindowFaults : public Program {
protected:
    std::string Id() { return std::to_string(window); }
    // The exit box must come, and No must leave the program running.
    void ExpectStillAnswers()
    {
        // How soon is shell_bench's key latency; here only that it answers.
        Type("Escape");
        unsigned long box = WaitForWindow("Exit", 10);
        ASSERT_NE(box, 0u) << "no exit box";
        ASSERT_TRUE(Answer("Exit", "n"));
        EXPECT_TRUE(IsRunning(pid));
    }
    // After a reset the picture is the start-up one again.
    void ExpectStartPicture(const Picture &start)
    {
        Type("Return");
        EXPECT_TRUE(Shows([&](const Picture &p) {
            return p.width == start.width && p.height == start.height && Differing(p, start) < 50;
        })) << "picture after reset differs from the start";
    }
};

} // namespace

TEST_F(WindowFaults, ZeroHeightMinimiseMaximiseAndBack)
{
    Picture start = Now();
    ScreenRect frame = WindowRect(window);
    ScreenRect client = ClientRect(window);
    int menuHeight = client.y - frame.y;

    // Only the menu bar left: a drawing area of zero height. The program
    // takes the new size before the Escape typed after it.
    ASSERT_TRUE(Xdo("windowsize --sync " + Id() + " " + std::to_string(frame.width) + " " +
                    std::to_string(menuHeight)));
    ASSERT_NO_FATAL_FAILURE(ExpectStillAnswers());
    ASSERT_TRUE(Xdo("windowsize --sync " + Id() + " " + std::to_string(frame.width) + " " +
                    std::to_string(frame.height)));
    EXPECT_TRUE(Shows([&](const Picture &p) { return p.Count(Green) > 300 && p.Count(Sky) > p.width * p.height / 2; }));

    // Without a window manager an iconified window is simply unmapped.
    ASSERT_TRUE(Xdo("windowunmap --sync " + Id()));
    ASSERT_TRUE(PingAnswered(window)) << "the unmapped window's program does not answer";
    ASSERT_TRUE(Xdo("windowmap --sync " + Id()));
    EXPECT_TRUE(Shows([&](const Picture &p) { return p.Count(Green) > 300; }));

    // Maximised: the whole screen, and the terrain scales with it.
    ASSERT_TRUE(Xdo("windowmove --sync " + Id() + " 0 0"));
    ASSERT_TRUE(Xdo("windowsize --sync " + Id() + " 1280 1024"));
    EXPECT_TRUE(Shows([&](const Picture &p) { return p.width == 1280 && p.Count(Green) > 600; }));
    ASSERT_TRUE(Xdo("windowsize --sync " + Id() + " " + std::to_string(frame.width) + " " +
                    std::to_string(frame.height)));
    ASSERT_TRUE(Xdo("windowmove --sync " + Id() + " " + std::to_string(frame.x) + " " + std::to_string(frame.y)));

    ExpectStillAnswers();
    ExpectStartPicture(start);
}

TEST_F(WindowFaults, BurstOfKeysAndDrags)
{
    Picture start = Now();
    ScreenRect r = WindowRect(window);
    // Every key the program answers without Alt or Esc (those open menus and
    // the exit box), plus keys it ignores.
    const char *keys[] = {"space", "Return", "ctrl+p", "ctrl+l", "ctrl+n", "ctrl+f", "ctrl+z",
                          "ctrl+x", "a", "Tab", "shift+space", "ctrl+shift+p", "Left", "F1",
                          "BackSpace", "slash", "question", "ctrl+Return", "Delete", "9"};
    std::mt19937 random(20261220);
    std::string burst;
    for (int i = 0; i < 1000; ++i) {
        burst += keys[random() % (sizeof keys / sizeof *keys)];
        burst += ' ';
    }
    std::string drags;
    for (int i = 0; i < 100; ++i) {
        // Some drags end outside the window.
        int x0 = r.x + (int)(random() % r.width), y0 = r.y + 30 + (int)(random() % (r.height - 30));
        int x1 = (int)(random() % (r.width + 200)) - 100 + r.x, y1 = (int)(random() % (r.height + 200)) - 100 + r.y;
        drags += "mousemove " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1 mousemove " +
                 std::to_string(x1) + " " + std::to_string(y1) + " mouseup 1 ";
    }
    Focus(window);
    // The refusal box of a seventh Space takes the focus; Return in the burst
    // closes it, so keep typing at whichever window has the focus.
    ASSERT_TRUE(Key("--delay 1 " + burst));
    Xdo(drags);
    // Every key of the burst is taken before an Escape typed after it, and
    // the exit box that Escape opens says so; a refusal box the burst left
    // open takes the Escape as its answer instead, or drops it when it came
    // after the Escape was typed, so until the exit box comes each box is
    // answered and the main window asked again.
    unsigned long exitBox = 0;
    for (int asked = 0; asked < 10 && !exitBox; asked++) {
        if (unsigned long box = WaitForWindow("Error", 0)) {
            Focus(box);
            Key("Escape");
            ASSERT_TRUE(WaitUntil(10, [&] {
                std::vector<unsigned long> open = FindWindows("Error");
                return std::find(open.begin(), open.end(), box) == open.end();
            })) << "a refusal box does not answer Escape";
            continue;
        }
        Type("Escape");
        WaitUntil(30, [&] {
            exitBox = WaitForWindow("Exit", 0);
            return exitBox || !FindWindows("Error").empty();
        });
    }
    ASSERT_NE(exitBox, 0u) << "no exit box after the burst";
    EXPECT_TRUE(FindWindows("Error").empty());
    ASSERT_TRUE(Answer("Exit", "n"));
    // Turn every toggle off again by the reset and bring back the start picture.
    ExpectStillAnswers();
    ExpectStartPicture(start);
}
