// The dialogs as a user meets them: keyboard focus, Tab order, Enter, Esc and
// the close box with real key presses (xdotool), and where and how large the
// dialogs appear. Each process has its own X server: keyboard focus is shared
// by everything on a display.
#include "dialogs/dialog_procs.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing.h"
#include "resources/resource_ids.h"
#include "terrain/scene.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test passes RunDialog a template id and a list of steps that act on the live dialog in
// order, then checks what the run returned and what reached the scene. Tests that run several
// dialogs call SetUp again by hand between runs. gtest makes its own calls around the test body as
// well, so the fixture's SetUp and TearDown have to tolerate being repeated.
class DialogInput : public DialogFixture<true> {};

// The step outlives this call, since it is stored in a list and run later, so id and text are
// captured by value; captured references would dangle.
DialogStep FieldBecomes(int id, const std::string &text)
{
    return WaitFor([id, text](HWND dialog) { return FieldText(dialog, id) == text; });
}

// order[0] is the OK button, where the focus already is, so the walk starts at index 1. Stops
// missing from edits are buttons: they get a Tab but no digit.
struct TabCase {
    const char *name;
    int templateId;
    std::vector<int> order; // tab stops, from the default focus on
    std::vector<int> edits; // edit ids among them
};

bool IsIn(const std::vector<int> &ids, int id)
{
    for (int x : ids)
        if (x == id)
            return true;
    return false;
}

// From the default focus (OK), Tab walks every tab stop in template order;
// each field reached has its text selected, so a typed digit replaces it.
// One more Tab comes back round to OK, which Space then presses.
TEST_F(DialogInput, TabWalksTheTabStopsInTemplateOrder)
{
    // The ids follow the template, not their numeric order: in the heights dialog 1011 comes
    // before 1009. Moving a control within a template means changing its row here.
    const TabCase cases[] = {
        {"division", IDD_DIVISION, {IDOK, IDCANCEL, 1005, 1006, IDC_DEFAULTS}, {1005, 1006}},
        {"colour",
         IDD_COLOUR,
         {IDOK, IDCANCEL, IDC_DEFAULTS, 1016, 1011, 1012, 1013, 1014, 1015, 1022, 1023, 1024},
         {1016, 1011, 1012, 1013, 1014, 1015, 1022, 1023, 1024}},
        {"material",
         IDD_MATERIAL,
         {IDOK, IDCANCEL, IDC_DEFAULTS, 1005, 1006, 1007, 1011},
         {1005, 1006, 1007, 1011}},
        {"heights",
         IDD_HEIGHTS,
         {IDOK, IDCANCEL, IDC_DEFAULTS, 1005, 1006, 1007, 1011, 1009, 1010, 1012, 1013, 1014},
         {1005, 1006, 1007, 1011, 1009, 1010, 1012, 1013, 1014}},
    };
    for (const TabCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<DialogStep> steps = {TakeKeyboard()};
        std::vector<std::string> typed;
        int digit = 0;
        for (size_t k = 1; k < c.order.size(); ++k) {
            steps.push_back(Press("Tab"));
            if (IsIn(c.edits, c.order[k])) {
                // Colours and the material take 0 and 1 (the specular range);
                // the others 1..9.
                bool unit = c.templateId == IDD_COLOUR || c.templateId == IDD_MATERIAL;
                // Division types 1 and 2, heights 1 to 9, material 0, 1, 0, 1. A tenth field
                // outside the 0 to 1 dialogs would give "10", which is no longer a single key.
                std::string d = unit ? std::to_string(digit % 2) : std::to_string(digit + 1);
                ++digit;
                typed.push_back(d);
                steps.push_back(Press(d));
                // Waiting here keeps the next Tab from overtaking the digit. The exact match also
                // proves that the old text was selected: without the selection, the digit would
                // join the old text instead of replacing it.
                steps.push_back(FieldBecomes(c.order[k], d));
            }
        }
        // Had this Tab landed anywhere but OK, Space would press or type something else and the
        // run would not end with IDOK.
        steps.push_back(Press("Tab"));
        steps.push_back(Press("space"));
        DialogRun run = RunDialog(c.templateId, steps);
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(run.stalled, 0);
        EXPECT_TRUE(RecordedBoxes().empty());
        if (c.templateId == IDD_HEIGHTS) {
            // Where each field's value goes is the dialog's own (the protocol
            // test checks it): here that every field typed reached it.
            const SettingsDialogForm *form = SettingsFor(IDD_HEIGHTS);
            // A failed ASSERT leaves the whole test body at once, so the remaining cases do not
            // run.
            ASSERT_NE(form, nullptr);
            int reached = 0;
            for (int k = 0; k < 9; ++k)
                for (int f = 0; f < form->count; ++f)
                    if (form->fields[f].id == heightFieldIds[k]) {
                        // heightFieldIds is expected in the same order as the Tab walk, so entry k
                        // received the digit k + 1: the first field holds 1, the ninth 9.
                        EXPECT_EQ(*form->fields[f].target, k + 1.0) << k;
                        ++reached;
                    }
            // Without this count, an id absent from the form would never enter the comparison
            // above and the test would pass unnoticed.
            EXPECT_EQ(reached, 9) << "height fields the dialog does not know";
        }
        if (c.templateId == IDD_DIVISION) {
            EXPECT_EQ(scene.sigma, 1.0);
            EXPECT_EQ(scene.smoothness, 2.0);
        }
        TearDown();
    }
}

