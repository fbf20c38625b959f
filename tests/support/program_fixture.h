// The built program on a test desktop of its own, as a user meets it:
// started (under a window manager where a fixture asks for one), typed at
// with xdotool, its drawing area read back.
#ifndef TESTS_PROGRAM_FIXTURE_H
#define TESTS_PROGRAM_FIXTURE_H

#include "tests/support/test_desktop.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

inline const char *const mainTitle = "くれのぴ ver.1.0";
inline const char *const aboutTitle = "ﾊﾞｰｼﾞｮﾝ情報";
inline const char *const heightsTitle = "高さの初期設定";
inline const char *const divisionTitle = "分割の設定";
inline const char *const colourTitle = "色の設定";
inline const char *const materialTitle = "材質の設定";
inline const char *const exitTitle = "Exit";

inline bool Sky(const Rgb &p) { return std::abs(p.r - 128) <= 2 && std::abs(p.g - 128) <= 2 && p.b >= 253; }
inline bool NotSky(const Rgb &p) { return !Sky(p); }
inline bool Green(const Rgb &p) { return p.r < 60 && p.g > 200 && p.b < 60; }
inline bool Bright(const Rgb &p) { return p.r > 200 && p.g > 200 && p.b < 220 && !Sky(p); }
inline bool White(const Rgb &p) { return p.r > 245 && p.g > 245 && p.b > 245; }
inline bool Terrain(const Rgb &p) { return !Sky(p) && p.g > 150 && p.b < 200; }

// The first row with the green grid in it: the far edge rises as the
// terrain grows or comes nearer.
inline int GreenTop(const Picture &p)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Green(p.At(x, y)))
                return y;
    return p.height;
}

// Two colours told apart: further than the renderers' rounding takes them.
inline bool Far(const Rgb &p, const Rgb &q)
{
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
}

inline bool Contains(const ScreenRect &r, int x, int y)
{
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

inline int Differing(const Picture &a, const Picture &b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += Far(a.pixels[i], b.pixels[i]);
    return n;
}

// What a file holds (the program's stderr, say); empty when there is none.
inline std::string ReadFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// As Differing, leaving out the pixels of pictures taken of `area` that lie
// within any of `holes` (a box over the window, say), all in root coordinates.
inline int DifferingOutside(const Picture &a, const Picture &b, const ScreenRect &area,
                            const std::vector<ScreenRect> &holes)
{
    if (a.width != b.width || a.height != b.height)
        return Differing(a, b);
    auto inHole = [&](int rx, int ry) {
        for (const ScreenRect &h : holes)
            if (Contains(h, rx, ry))
                return true;
        return false;
    };
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!inHole(area.x + x, area.y + y))
                n += Far(a.At(x, y), b.At(x, y));
    return n;
}

// What each thread of a process is in: the kernel's wait channel and
// state of each (a sanitizer's tracer shows as a traced thread), and
// their stacks where gdb is at hand.
inline std::string Threads(pid_t pid)
{
    std::string id = std::to_string(pid), out;
    std::string command = "cd /proc/" + id + "/task && for t in *; do echo $t $(cat $t/comm) $(cat $t/wchan) " +
                          "$(grep State: $t/status); done; [ -x /usr/bin/gdb ] && timeout 60 gdb -batch -p " + id +
                          " -ex 'thread apply all bt' 2>&1";
    if (FILE *f = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, f))
            out += line;
        pclose(f);
    }
    return out;
}

// A new empty file in /tmp, named after `what`; "" when none could be made.
inline std::string TempFile(const std::string &what)
{
    std::string path = "/tmp/kurenopi-" + what + "-XXXXXX";
    int fd = mkstemp(&path[0]);
    if (fd < 0)
        return "";
    close(fd);
    return path;
}

// Notes, at a test's first failure, where it was and how the program
// stood then: by the time the test ends it may have been killed.
struct FirstFailure : ::testing::EmptyTestEventListener {
    std::function<std::string()> standing;
    bool seen = false;
    std::string file;
    int line = 0;
    std::string programThen;
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (seen || !result.failed())
            return;
        seen = true;
        file = result.file_name() ? result.file_name() : __FILE__;
        line = result.line_number();
        programThen = standing();
    }
};

// A parameterised fixture derives from this and ::testing::WithParamInterface.
// Every failure of a test on it is followed by whether the program was
// alive at the first failure (its exit status if not), what it wrote on
// stderr, and where its threads are if it still runs.
class Program : public ::testing::Test {
protected:
    TestDesktop desktop; // a new one for each test
    pid_t pid = -1;
    unsigned long window = 0;

    // The file the program's stderr goes to: made by Launch, or by
    // MakeErrors before a test starts the program itself.
    std::string errors;

    Program()
    {
        firstFailure.standing = [this] { return Standing(); };
        ::testing::UnitTest::GetInstance()->listeners().Append(&firstFailure);
    }
    ~Program() override { ::testing::UnitTest::GetInstance()->listeners().Release(&firstFailure); }

