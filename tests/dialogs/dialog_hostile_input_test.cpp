// Bad input wherever a user can type: one table of hostile texts fed into
// every field of every settings dialog through the real dialogs. Each text
// either is stored, inside the field's range and equal to what a reading by
// hand says, or costs exactly one input-error box and, once cancelled,
// leaves the whole scene as it was. A real box closed by a key and real
// pastes from the X clipboard prove the paths the recorded boxes and set
// texts stand in for. Each process has its own X server: keyboard focus and
// the clipboard are shared by everything on a display.
#include "dialogs/dialog_procs.h"
#include "platform/testing/testing.h"
#include "resources/resource_ids.h"
#include "terrain/grid.h"
#include "terrain/scene.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/support/helper_process.h"
#include "tests/support/number_field_oracle.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

// After gtest, whose names the X headers' macros would clash with.
#include <X11/Xlib.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// --- the dialogs ---

struct Field {
    int id;
    double *value;
    double lo, hi; // the accepted range, both bounds inclusive
    double start;  // the scene's value: in range, shown exactly by "%.2f"
    double other;  // another such value, typed into the field when it is not the one under test
};

struct Dialog {
    const char *name;
    int templateId;
    std::vector<Field> fields; // in validation order
    bool storesEach;           // each value as soon as it passes (else all after the last)
    int tabsToFirstField;      // from the default focus (OK)
};

// The dialogs' fields, targets, ranges and store rules are the dialogs' own
// (what they are is the protocol test's to check); here only the values to
// start from and to type, each in range and shown exactly by "%.2f".
struct Values {
    double start, other;
};

Dialog DialogOf(const char *name, int templateId, const std::vector<Values> &values, int tabsToFirstField)
{
    const SettingsDialogForm *form = SettingsFor(templateId);
    Dialog d = {name, templateId, {}, form && form->rule == STORE_EACH_AS_IT_PASSES, tabsToFirstField};
    for (int k = 0; form && k < form->count && k < (int)values.size(); ++k) {
        const NumberFieldSpec &f = form->fields[k];
        d.fields.push_back({f.id, f.target, f.lo, f.hi, values[k].start, values[k].other});
    }
    EXPECT_TRUE(form && form->count == (int)values.size()) << name << ": a value for every field";
    return d;
}

std::vector<Dialog> Dialogs()
{
    const double heights[9] = {-75, -50.5, -25, -0.5, 12.25, 33, 50, 66.5, 99};
    std::vector<Values> heightValues;
    for (double h : heights)
        heightValues.push_back({h, 0.75 - h});
    return {
        DialogOf("division", IDD_DIVISION, {{12.5, 37.25}, {2.75, 4.5}}, 2),
        DialogOf("colour", IDD_COLOUR,
                 {{0.1, 0.15}, {0.2, 0.25}, {0.3, 0.35}, {0.4, 0.45}, {0.5, 0.55}, {0.6, 0.65}, {0.7, 0.75},
                  {0.8, 0.85}, {0.9, 0.95}},
                 3),
        DialogOf("material", IDD_MATERIAL, {{0.35, 0.65}, {0.45, 0.15}, {0.55, 0.05}, {32.5, 100.25}}, 3),
        DialogOf("heights", IDD_HEIGHTS, heightValues, 3),
    };
}