TEST_F(DialogInput, ShiftTabGoesBackRoundTheEnd)
{
    // The walk runs backwards: OK, the defaults button, smoothness, sigma. Sigma goes from 55 to
    // 10.00 when Space presses the defaults button, then to 8 by typing.
    DialogRun run = RunDialog(IDD_DIVISION,
                              {SetText(IDC_SIGMA, "55"), SetText(IDC_SMOOTHNESS, "5"), TakeKeyboard(),
                               // OK back round to "初期化", which Space presses.
                               Press("shift+Tab"), Press("space"), FieldBecomes(IDC_SIGMA, "10.00"),
                               FieldBecomes(IDC_SMOOTHNESS, "2.00"), Press("shift+Tab"), Press("4"),
                               FieldBecomes(IDC_SMOOTHNESS, "4"), Press("shift+Tab"), Press("8"),
                               FieldBecomes(IDC_SIGMA, "8"), Press("Escape")});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(run.stalled, 0);
    // The 8 was only ever in the field; Escape discards it.
    EXPECT_EQ(scene.sigma, 10.0);
}

// Arrows move the caret; at the start of a field they do not move the focus.
TEST_F(DialogInput, ArrowsStayInTheField)
{
    // Two Tabs select sigma's "10.00" and Home drops the selection with the caret in front. Left
    // and Up have nowhere to go, so 8 gives "810.00"; after End, the 1 gives "810.001". If an
    // arrow had moved the focus, the digit would have gone elsewhere and the wait would not be
    // met.
    DialogRun run = RunDialog(IDD_DIVISION,
                              {TakeKeyboard(), Press("Tab Tab Home Left Up Left 8"), FieldBecomes(IDC_SIGMA, "810.00"),
                               Press("End Right Down 1"), FieldBecomes(IDC_SIGMA, "810.001"), Press("Escape")});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(run.stalled, 0);
}

TEST_F(DialogInput, DefaultFocusIsOkSoSpacePressesIt)
{
    for (int id : {IDD_ABOUT, IDD_MATERIAL}) {
        SetUp();
        DialogRun run =
            RunDialog(id, {TakeKeyboard(), Press("space")});
        EXPECT_EQ(run.result, IDOK) << id;
        TearDown();
    }
}

TEST_F(DialogInput, EnterOnAFieldPressesTheDefaultButton)
{
    DialogRun run = RunDialog(IDD_DIVISION,
                              {TakeKeyboard(), Press("Tab Tab 4 2"), FieldBecomes(IDC_SIGMA, "42"), Press("Return")});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(scene.sigma, 42.0);
    // back() on an empty vector is undefined, so the test stops here if no command was recorded.
    ASSERT_FALSE(run.commands.empty());
    // The low word is the control id and the high word the notification code, 0 for a button
    // click.
    EXPECT_EQ(run.commands.back(), MAKEWPARAM(IDOK, 0));
    EXPECT_NE(run.commandSources.back(), 0); // the OK button's handle
}

TEST_F(DialogInput, EnterOnAFocusedButtonPressesThatButton)
{
    // Tab moves from OK to Cancel, so Return presses Cancel and the 33 set beforehand is dropped.
    DialogRun run = RunDialog(IDD_DIVISION,
                              {SetText(IDC_SIGMA, "33"), TakeKeyboard(), Press("Tab Return")});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(scene.sigma, 10.0);
}