    // True where the program is to run under openbox.
    virtual bool UnderOpenbox() const { return false; }
    // The window manager the program runs under; empty for none.
    virtual std::string WindowManagerName() const { return UnderOpenbox() ? "openbox" : ""; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartDesktop());
        ASSERT_NO_FATAL_FAILURE(Launch());
    }
    void StartDesktop()
    {
        desktop.options.manager = WindowManagerName();
        ASSERT_TRUE(desktop.Start()) << desktop.failure;
    }
    // A new file for `errors`, removed when the test ends: for a test that
    // starts the program itself.
    void MakeErrors()
    {
        errors = TempFile("program");
        ownErrors = true;
        ASSERT_FALSE(errors.empty());
    }
    // Starts the program and waits for its first picture.
    void Launch()
    {
        if (errors.empty()) {
            ASSERT_NO_FATAL_FAILURE(MakeErrors());
        }
        pid = LaunchProgram(KURENOPI_BINARY, errors);
        ASSERT_GT(pid, 0);
        launched = pid;
        // Patient: a sanitizer build starts slowly on a loaded machine.
        window = WaitForWindow(mainTitle, 30);
        ASSERT_NE(window, 0u) << "main window did not appear";
        Focus(window);
        ASSERT_TRUE(WaitUntil(20, [&] { return Now().Count(Green) > 300; })) << "no green grid drawn";
    }
    void TearDown() override
    {
        if (HasFailure())
            ReportTheProgram();
        if (pid > 0)
            WaitForExit(pid, 0); // reaps it, or kills it
        desktop.Stop();
        if (ownErrors) {
            unlink(errors.c_str());
            errors.clear();
        }
    }
    // "program alive: yes", or "program alive: no (exit status 1)" and the like.
    std::string Standing() const
    {
        pid_t p = pid > 0 ? pid : launched;
        if (p <= 0)
            return "program alive: no (not started)";
        std::string state = ProcessState(p);
        return state == "running" ? "program alive: yes" : "program alive: no (" + state + ")";
    }
    void ReportTheProgram()
    {
        std::string now = Standing();
        std::string report = firstFailure.seen ? firstFailure.programThen : now;
        if (firstFailure.seen && now != report)
            report += " at the first failure, " + now.substr(std::string("program alive: ").size()) +
                      " at the test's end";
        std::string said = errors.empty() ? std::string() : ReadFile(errors);
        report += said.empty() ? "\nprogram stderr: nothing" : "\nprogram stderr:\n" + said;
        if (now == "program alive: yes")
            report += "\nprogram threads:\n" + Threads(pid > 0 ? pid : launched);
        ADD_FAILURE_AT(firstFailure.seen ? firstFailure.file.c_str() : __FILE__,
                       firstFailure.seen ? firstFailure.line : __LINE__)
            << report;
    }
    Picture Now() { return Grab(ClientRect(window)); }
    // Waits for the picture to settle into one that satisfies `what`.
    bool Shows(const std::function<bool(const Picture &)> &what, double seconds = 10)
    {
        return WaitUntil(seconds, [&] { return what(Now()); });
    }
    void Type(const std::string &keys)
    {
        Focus(window);
        ASSERT_TRUE(Key(keys)) << keys;
    }
    // The program answers keys and ends the ordinary way, by the exit box,
    // with nothing on stderr (written to `errors`).
    void EndsThroughTheExitBox(const std::string &errors)
    {
        Type("Escape");
        EndsByTheExitBox(errors, "no exit box: the program does not answer keys");
    }
    // The exit box, asked for already, comes (else `why`) and ends the program.
    void EndsByTheExitBox(const std::string &errors, const char *why)
    {
        unsigned long box = WaitForWindow(exitTitle, 10);
        ASSERT_NE(box, 0u) << why;
        Focus(box);
        Key("y");
        EXPECT_EQ(WaitForExit(pid, 30), 0);
        EXPECT_EQ(ReadFile(errors), "");
    }
    // The menu popup's window once exactly one is open; 0 if none opens.
    unsigned long OpenPopup()
    {
        unsigned long found = 0;
        WaitUntil(10, [&] {
            std::vector<Popup> popups = MenuPopups(ClientRect(window).y + 2);
            found = popups.size() == 1 ? popups[0].window : 0;
            return found != 0;
        });
        return found;
    }
    // The division dialog, opened from the keyboard by its menu; 0 if it did not open.
    unsigned long OpenDivisionDialog()
    {
        Type("alt+s");
        if (!OpenPopup())
            return 0;
        Key("s");
        return WaitForWindow(divisionTitle, 10);
    }
    // Answers the box with this title by key; false if it never appeared or stayed.
    bool Answer(const std::string &title, const std::string &key, double seconds = 10)
    {
        unsigned long box = WaitForWindow(title, seconds);
        if (!box)
            return false;
        Focus(box);
        Key(key);
        return WaitForNoWindow(title, 10);
    }

private:
    FirstFailure firstFailure;
    pid_t launched = -1; // the program Launch started, after the test has let go of `pid`
    bool ownErrors = false;
};

#endif