std::string Fixed2(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A scene that differs from the start-up one wherever it can, so that
// anything a dialog resets or mixes up shows.
void PrepareScene()
{
    for (const Dialog &d : Dialogs())
        for (const Field &f : d.fields)
            *f.value = f.start;
    ResetScene(); // the base grid from the heights above
    scene.zoom = 1.4;
    scene.rotX = 30;
    scene.rotY = -15;
    scene.fillPolygons = 1;
    scene.lightingOn = 1;
    scene.showNormals = 1;
    scene.fogOn = 1;
}

// --- the scene, field by field ---

struct Snapshot {
    SceneState state;
    std::vector<GridVertex> vertices;
    long liveRows;
};

std::vector<GridVertex> Vertices(TerrainGrid grid, int vertexCount)
{
    std::vector<GridVertex> v;
    int n = GridSide(vertexCount);
    for (int j = 0; grid && j < n; ++j)
        for (int i = 0; i < n; ++i)
            v.push_back(grid[j][i]);
    return v;
}

Snapshot Take() { return {scene, Vertices(scene.grid, scene.vertexCount), LiveGridRows()}; }

// Bit for bit: -0.0 is not 0.0 here.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of the scene that differs from `before`, by name. `except`
// are settings left out; `gridMayChange` leaves out the grid (its handle and
// vertices, checked by the caller).
std::string Differences(const Snapshot &before, const std::vector<const double *> &except = {},
                        bool gridMayChange = false)
{
    auto excepted = [&](const double *p) {
        for (const double *e : except)
            if (e == p)
                return true;
        return false;
    };
    std::ostringstream out;
    out.precision(17);
    const SceneState &b = before.state;
#define DOUBLE_FIELD(f)                                                                                 \
    if (!excepted(&scene.f) && !Same(scene.f, b.f))                                                     \
        out << #f << " " << b.f << " -> " << scene.f << "; ";
#define INT_FIELD(f)                                                                                    \
    if (scene.f != b.f)                                                                                 \
        out << #f << " " << b.f << " -> " << scene.f << "; ";
    DOUBLE_FIELD(sigma)
    DOUBLE_FIELD(smoothness)
    for (int k = 0; k < 9; ++k) {
        DOUBLE_FIELD(initialHeights[k])
    }
    DOUBLE_FIELD(highColour.red)
    DOUBLE_FIELD(highColour.green)
    DOUBLE_FIELD(highColour.blue)
    DOUBLE_FIELD(midColour.red)
    DOUBLE_FIELD(midColour.green)
    DOUBLE_FIELD(midColour.blue)
    DOUBLE_FIELD(lowColour.red)
    DOUBLE_FIELD(lowColour.green)
    DOUBLE_FIELD(lowColour.blue)
    DOUBLE_FIELD(specular.red)
    DOUBLE_FIELD(specular.green)
    DOUBLE_FIELD(specular.blue)
    DOUBLE_FIELD(shininess)
    INT_FIELD(vertexCount)
    INT_FIELD(level)
    DOUBLE_FIELD(maxHeight)
    DOUBLE_FIELD(minHeight)
    DOUBLE_FIELD(zoom)
    DOUBLE_FIELD(rotX)
    DOUBLE_FIELD(rotY)
    DOUBLE_FIELD(fovY)
    DOUBLE_FIELD(zNear)
    DOUBLE_FIELD(zFar)
    INT_FIELD(fillPolygons)
    INT_FIELD(lightingOn)
    INT_FIELD(showNormals)
    INT_FIELD(fogOn)
#undef DOUBLE_FIELD
#undef INT_FIELD
    if (!gridMayChange) {
        if (scene.grid != b.grid)
            out << "grid handle changed; ";
        else if (std::memcmp(Vertices(scene.grid, scene.vertexCount).data(), before.vertices.data(),
                             before.vertices.size() * sizeof(GridVertex)) != 0)
            out << "grid vertices changed; ";
        if (LiveGridRows() != before.liveRows)
            out << "grid rows " << before.liveRows << " -> " << LiveGridRows() << "; ";
    }
    return out.str();
}

std::vector<const double *> ValuesOf(const Dialog &d)
{
    std::vector<const double *> v;
    for (const Field &f : d.fields)
        v.push_back(f.value);
    return v;
}

// The dialog's own fields after an OK refused at field `bad` (every other
// field holding its `other` value): those before it in validation order are
// stored already where the dialog stores each as it passes, the rest keep
// their values from the opening.
void ExpectStoredBefore(const Dialog &d, size_t bad)
{
    for (size_t k = 0; k < d.fields.size(); ++k) {
        const Field &f = d.fields[k];
        double wanted = d.storesEach && k < bad ? f.other : f.start;
        EXPECT_TRUE(Same(*f.value, wanted)) << f.id << ": " << *f.value << ", wanted " << wanted;
    }
}

// --- the texts ---

// What one text in one field must do, written out by hand.
struct Case {
    std::string text;
    bool accepted;
    double value; // what is stored when accepted
};

// A row of the table: the text, and what it reads as. A text that reads as
// a number is accepted exactly where that number lies within the field's
// range; one that does not is refused everywhere.
struct Row {
    std::string name;
    std::function<Case(double lo, double hi)> make;
};

Row Never(const std::string &name, const std::string &text)
{
    return {name, [text](double, double) { return Case{text, false, 0}; }};
}

Row Reads(const std::string &name, const std::string &text, double value)
{
    return {name, [text, value](double lo, double hi) { return Case{text, value >= lo && value <= hi, value}; }};
}

std::string Z(int n) { return std::string((size_t)n, '0'); }

std::string Shortest(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Outside and inside neighbours of a bound. Zero's neighbours are denormals
// that only an exponent spells; the nearest a field can hold is 1e-252.
Case JustBelow(double bound, double lo, double hi)
{
    if (bound == 0)
        return {"-0." + Z(251) + "1", -1e-252 >= lo, -1e-252};
    double v = std::nextafter(bound, -HUGE_VAL);
    return {Shortest(v), v >= lo && v <= hi, v};
}

Case JustAbove(double bound, double lo, double hi)
{
    if (bound == 0)
        return {"0." + Z(251) + "1", 1e-252 <= hi, 1e-252};
    double v = std::nextafter(bound, HUGE_VAL);
    return {Shortest(v), v >= lo && v <= hi, v};
}

std::vector<Row> Table()
{
    return {
        Never("empty", ""),
        // The field buffer keeps 255 bytes: the 256th and what follows are
        // never looked at.
        Never("255 nines", std::string(255, '9')),
        Never("256 nines", std::string(256, '9')),
        Reads("255 zeros", Z(255), 0.0),
        Reads("256 zeros", Z(256), 0.0),
        Never("1 then junk at byte 255", Z(253) + "1x"),
        Reads("1 then junk at byte 256", Z(254) + "1x", 1.0),
        Never("1.000 then junk at byte 255", "1." + Z(252) + "x"),
        Reads("1.000 then junk at byte 256", "1." + Z(253) + "x", 1.0),
        Reads("1.000 then a full-width digit at byte 256", "1." + Z(253) + "１", 1.0),
        Reads("tiny at byte 255", "0." + Z(252) + "1", 1e-253),
        Reads("tiny cut off at byte 256", "0." + Z(253) + "1", 0.0),
        Reads("minus tiny at byte 255", "-0." + Z(251) + "1", -1e-252),
        Reads("minus tiny cut off at byte 256", "-0." + Z(252) + "1", -0.0),
        // A paste of ten thousand bytes.
        Never("10000 ones", std::string(10000, '1')),
        Reads("1.000 over 10000 bytes", "1." + Z(9998), 1.0),
        Never("0.5 and 9997 bytes of junk", "0.5" + std::string(9997, 'x')),
        Never("0.5 and 9997 bytes of 0xff", "0.5" + std::string(9997, '\xff')),
        // Control characters.
        Never("tab", "\t"),
        Never("1 tab", "1\t"),
        Never("tab 1", "\t1"),
        Never("CR", "\r"),
        Never("1 CR", "1\r"),
        Never("1 CR LF", "1\r\n"),
        Never("LF", "\n"),
        Never("1 LF", "1\n"),
        Never("LF 1", "\n1"),
        Never("0x01", "\x01"),
        Never("1 0x01", "1\x01"),
        Never("DEL", "\x7f"),
        Never("1 DEL", "1\x7f"),
        Never("0x1b", "\x1b[2J"),
        // Bytes that are no UTF-8.
        Never("0xff", "\xff"),
        Never("1 0xff", "1\xff"),
        Never("lone lead byte", "\xc3"),
        Never("1 lone lead byte", "1\xc3"),
        Never("overlong slash", "\xc0\xaf"),
        Never("1 overlong slash", "1\xc0\xaf"),
        Never("surrogate", "\xed\xa0\x80"),
        // Full-width digits and other scripts.
        Never("full-width 12", "１２"),
        Never("1 full-width 2", "1２"),
        Never("full-width 1 .5", "１.5"),
        Never("kanji five", "五"),
        Never("1.5 kanji", "1.5五"),
        Never("arabic-indic 1", "\xd9\xa1"),
        // What a scanner would take but a field must not.
        Never("1e308", "1e308"),
        Never("1e-400", "1e-400"),
        Never("1E2", "1E2"),
        Never("inf", "inf"),
        Never("-inf", "-inf"),
        Never("INF", "INF"),
        Never("nan", "nan"),
        Never("0x10", "0x10"),
        Never("1,5", "1,5"),
        Never("+1", "+1"),
        Never("space 1", " 1"),
        Never("1 space", "1 "),
        Never("- 1", "- 1"),
        // No number at all.
        Never("-", "-"),
        Never(".", "."),
        Never("-.", "-."),
        Never("--1", "--1"),
        Never(".-1", ".-1"),
        // The leading number counts, the rest is ignored.
        Reads("-0", "-0", -0.0),
        Reads("-0.00", "-0.00", -0.0),
        Reads("0.000(300 zeros)1", "0." + Z(300) + "1", 0.0),
        Reads("-0.000(300 zeros)1", "-0." + Z(300) + "1", -0.0),
        Reads("-.5", "-.5", -0.5),
        Reads(".5", ".5", 0.5),
        Reads("5.", "5.", 5.0),
        Reads("1.5.3", "1.5.3", 1.5),
        Reads("1-2", "1-2", 1.0),
        Reads("0-", "0-", 0.0),
        Reads("leading zeros", "00000.5000", 0.5),
        // Each field's own bounds: on them, a hundredth and one double away.
        {"lo", [](double lo, double) { return Case{Fixed2(lo), true, lo}; }},
        {"hi", [](double, double hi) { return Case{Fixed2(hi), true, hi}; }},
        {"lo bare", [](double lo, double) { return Case{Shortest(lo), true, lo}; }},
        {"hi bare", [](double, double hi) { return Case{Shortest(hi), true, hi}; }},
        {"lo - 0.01", [](double lo, double) { return Case{Fixed2(lo - 0.01), false, 0}; }},
        {"hi + 0.01", [](double, double hi) { return Case{Fixed2(hi + 0.01), false, 0}; }},
        {"double below lo", [](double lo, double hi) { return JustBelow(lo, lo, hi); }},
        {"double above lo", [](double lo, double hi) { return JustAbove(lo, lo, hi); }},
        {"double below hi", [](double lo, double hi) { return JustBelow(hi, lo, hi); }},
        {"double above hi", [](double lo, double hi) { return JustAbove(hi, lo, hi); }},
    };
}

std::string Printable(const std::string &text)
{
    std::string out;
    for (size_t k = 0; k < text.size() && k < 40; ++k) {
        unsigned char c = (unsigned char)text[k];
        char hex[8];
        if (c < 0x20 || c >= 0x7f) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += (char)c;
        }
    }
    if (text.size() > 40)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The whole text of a field, however long.
std::string WholeText(HWND dialog, int id)
{
    std::vector<char> buffer(20001);
    GetDlgItemText(dialog, id, buffer.data(), (int)buffer.size());
    return buffer.data();
}

void ExpectOneInputError(size_t boxesBefore, HWND dialog)
{
    ASSERT_EQ(RecordedBoxes().size(), boxesBefore + 1);
    const BoxRequest &b = RecordedBoxes().back();
    EXPECT_EQ(b.owner, dialog);
    EXPECT_EQ(b.text, "数値の入力エラーです");
    EXPECT_EQ(b.caption, "Error");
    EXPECT_EQ(b.type, (UINT)(MB_OK | MB_ICONWARNING));
}

// Checks after an accepted OK: the field's value stored bit for bit and in
// range, every other field of the dialog stored as typed, nothing else
// changed; the heights also rebuild the base grid.
void ExpectStored(const Dialog &d, const Field &f, const Case &c, const Snapshot &before)
{
    EXPECT_TRUE(c.accepted) << "accepted against the expectation";
    EXPECT_TRUE(Same(*f.value, c.value)) << "stored " << *f.value << ", expected " << c.value;
    EXPECT_GE(*f.value, f.lo);
    EXPECT_LE(*f.value, f.hi);
    for (const Field &other : d.fields) {
        if (other.id != f.id) {
            EXPECT_TRUE(Same(*other.value, other.other)) << other.id << ": " << *other.value;
        }
    }
    bool heights = d.templateId == IDD_HEIGHTS;
    EXPECT_EQ(Differences(before, ValuesOf(d), heights), "");
    if (!heights)
        return;
    // At level 0 the grid on screen is the base grid of the new heights.
    ASSERT_NE(scene.grid, nullptr);
    EXPECT_EQ(LiveGridRows(), before.liveRows);
    TerrainGrid expected = BuildBaseGrid(9, scene.initialHeights);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::memcmp(Vertices(scene.grid, 9).data(), Vertices(expected, 9).data(), 9 * sizeof(GridVertex)),
              0);
    ReleaseGrid(expected, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Same(scene.grid[j][i].y, scene.initialHeights[i + 3 * j])) << j << "," << i;
}

// One row through every field of the dialog. One dialog takes the fields in
// turn, each filled in afresh (every other field valid); an accepted OK
// closes it, and the next field gets a new one.
void RunRow(const Dialog &d, const Row &row)
{
    size_t next = 0;
    while (next < d.fields.size()) {
        Snapshot before = Take();
        struct State {
            size_t accepted = SIZE_MAX;
            Case acceptedCase;
        };
        auto state = std::make_shared<State>();
        DialogStep fields = [&, state](HWND dialog) {
            if (state->accepted != SIZE_MAX) {
                ADD_FAILURE() << d.name << " " << d.fields[state->accepted].id << " \"" << row.name
                              << "\": no box, yet the dialog stayed open";
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), (LPARAM)GetDlgItem(dialog, IDCANCEL));
                return true;
            }
            for (; next < d.fields.size(); ++next) {
                const Field &f = d.fields[next];
                Case c = row.make(f.lo, f.hi);
                SCOPED_TRACE(std::string(d.name) + " field " + std::to_string(f.id) + " \"" + row.name + "\" (" +
                             Printable(c.text) + ")");
                for (const Field &other : d.fields) {
                    if (other.id != f.id) {
                        EXPECT_TRUE(SetDlgItemText(dialog, other.id, Fixed2(other.other).c_str()));
                    }
                }
                EXPECT_TRUE(SetDlgItemText(dialog, f.id, c.text.c_str()));
                EXPECT_EQ(WholeText(dialog, f.id), c.text) << "the field altered the text";
                PumpEvents(0); // drawn as it stands
                size_t boxes = RecordedBoxes().size();
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), (LPARAM)GetDlgItem(dialog, IDOK));
                if (RecordedBoxes().size() == boxes) {
                    // Accepted: the dialog must now close.
                    state->accepted = next++;
                    state->acceptedCase = c;
                    return false;
                }
                ExpectOneInputError(boxes, dialog);
                EXPECT_FALSE(c.accepted) << "refused against the expectation";
                EXPECT_EQ(WholeText(dialog, f.id), c.text) << "the text as typed stays";
                ExpectStoredBefore(d, next);
                EXPECT_EQ(Differences(before, ValuesOf(d)), "");
            }
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), (LPARAM)GetDlgItem(dialog, IDCANCEL));
            return true;
        };
        DialogRun run = RunDialog(d.templateId, {fields});
        EXPECT_EQ(run.stalled, 0);
        if (state->accepted != SIZE_MAX) {
            const Field &f = d.fields[state->accepted];
            SCOPED_TRACE(std::string(d.name) + " field " + std::to_string(f.id) + " \"" + row.name + "\" (" +
                         Printable(state->acceptedCase.text) + ")");
            EXPECT_EQ(run.result, IDOK);
            ExpectStored(d, f, state->acceptedCase, before);
            // Back to the prepared values for the fields still to come.
            for (const Field &g : d.fields)
                *g.value = g.start;
            if (d.templateId == IDD_HEIGHTS) {
                ASSERT_EQ(RebuildBaseGrid(), 1);
            }
        } else {
            EXPECT_EQ(run.result, IDCANCEL) << d.name << " \"" << row.name << "\"";
            EXPECT_EQ(Differences(before), "") << d.name << " \"" << row.name << "\" after Cancel";
        }
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

