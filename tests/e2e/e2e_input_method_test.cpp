// The program under a user's locale and input method: fcitx5 on the test's
// own X server and session bus, the program started with LANG and
// XMODIFIERS as a desktop session sets them. The settings dialog's field
// gets an input context from the daemon, and digits typed with the input
// method off reach the field as digits. Under German and Japanese locales
// the fields still show and read numbers with a point, and an input method
// named but not running leaves the keyboard working, unremarked.
#include "tests/support/helper_process.h"
#include "tests/support/program_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program reads the locale from the environment; a locale that is not
// generated would leave it in "C" and prove nothing.
bool LocaleExists(const char *name)
{
    const char *was = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = was ? was : "C";
    bool exists = std::setlocale(LC_CTYPE, name) != nullptr;
    std::setlocale(LC_CTYPE, saved.c_str());
    return exists;
}

// Only the one variable the case names says which locale, and `modifiers`
// (if any) which input method: nothing else of the test's own environment
// leaks in.
void SetLocaleEnvironment(const char *variable, const char *value, const char *modifiers = nullptr)
{
    for (const char *v : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LANG", "LANGUAGE", "XMODIFIERS"})
        unsetenv(v);
    setenv(variable, value, 1);
    if (modifiers)
        setenv("XMODIFIERS", modifiers, 1);
}

bool WriteFile(const std::string &path, const char *text)
{
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    bool written = std::fputs(text, f) >= 0;
    return std::fclose(f) == 0 && written;
}

std::string Clipboard() { return RunProgram({"xclip", "-o", "-selection", "clipboard"}, 5).output; }

// The program with its division dialog's spread field at hand.
class SpreadProgram : public Program {
protected:
    // The division dialog, with the spread field (two tabs from the default
    // focus, its text selected) holding the keyboard; 0 if it did not open.
    unsigned long OpenSpread()
    {
        unsigned long dialog = OpenDivisionDialog();
        if (dialog) {
            Focus(dialog);
            Key("Tab Tab");
        }
        return dialog;
    }
    // The spread field's text, copied as a user copies it.
    std::string SpreadText(const std::string &expected)
    {
        Key("ctrl+a ctrl+c");
        std::string text;
        WaitUntil(10, [&] { return (text = Clipboard()) == expected; });
        return text;
    }
};

// --- an input method daemon on the test's desktop ---

// A session bus of the test's own and fcitx5 on it, with a configuration
// directory that starts empty. Mozc is left out: its server refuses to run
// as root (tests run as root here) and its add-on then holds fcitx5's main
// loop for tens of seconds; with the input method off no engine is asked.
class InputMethodDaemon {
public:
    ~InputMethodDaemon() { Stop(); }
    bool Start(std::string &failure)
    {
        char dir[] = "/tmp/kurenopi-im-XXXXXX";
        if (!mkdtemp(dir)) {
            failure = "no directory for the daemon";
            return false;
        }
        home_ = dir;
        std::string socket = home_ + "/bus";
        address_ = "unix:path=" + socket;
        // No service directories: a call to fcitx5 before it holds its name
        // would otherwise start a second fcitx5 with the test's own home,
        // which takes the XIM selection and leaves with it.
        std::string config = home_ + "/bus.conf";
        std::string listen = "<listen>" + address_ + "</listen>";
        if (!WriteFile(config, ("<busconfig><type>session</type><auth>EXTERNAL</auth>" + listen +
                               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                                   .c_str())) {
            failure = "no configuration for the session bus";
            return false;
        }
        bus_ = StartHelper({"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile"});
        struct stat st;
        if (bus_ <= 0 || !WaitUntil(10, [&] { return stat(socket.c_str(), &st) == 0; })) {
            failure = "dbus-daemon did not start (is dbus-daemon installed?)";
            return false;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        fcitx_ = StartHelper({"env", "HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/config",
                              "XDG_DATA_HOME=" + home_ + "/data", "fcitx5", "--disable=mozc"},
                             (home_ + "/fcitx5.log").c_str());
        // fcitx5 5.0.21 at times takes an X event up only when the next one
        // reaches it, so a client's request to open the input method waits
        // for the next event. A desktop's clients bring one at once; this
        // bare server brings none, and the program's XOpenIM (in FLTK's
        // start-up) would wait for ever. A root property touched five
        // times a second stands in for that traffic.
        desktopTraffic_ = StartChild([] {
            Display *d = XOpenDisplay(nullptr);
            if (!d)
                _exit(1);
            Atom tick = XInternAtom(d, "_KURENOPI_TEST_TICK", False);
            for (unsigned char n = 0;; n++) {
                XChangeProperty(d, DefaultRootWindow(d), tick, XA_INTEGER, 8, PropModeReplace, &n, 1);
                XFlush(d);
                usleep(200000);
            }
        });
        // Ready once it answers on the bus and an XIM client gets its input
        // method (owning the XIM selection comes before that).
        bool up = desktopTraffic_ > 0 && fcitx_ > 0 && WaitUntil(30, [&] { return ServesXim() && Controller("State").status == 0 && OpensXim(); });
        if (!up) {
            failure = "fcitx5 did not come up (is fcitx5 installed?): " + ReadFile(home_ + "/fcitx5.log");
            return false;
        }
        return true;
    }
    void Stop()
    {
        StopHelper(desktopTraffic_);
        StopHelper(fcitx_);
        StopHelper(bus_);
        if (!home_.empty())
            RunProgram({"rm", "-rf", home_});
        home_.clear();
    }
    // A method of fcitx5's controller, called by dbus-send.
    ProgramRun Controller(const std::string &method)
    {
        return RunProgram({"dbus-send", "--session", "--print-reply=literal", "--reply-timeout=5000",
                           "--dest=org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1." + method},
                          10);
    }
    // The input contexts fcitx5 holds for the XIM clients of this display.
    struct Contexts {
        int count = 0;
        int focused = 0;
    };
    Contexts XimContexts()
    {
        Contexts c;
        ProgramRun info = Controller("DebugInfo");
        if (info.status != 0)
            return c;
        // "Group [x11::<display>] has N InputContext(s)", then an indented
        // line for each: "IC [...] program:... frontend:xim ... focus:1".
        const char *display = getenv("DISPLAY");
        std::string group = std::string("Group [x11:") + (display ? display : "") + "]";
        size_t at = info.output.find(group);
        if (at == std::string::npos)
            return c;
        size_t line = info.output.find('\n', at);
        while (line != std::string::npos && info.output.compare(line + 1, 5, "  IC ") == 0) {
            size_t end = info.output.find('\n', line + 1);
            std::string ic = info.output.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1);
            if (ic.find(" frontend:xim ") != std::string::npos) {
                c.count++;
                c.focused += ic.find(" focus:1") != std::string::npos;
            }
            line = end;
        }
        return c;
    }
    // fcitx5's own state: 0 no input context in focus, 1 off, 2 on.
    int State()
    {
        ProgramRun state = Controller("State");
        int value = -1;
        if (state.status == 0)
            std::sscanf(state.output.c_str(), " int32 %d", &value);
        return value;
    }

private:
    // An XIM client of its own, in a child that gives up after two seconds.
    static bool OpensXim()
    {
        pid_t probe = StartChild([] {
            alarm(2);
            std::setlocale(LC_CTYPE, "ja_JP.UTF-8");
            XSetLocaleModifiers("@im=fcitx");
            Display *d = XOpenDisplay(nullptr);
            XIM im = d ? XOpenIM(d, nullptr, nullptr, nullptr) : nullptr;
            _exit(im ? 0 : 1);
        });
        return probe > 0 && WaitForExit(probe, 5) == 0;
    }
    bool ServesXim()
    {
        Display *d = XOpenDisplay(nullptr);
        if (!d)
            return false;
        Window owner = XGetSelectionOwner(d, XInternAtom(d, "@server=fcitx", False));
        XCloseDisplay(d);
        return owner != None;
    }
    std::string home_, address_;
    pid_t bus_ = -1, fcitx_ = -1, desktopTraffic_ = -1;
};

class InputMethod : public SpreadProgram {
protected:
    InputMethodDaemon daemon;
    void SetUp() override
    {
        ASSERT_TRUE(LocaleExists("ja_JP.UTF-8")) << "the locale ja_JP.UTF-8 is not generated (locale-gen)";
        ASSERT_NO_FATAL_FAILURE(StartDesktop());
        std::string failure;
        ASSERT_TRUE(daemon.Start(failure)) << failure;
        SetLocaleEnvironment("LANG", "ja_JP.UTF-8", "@im=fcitx");
        ASSERT_NO_FATAL_FAILURE(Launch());
    }
    void TearDown() override
    {
        Program::TearDown();
        daemon.Stop();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
};

TEST_F(InputMethod, TheFieldHasAnInputContextAndDigitsTypedWithItOffArriveAsDigits)
{
    ASSERT_TRUE(WaitUntil(20, [&] { return daemon.XimContexts().count > 0; }))
        << "fcitx5 holds no input context of the program: it did not open the input method XMODIFIERS names";

    unsigned long dialog = OpenSpread();
    ASSERT_NE(dialog, 0u) << "the division dialog did not open";
    InputMethodDaemon::Contexts contexts;
    EXPECT_TRUE(WaitUntil(10, [&] { return (contexts = daemon.XimContexts()).focused == 1; }))
        << "no input context has the focus while the field has the keyboard (" << contexts.count << " held)";
    EXPECT_EQ(daemon.State(), 1) << "the input method is not on and off for the field";

    // Typed over the selected text, through the input method.
    Key("1 2 period 5");
    EXPECT_EQ(SpreadText("12.5"), "12.5");
    Key("Return");
    ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10)) << "OK did not close the dialog";
    ASSERT_NE(OpenSpread(), 0u);
    EXPECT_EQ(SpreadText("12.50"), "12.50") << "the typed spread was not stored";
    Key("Escape");
    ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10));
    EndsThroughTheExitBox(errors);
}