TEST_F(DialogInput, EnterWithABadFieldShowsTheBoxAndKeepsTheDialog)
{
    // Four Tabs pass Cancel, the defaults button and 1005 to reach 1006. The wait for one recorded
    // box must come before the check, which reads entry 0.
    DialogRun run = RunDialog(IDD_HEIGHTS,
                              {TakeKeyboard(), Press("Tab Tab Tab Tab"), Press("minus 2 0 0"),
                               FieldBecomes(1006, "-200"), Press("Return"),
                               WaitFor([](HWND) { return RecordedBoxes().size() == 1; }), Check([](HWND dialog) {
                                   EXPECT_EQ(RecordedBoxes()[0].owner, dialog);
                                   EXPECT_EQ(RecordedBoxes()[0].text, "数値の入力エラーです");
                               }),
                               Press("Escape")});
    // Escape could only give this result if the dialog was still open after the refused Return.
    EXPECT_EQ(run.result, IDCANCEL);
    for (double h : scene.initialHeights)
        EXPECT_EQ(h, 0.0);
}

TEST_F(DialogInput, EscapeAndTheCloseBoxAreCancel)
{
    DialogRun escaped = RunDialog(IDD_HEIGHTS,
                                  {TakeKeyboard(), Press("Tab Tab Tab 9"), FieldBecomes(1005, "9"), Press("Escape")});
    EXPECT_EQ(escaped.result, IDCANCEL);
    EXPECT_EQ(scene.initialHeights[0], 0.0);
    ASSERT_FALSE(escaped.commands.empty());
    EXPECT_EQ(escaped.commands.back(), MAKEWPARAM(IDCANCEL, 0));

    for (int id : {IDD_ABOUT, IDD_DIVISION}) {
        SetUp();
        DialogRun closed = RunDialog(id,
                                     {[](HWND dialog) {
                                          // This step can run more than once, as it returns false
                                          // until the window is viewable. Setting the same text
                                          // again changes nothing, and the close request goes out
                                          // only on the pass that returns true.
                                          SetDlgItemText(dialog, IDC_SIGMA, "77"); // the division dialog's
                                          unsigned long x = FrameWindowId(dialog);
                                          if (!x || !Viewable(x))
                                              return false;
                                          RequestClose(x);
                                          return true;
                                      }});
        EXPECT_EQ(closed.result, IDCANCEL) << id;
        ASSERT_FALSE(closed.commands.empty());
        EXPECT_EQ(closed.commands.back(), MAKEWPARAM(IDCANCEL, 0));
        EXPECT_EQ(scene.sigma, 10.0);

        SetUp();
        DialogRun esc = RunDialog(id, {TakeKeyboard(), Press("Escape")});
        EXPECT_EQ(esc.result, IDCANCEL) << id;
    }
}

struct Placement {
    int templateId;
    const char *caption;
    int x, y, cx, cy; // dialog units
};