class HostileInput : public DialogFixture<true, ::testing::TestWithParam<int>> {
protected:
    void PrepareModel() override { PrepareScene(); }
    Dialog TheDialog() const { return Dialogs()[(size_t)GetParam()]; }
};

// The table itself against the independent field reader: both say the
// same of every text in every field's range.
TEST(HostileTable, HandWrittenExpectationsAgreeWithTheOracle)
{
    for (const Dialog &d : Dialogs())
        for (const Field &f : d.fields)
            for (const Row &row : Table()) {
                Case c = row.make(f.lo, f.hi);
                OracleReading o = OracleRead(c.text.c_str());
                bool accepted = o.readable && o.value >= f.lo && o.value <= f.hi;
                EXPECT_EQ(accepted, c.accepted) << d.name << " " << f.id << " \"" << row.name << "\"";
                if (c.accepted && o.readable && o.exact) {
                    EXPECT_TRUE(Same(o.value, c.value)) << row.name << ": " << o.value << " vs " << c.value;
                } else if (c.accepted && o.readable) {
                    EXPECT_NEAR(o.value, c.value, 4.5e-16 * std::fabs(c.value)) << row.name;
                }
            }
}

TEST_P(HostileInput, EveryTextInEveryField)
{
    const Dialog d = TheDialog();
    for (const Row &row : Table()) {
        RunRow(d, row);
        if (HasFatalFailure())
            return;
    }
}