// --- numbers under the user's locale ---

struct LocaleCase {
    const char *name;
    const char *variable;
    const char *value;
    const char *modifiers; // XMODIFIERS; null for none
};

void PrintTo(const LocaleCase &c, std::ostream *os)
{
    *os << c.variable << "=" << c.value;
    if (c.modifiers)
        *os << " XMODIFIERS=" << c.modifiers;
}

const LocaleCase localeCases[] = {
    {"GermanLang", "LANG", "de_DE.UTF-8", nullptr},
    {"GermanEverything", "LC_ALL", "de_DE.UTF-8", nullptr},
    {"GermanNumbers", "LC_NUMERIC", "de_DE.UTF-8", nullptr},
    {"JapaneseLang", "LANG", "ja_JP.UTF-8", nullptr},
    // A session that names an input method not running: the keyboard
    // goes through Xlib's own, and nothing is said on stderr.
    {"JapaneseInputMethodNotRunning", "LANG", "ja_JP.UTF-8", "@im=fcitx"},
};

class NumbersUnderLocale : public SpreadProgram, public ::testing::WithParamInterface<LocaleCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LocaleExists(GetParam().value)) << "the locale " << GetParam().value << " is not generated (locale-gen)";
        SetLocaleEnvironment(GetParam().variable, GetParam().value, GetParam().modifiers);
        Program::SetUp();
    }
};