// Only the first row has a non-zero origin, so it alone shows that x and y are scaled and applied;
// the others just sit at the client area's corner.
const Placement kPlacements[] = {
    {IDD_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報", 22, 17, 189, 76},
    {IDD_DIVISION, "分割の設定", 0, 0, 170, 86},
    {IDD_COLOUR, "色の設定", 0, 0, 255, 149},
    {IDD_MATERIAL, "材質の設定", 0, 0, 197, 93},
    {IDD_HEIGHTS, "高さの初期設定", 0, 0, 157, 87},
};

// Size from the template in the dialog's own units, placed relative to the
// owner's client area, titled with the caption.
TEST_F(DialogInput, DialogsSitWhereTheirTemplatesSay)
{
    for (const Placement &p : kPlacements) {
        SCOPED_TRACE(p.caption);
        RunDialog(p.templateId,
                  {WaitFor([](HWND dialog) { return FrameWindowId(dialog) != 0; }), Wait(5),
                   Check([&](HWND dialog) {
                       // MapDialogRect converts corners in place, so the size is first turned into
                       // right and bottom: the first row becomes 22, 17, 211, 93.
                       RECT r = {p.x, p.y, p.x + p.cx, p.y + p.cy};
                       // An ASSERT inside the lambda leaves only the lambda, so the Post step
                       // still follows and closes the dialog.
                       ASSERT_TRUE(MapDialogRect(dialog, &r));
                       ScreenRect window = WindowRect(FrameWindowId(dialog));
                       ScreenRect client = WindowRect(ClientWindowId(HarnessMainWindow()));
                       EXPECT_EQ(window.width, r.right - r.left);
                       EXPECT_EQ(window.height, r.bottom - r.top);
                       // Both windows are measured in screen coordinates; subtracting the client
                       // origin makes the position relative to the owner.
                       EXPECT_EQ(window.x - client.x, r.left);
                       EXPECT_EQ(window.y - client.y, r.top);
                       std::vector<unsigned long> titled = FindWindows(p.caption);
                       ASSERT_EQ(titled.size(), 1u);
                       EXPECT_EQ(titled[0], FrameWindowId(dialog));
                   }),
                   Post(IDCANCEL)});
    }
}

TEST_F(DialogInput, DialogUnitsComeFromTheFont)
{
    // 19 * 7 / 4 is 33.25, rounded to the nearest integer.
    EXPECT_EQ(MulDiv(19, 7, 4), 33);
    EXPECT_EQ(MulDiv(10, 13, 8), 16);  // 16.25
    EXPECT_EQ(MulDiv(6, 13, 8), 10);   // 9.75
    EXPECT_EQ(MulDiv(5, 3, 2), 8);     // 7.5 away from zero
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    EXPECT_EQ(MulDiv(5, -3, -2), 8);
    // A zero divisor returns -1, as does a result too large for 32 bits, such as 2^33 on the next
    // line.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(0x40000000, 8, 1), -1);
    // The same product, 2^33, is fine when the quotient fits: it must be held in 64 bits before
    // dividing by 16.
    EXPECT_EQ(MulDiv(0x40000000, 8, 16), 0x20000000);

    // Horizontal units are quarters of the font's average character width and vertical ones
    // eighths of its height, so a 4 by 8 rectangle maps to exactly one base unit each way.
    RECT settings = {0, 0, 4, 8}, about = {0, 0, 4, 8};
    RunDialog(IDD_DIVISION,
              {Check([&](HWND dialog) { EXPECT_TRUE(MapDialogRect(dialog, &settings)); }), Post(IDCANCEL)});
    RunDialog(IDD_ABOUT,
              {Check([&](HWND dialog) { EXPECT_TRUE(MapDialogRect(dialog, &about)); }), Post(IDCANCEL)});
    // 9 point is 12 pixels at 96 dpi, 12 point 16: a Japanese proportional
    // face that size averages 6-8 and 8-11 pixels per Latin letter.
    EXPECT_GE(settings.right, 6);
    EXPECT_LE(settings.right, 8);
    EXPECT_GE(settings.bottom, 12);
    EXPECT_LE(settings.bottom, 16);
    EXPECT_GT(about.right, settings.right);
    EXPECT_GT(about.bottom, settings.bottom);
    RECT none = {0, 0, 4, 8};
    EXPECT_FALSE(MapDialogRect(nullptr, &none));
}

// Edges may coincide: a rectangle lies inside itself.
bool Inside(const RECT &a, const RECT &b)
{
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}
// Comparisons are strict, so controls that merely share an edge, one ending at 10 and the next
// starting at 10, do not overlap.
bool Overlap(const RECT &a, const RECT &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// In pixels, no control covers another (only a group box holds the controls
// inside it), and every control lies within the dialog.
TEST_F(DialogInput, ControlsNeitherOverlapNorLeaveTheDialog)
{
    for (const Placement &p : kPlacements) {
        SCOPED_TRACE(p.caption);
        const DialogResource *t = FindDialogResource(MAKEINTRESOURCE(p.templateId));
        ASSERT_NE(t, nullptr);
        RunDialog(p.templateId,
                  {Check([&](HWND dialog) {
                       RECT whole = {0, 0, t->cx, t->cy};
                       MapDialogRect(dialog, &whole);
                       std::vector<RECT> rects;
                       for (int k = 0; k < t->count; ++k) {
                           const DialogItemResource &i = t->items[k];
                           RECT r = {i.x, i.y, i.x + i.cx, i.y + i.cy};
                           MapDialogRect(dialog, &r);
                           EXPECT_TRUE(Inside(r, whole)) << k;
                           // One rectangle is added per item, so rects and t->items share their
                           // indices, which the pair loop below relies on.
                           rects.push_back(r);
                       }
                       for (int a = 0; a < t->count; ++a)
                           for (int b = a + 1; b < t->count; ++b) {
                               // The low four bits hold the button type. The kind is tested first
                               // because the same bits mean something else in the styles of other
                               // controls.
                               bool groupA = t->items[a].kind == CONTROL_BUTTON &&
                                             (t->items[a].style & 0xF) == BS_GROUPBOX;
                               bool groupB = t->items[b].kind == CONTROL_BUTTON &&
                                             (t->items[b].style & 0xF) == BS_GROUPBOX;
                               // The exemption needs full containment: a control that straddles a
                               // group box's border is still reported as overlapping.
                               if ((groupA && Inside(rects[b], rects[a])) || (groupB && Inside(rects[a], rects[b])))
                                   continue;
                               EXPECT_FALSE(Overlap(rects[a], rects[b])) << "items " << a << " and " << b;
                           }
                   }),
                   Post(IDCANCEL)});
    }
}

} // namespace