// --- with the real box and the real clipboard ---

const char *Caption(int templateId)
{
    switch (templateId) {
    case IDD_DIVISION: return "分割の設定";
    case IDD_COLOUR: return "色の設定";
    case IDD_MATERIAL: return "材質の設定";
    default: return "高さの初期設定";
    }
}

DialogStep FillAllBut(const Dialog &d, size_t target, const std::string &text)
{
    return [d, target, text](HWND dialog) {
        for (size_t k = 0; k < d.fields.size(); ++k)
            SetDlgItemText(dialog, d.fields[k].id, k == target ? text.c_str() : Fixed2(d.fields[k].other).c_str());
        return true;
    };
}

// One hostile text per dialog, in a different place each time, answered
// with the real box: it comes up above the dialog, Return closes it, no
// second one follows, and the dialog is still there with the text.
TEST_P(HostileInput, RealBoxClosedByAKey)
{
    const Dialog d = TheDialog();
    const struct {
        size_t field;
        std::string text;
    } picks[] = {{1, std::string(10000, '1')}, {8, "1\xc0\xaf"}, {3, "１２"}, {4, "1e308"}};
    const size_t field = picks[GetParam()].field;
    const std::string text = picks[GetParam()].text;
    RecordMessageBoxes(false);
    Snapshot before = Take();
    unsigned long boxWindow = 0;
    DialogRun run = RunDialog(
        d.templateId,
        {TakeKeyboard(Caption(d.templateId)), FillAllBut(d, field, text), Post(IDOK),
         WaitFor([&](HWND) {
             HWND box = ActiveMessageBox();
             boxWindow = box ? FrameWindowId(box) : 0;
             return boxWindow && Viewable(boxWindow, "Error");
         }),
         Check([&](HWND dialog) {
             EXPECT_EQ(FindWindows("Error").size(), 1u);
             EXPECT_TRUE(IsWindow(dialog));
             ExpectStoredBefore(d, field);
             EXPECT_EQ(Differences(before, ValuesOf(d)), "");
             Focus(boxWindow);
         }),
         Press("Return"), WaitFor([](HWND) { return ActiveMessageBox() == nullptr; }), Wait(10),
         Check([&](HWND dialog) {
             EXPECT_EQ(ActiveMessageBox(), nullptr) << "a second box";
             EXPECT_TRUE(FindWindows("Error").empty());
             EXPECT_NE(FrameWindowId(dialog), 0u);
             EXPECT_EQ(WholeText(dialog, d.fields[field].id), text);
             ExpectStoredBefore(d, field);
             EXPECT_EQ(Differences(before, ValuesOf(d)), "");
         }),
         Post(IDCANCEL)});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(run.stalled, 0);
    EXPECT_EQ(Differences(before), "");
}