// A German decimal comma would show the start value as "10,00" and read
// "12.5" as 12. The program ends with nothing on stderr (FLTK warns there
// when it finds no input method).
TEST_P(NumbersUnderLocale, FieldsShowAndReadNumbersWithAPoint)
{
    ASSERT_NE(OpenSpread(), 0u) << "the division dialog did not open";
    EXPECT_EQ(SpreadText("10.00"), "10.00");
    Key("1 2 period 5 Return");
    ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10)) << "OK with the spread 12.5 left the dialog open";
    ASSERT_NE(OpenSpread(), 0u);
    EXPECT_EQ(SpreadText("12.50"), "12.50");
    Key("Escape");
    ASSERT_TRUE(WaitForNoWindow(divisionTitle, 10));
    EndsThroughTheExitBox(errors);
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersUnderLocale, ::testing::ValuesIn(localeCases),
                         [](const ::testing::TestParamInfo<LocaleCase> &info) { return info.param.name; });

// --- menu mnemonics under the user's locale ---

class TurkishProgram : public Program {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LocaleExists("tr_TR.UTF-8")) << "the locale tr_TR.UTF-8 is not generated (locale-gen)";
        SetLocaleEnvironment("LANG", "tr_TR.UTF-8");
        Program::SetUp();
    }
};

// Turkish upper-cases "i" to the dotted capital, which is no single byte:
// toupper leaves it "i" there, and a letter compared through it would never
// match the menu's "&I". 状態の初期化(&I) puts the 3 x 3 grid back.
TEST_F(TurkishProgram, IPicksTheResetOfTheSettingsMenu)
{
    Picture start = Now();
    Type("space space");
    ASSERT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) > 500; })) << "no division drawn";
    Type("alt+s");
    ASSERT_NE(OpenPopup(), 0u) << "no menu";
    Key("i");
    EXPECT_TRUE(Shows([&](const Picture &p) { return Differing(p, start) < 50; }))
        << "\"i\" did not reset the terrain under tr_TR.UTF-8";
    EndsThroughTheExitBox(errors);
}

} // namespace