// Puts `text` on the X clipboard, served by xclip until it is stopped.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const std::string &text)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = StartChild([&] {
            dup2(fds[0], 0);
            close(fds[0]);
            close(fds[1]);
            // -quiet keeps it in the foreground, so this pid is the owner.
            execlp("xclip", "xclip", "-selection", "clipboard", "-quiet", (char *)nullptr);
        });
        close(fds[0]);
        size_t done = 0;
        while (pid_ > 0 && done < text.size()) {
            ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += (size_t)n;
        }
        close(fds[1]);
    }
    ~ClipboardOwner()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Waits until xclip holds the clipboard selection.
    bool Owns(double seconds) const
    {
        if (pid_ <= 0)
            return false;
        Display *display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        bool owned = WaitUntil(seconds, [&] {
            int status;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1; // it ended (not installed?)
                return true;
            }
            return XGetSelectionOwner(display, clipboard) != None;
        });
        XCloseDisplay(display);
        return owned && pid_ > 0;
    }

private:
    mutable pid_t pid_ = -1;
};

// Real pastes with ctrl+v into the first field reached by Tab (its text
// selected, so the paste replaces it). The field then holds the clipboard's
// text as it was, less trailing white space, which single-line fields drop
// from a paste (as a line copied with its newline pastes without it); OK
// then treats that text as the table says. Bytes that are no text are the
// other-client table's below.
TEST_P(HostileInput, RealPasteFromTheClipboard)
{
    const Dialog d = TheDialog();
    const Field &f = d.fields[0];
    const struct {
        std::string clipboard;
        Row field; // what the field then holds, and what it reads as
    } pastes[] = {
        {std::string(10000, '1'), Never("10000 ones", std::string(10000, '1'))},
        {"1." + Z(9998), Reads("1.000 over 10000 bytes", "1." + Z(9998), 1.0)},
        {Z(254) + "1x", Reads("1 then junk at byte 256", Z(254) + "1x", 1.0)},
        {"１２", Never("full-width 12", "１２")},
        {"1\r\n", Reads("1 CR LF, its line end dropped", "1", 1.0)},
    };
    for (const auto &paste : pastes) {
        Case c = paste.field.make(f.lo, f.hi);
        SCOPED_TRACE(std::string(d.name) + " \"" + paste.field.name + "\"");
        PrepareScene();
        RecordMessageBoxes(true);
        Snapshot before = Take();
        ClipboardOwner clipboard(paste.clipboard);
        ASSERT_TRUE(clipboard.Owns(10)) << "xclip could not take the clipboard (is it installed?)";
        std::vector<DialogStep> steps = {TakeKeyboard(Caption(d.templateId)), FillAllBut(d, 0, "7")};
        for (int k = 0; k < d.tabsToFirstField; ++k)
            steps.push_back(Press("Tab"));
        steps.push_back(Press("ctrl+v"));
        steps.push_back(WaitFor([&](HWND dialog) { return WholeText(dialog, f.id) != "7"; }));
        steps.push_back(Wait(5)); // nothing more arrives
        steps.push_back(Check([&](HWND dialog) {
            EXPECT_EQ(WholeText(dialog, f.id), c.text);
            EXPECT_TRUE(RecordedBoxes().empty());
        }));
        steps.push_back(Post(IDOK));
        if (!c.accepted) {
            steps.push_back(Check([&](HWND dialog) {
                ExpectOneInputError(0, dialog);
                EXPECT_EQ(WholeText(dialog, f.id), c.text);
                ExpectStoredBefore(d, 0);
                EXPECT_EQ(Differences(before, ValuesOf(d)), "");
            }));
            steps.push_back(Post(IDCANCEL));
        }
        DialogRun run = RunDialog(d.templateId, steps);
        EXPECT_EQ(run.stalled, 0);
        if (c.accepted) {
            EXPECT_EQ(run.result, IDOK);
            EXPECT_TRUE(RecordedBoxes().empty());
            ExpectStored(d, f, c, before);
        } else {
            EXPECT_EQ(run.result, IDCANCEL);
            EXPECT_EQ(Differences(before), "");
        }
    }
}

// --- pasted and dropped by another client ---

// selection_source: another X client offering `bytes` under the selection
// type `type`, as its own process on its own connection. Its reports (one
// letter an event, see selection_source.cpp) come back on a pipe.
class OtherClient {
public:
    OtherClient(const std::vector<std::string> &args, const std::string &bytes)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        std::vector<std::string> argv = {KURENOPI_SELECTION_SOURCE};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildStreams streams;
        streams.input = in[0];
        streams.outputTo = out[1];
        pid_ = StartProgram(argv, streams);
        close(in[0]);
        close(out[1]);
        reports_ = out[0];
        fcntl(reports_, F_SETFL, O_NONBLOCK);
        size_t done = 0;
        while (pid_ > 0 && done < bytes.size()) {
            ssize_t n = write(in[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += (size_t)n;
        }
        close(in[1]);
    }
    ~OtherClient()
    {
        StopHelper(pid_);
        if (reports_ >= 0)
            close(reports_);
    }
    OtherClient(const OtherClient &) = delete;
    OtherClient &operator=(const OtherClient &) = delete;
    // Whether it has reported `event` so far.
    bool Saw(char event)
    {
        char chunk[64];
        ssize_t n;
        while (reports_ >= 0 && (n = read(reports_, chunk, sizeof chunk)) > 0)
            said_.append(chunk, (size_t)n);
        return said_.find(event) != std::string::npos;
    }
    const std::string &Said() const { return said_; }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
    std::string said_;
};

// Fields keep at most this many characters (FLTK's own limit): the rest of
// a longer paste is cut off at a character's end.
const size_t fieldCharacters = 32767;

std::string FirstCharacters(const std::string &utf8, size_t count)
{
    size_t k = 0;
    for (size_t n = 0; k < utf8.size() && n < count; ++n)
        do
            ++k;
        while (k < utf8.size() && ((unsigned char)utf8[k] & 0xc0) == 0x80);
    return utf8.substr(0, k);
}

std::string Latin1ToUtf8(const std::string &latin1)
{
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += (char)c;
        } else {
            out += (char)(0xc0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// One selection another client offers, and what a field takes of it:
// `taken` is inserted, or with `refused` the field stays as it was.
struct Offer {
    std::string name;
    std::string bytes;
    const char *type; // the selection type it is offered as
    bool refused;
    std::string taken;
};

Offer Refused(const std::string &name, const std::string &bytes, const char *type = "UTF8_STRING")
{
    return {name, bytes, type, true, ""};
}

Offer Taken(const std::string &name, const std::string &bytes, const char *type, const std::string &taken)
{
    return {name, bytes, type, false, taken};
}

const size_t megabyte = 1 << 20;

std::vector<Offer> Offers()
{
    // U+00A0, U+0800, U+D7FF, U+E000, U+10000 and U+10FFFF: well-formed
    // beside the overlong forms, surrogates and values past the last.
    const std::string edges = "\xc2\xa0" "\xe0\xa0\x80" "\xed\x9f\xbf"
                              "\xee\x80\x80" "\xf0\x90\x80\x80" "\xf4\x8f\xbf\xbf";
    return {
        // Not UTF-8: cut-off sequences, stray bytes, lone continuation bytes.
        Refused("lone lead byte e9", "\xe9"),
        Refused("ff fe 1 80", "\xff\xfe" "1\x80"),
        Refused("cut off after its lead byte", "1\xe3"),
        Refused("cut off after one continuation byte", "1\xe3\x81"),
        Refused("four-byte lead cut off", "0.5\xf0\x9f\x98"),
        Refused("lone continuation byte", "\x80"),
        Refused("continuation byte between digits", "1\xbf" "2"),
        Refused("fc lead of a six-byte form", "\xfc\x80\x80\x80\x80\x80"),
        // Overlong forms, surrogates, past U+10FFFF.
        Refused("overlong slash", "\xc0\xaf"),
        Refused("overlong two-byte 1", "\xc1\xb1"),
        Refused("overlong three-byte NUL", "\xe0\x80\x80"),
        Refused("overlong four-byte euro", "\xf0\x82\x82\xac"),
        Refused("surrogate", "\xed\xa0\x80"),
        Refused("past U+10FFFF", "\xf4\x90\x80\x80"),
        // NUL and other control characters.
        Refused("0.5 NUL junk", std::string("0.5\0junk", 8)),
        Refused("lone NUL", std::string(1, '\0')),
        Refused("NUL 5", std::string("\0" "5", 2)),
        Refused("LF 1", "\n1"),
        Refused("1 tab 2", "1\t2"),
        Refused("escape sequence", "\x1b[2J"),
        Refused("1 DEL", "1\x7f"),
        Refused("C1 NEL", "1\xc2\x85"),
        // Latin-1, as the type STRING says: converted.
        Taken("Latin-1 e9", "\xe9", "STRING", "\xc3\xa9"),
        Taken("Latin-1 ff fe 1", "\xff\xfe" "1", "STRING", "\xc3\xbf\xc3\xbe" "1"),
        Taken("Latin-1 degree sign and a line end", "0.5\xb0\r\n", "STRING", "0.5\xc2\xb0"),
        Refused("Latin-1 C1 80", "1\x80", "STRING"),
        Refused("Latin-1 NUL", std::string("0.5\0junk", 8), "STRING"),
        // A megabyte.
        Refused("1 MB then a cut-off sequence", "1." + std::string(megabyte, '0') + "\xe3\x81"),
        Refused("1 MB of ff", std::string(megabyte, '\xff')),
        Refused("1 MB with a NUL at the end", std::string(megabyte, '1') + std::string(1, '\0')),
        Taken("1 MB of Latin-1 e9", std::string(megabyte, '\xe9'), "STRING",
              Latin1ToUtf8(std::string(megabyte, '\xe9'))),
        // Well-formed text is still taken as it is.
        Taken("full-width 12", "１２", "UTF8_STRING", "１２"),
        Taken("each form's first and last code points", edges, "UTF8_STRING", edges),
    };
}

enum PastePath { PASTE_KEYS, PASTE_MIDDLE_BUTTON, DROP };

// The whole text of a field, up to a field's limit.
std::string FieldBytes(HWND dialog, int id)
{
    std::vector<char> buffer(4 * fieldCharacters + 1);
    GetDlgItemText(dialog, id, buffer.data(), (int)buffer.size());
    return buffer.data();
}

// A point inside the first field of the heights dialog (at 7, 7, 43, 14),
// left of its text, in root coordinates: a click or a drop there puts the
// caret at the start, so that even a trailing NUL would show in a read.
bool FieldPoint(HWND dialog, int *x, int *y)
{
    unsigned long window = FrameWindowId(dialog);
    RECT r = {7, 7, 7 + 43, 7 + 14};
    if (!window || !MapDialogRect(dialog, &r))
        return false;
    ScreenRect frame = WindowRect(window);
    *x = frame.x + r.left + 1;
    *y = frame.y + (r.top + r.bottom) / 2;
    return true;
}

// Another client's bytes into the first field of the heights dialog
// (holding "7"): by ctrl+v from the clipboard once Tab has selected the
// field's text, by the middle button from the primary selection, or
// dropped there by XDND, both before the "7". The field then holds what the table says and the dialog
// still answers; nothing else of the scene moves.
class HostilePaste : public DialogFixture<true, ::testing::TestWithParam<int>> {
protected:
    void PrepareModel() override { PrepareScene(); }
};

TEST_P(HostilePaste, OtherClientsBytes)
{
    const Dialog d = Dialogs()[3];
    ASSERT_EQ(d.templateId, IDD_HEIGHTS);
    const Field &f = d.fields[0];
    const PastePath path = (PastePath)GetParam();
    for (const Offer &offer : Offers()) {
        SCOPED_TRACE("\"" + offer.name + "\" as " + offer.type);
        PrepareScene();
        RecordMessageBoxes(true);
        Snapshot before = Take();
        std::string wanted = "7";
        if (!offer.refused)
            wanted = path == PASTE_KEYS ? FirstCharacters(offer.taken, fieldCharacters)
                                        : FirstCharacters(offer.taken, fieldCharacters - 1) + "7";
        std::unique_ptr<OtherClient> source;
        std::vector<DialogStep> steps = {FillAllBut(d, 0, "7")};
        if (path == DROP) {
            steps.push_back([&](HWND dialog) {
                unsigned long window = FrameWindowId(dialog);
                int x, y;
                if (!window || !Viewable(window, Caption(d.templateId)) || !FieldPoint(dialog, &x, &y))
                    return false;
                source.reset(new OtherClient(
                    {"drop", offer.type, std::to_string(window), std::to_string(x), std::to_string(y)},
                    offer.bytes));
                return true;
            });
            // The target sends XdndFinished once it has handled the data.
            steps.push_back(WaitFor([&](HWND) { return source->Saw('f') || source->Saw('n'); }));
            steps.push_back(Check([&](HWND) {
                EXPECT_TRUE(source->Saw('a')) << "the drop was not accepted: " << source->Said();
                EXPECT_TRUE(source->Saw('d')) << source->Said();
            }));
        } else {
            source.reset(new OtherClient({"own", offer.type}, offer.bytes));
            ASSERT_TRUE(WaitUntil(10, [&] { return source->Saw('o'); })) << "selection_source took no selection";
            steps.push_back(TakeKeyboard(Caption(d.templateId)));
            if (path == PASTE_KEYS) {
                for (int k = 0; k < d.tabsToFirstField; ++k)
                    steps.push_back(Press("Tab"));
                steps.push_back(Press("ctrl+v"));
            } else {
                steps.push_back([&](HWND dialog) {
                    int x, y;
                    if (!FieldPoint(dialog, &x, &y))
                        return false;
                    EXPECT_TRUE(Xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 2"));
                    return true;
                });
            }
            steps.push_back(WaitFor([&](HWND) { return source->Saw('d'); }));
            // The data reached the server before the round trip's reply:
            // handled by the time the queue is emptied.
            steps.push_back(Check([](HWND) {
                SyncDisplay();
                PumpEvents(0);
            }));
        }
        steps.push_back(Check([&](HWND dialog) {
            EXPECT_TRUE(IsWindow(dialog));
            std::string held = FieldBytes(dialog, f.id);
            EXPECT_EQ(held.size(), wanted.size());
            EXPECT_TRUE(held == wanted) << "the field holds " << Printable(held) << ", wanted " << Printable(wanted);
            for (size_t k = 1; k < d.fields.size(); ++k)
                EXPECT_EQ(WholeText(dialog, d.fields[k].id), Fixed2(d.fields[k].other));
            EXPECT_TRUE(RecordedBoxes().empty());
        }));
        steps.push_back(Post(IDCANCEL));
        DialogRun run = RunDialog(d.templateId, steps);
        EXPECT_EQ(run.stalled, 0) << "selection_source said " << (source ? source->Said() : std::string("nothing"));
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(Differences(before), "");
        if (HasFatalFailure())
            return;
    }
}

std::string PathName(const ::testing::TestParamInfo<int> &info)
{
    static const char *names[] = {"CtrlV", "MiddleButton", "Drop"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Paths, HostilePaste, ::testing::Range(0, 3), PathName);

std::string DialogName(const ::testing::TestParamInfo<int> &info) { return Dialogs()[(size_t)info.param].name; }

INSTANTIATE_TEST_SUITE_P(Dialogs, HostileInput, ::testing::Range(0, 4), DialogName);

} // namespace
