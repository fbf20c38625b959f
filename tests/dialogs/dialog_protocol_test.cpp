// The four settings dialogs and the About box through the real dialog layer:
// opening, OK with its validation order and storing rule, Cancel, "初期化".
#include "dialogs/dialog_procs.h"
#include "platform/testing/testing.h"
#include "resources/resource_ids.h"
#include "terrain/grid.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"
#include "tests/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Plays scripted sessions against the dialogs: RunDialog opens one, works through a list of steps
// in order (type a text, post a command, check something while it is open) and hands back the
// command it closed with. What a session changed is then read from the global scene, the state the
// tests share with the dialogs. The settings dialogs are described in one table whose fields point
// straight into that scene, so a single loop can set, type and compare their values; later tests
// pick one dialog for a rule of its own. Message boxes are checked as recorded requests, except
// where recording is turned off.
struct Field {
    int id;
    double *value;
};

struct SettingsDialog {
    const char *name;
    int templateId;
    std::vector<Field> fields; // in validation order
    bool storesEach;           // each value as soon as it passes
    double lo, hi;             // range of the first field (others: see RangeOf)
};

// The pointers lead into the live scene, so a table stays valid while the values change. The order
// of the dialogs matters too: the defaults test pairs its own list with this one by index.
std::vector<SettingsDialog> SettingsDialogs()
{
    // Row a, column n of the block (field 3a + n) edits initialHeights[a + 3n],
    // worked out by hand.
    const int heightOfField[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
    std::vector<Field> heights;
    // With k = 1 (row 0, column 1) the table gives 3, so the second field of the top row edits
    // initialHeights[3], not initialHeights[1].
    for (int k = 0; k < 9; ++k)
        heights.push_back({heightFieldIds[k], &scene.initialHeights[heightOfField[k]]});
    return {
        {"division", IDD_DIVISION,
         {{IDC_SIGMA, &scene.sigma}, {IDC_SMOOTHNESS, &scene.smoothness}}, true, 1, 100},
        {"colour", IDD_COLOUR,
         {{IDC_HIGH_RED, &scene.highColour.red}, {IDC_HIGH_GREEN, &scene.highColour.green},
          {IDC_HIGH_BLUE, &scene.highColour.blue}, {IDC_MID_RED, &scene.midColour.red},
          {IDC_MID_GREEN, &scene.midColour.green}, {IDC_MID_BLUE, &scene.midColour.blue},
          {IDC_LOW_RED, &scene.lowColour.red}, {IDC_LOW_GREEN, &scene.lowColour.green},
          {IDC_LOW_BLUE, &scene.lowColour.blue}},
         false, 0, 1},
        {"material", IDD_MATERIAL,
         {{IDC_SPECULAR_RED, &scene.specular.red}, {IDC_SPECULAR_GREEN, &scene.specular.green},
          {IDC_SPECULAR_BLUE, &scene.specular.blue}, {IDC_SHININESS, &scene.shininess}},
         false, 0, 1},
        {"heights", IDD_HEIGHTS, heights, true, -100, 100},
    };
}

// Each field's accepted range.
void RangeOf(const SettingsDialog &d, size_t k, double *lo, double *hi)
{
    *lo = d.lo;
    *hi = d.hi;
    // Smoothness may go down to 0, while sigma, the first field, starts at 1.
    if (d.templateId == IDD_DIVISION && k == 1)
        *lo = 0;
    // Shininess shares the dialog with three colour parts that end at 1, but runs from 0 to 128.
    if (d.templateId == IDD_MATERIAL && k == 3)
        *hi = 128;
}

// Copies the numbers out of the scene, so that a later call can be compared with this one after a
// dialog has run.
std::vector<double> Values(const SettingsDialog &d)
{
    std::vector<double> v;
    for (const Field &f : d.fields)
        v.push_back(*f.value);
    return v;
}

// Gives the text a field is expected to show and the text the tests type: 0.126 becomes "0.13",
// 0.999 becomes "1.00".
std::string Fixed2(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

class DialogProtocol : public DialogFixture<false> {
protected:
    // Meant for a Check step, while the refused dialog is still open, since the box's owner is
    // compared with that dialog. It expects one box since recording last began, so a test with a
    // second refusal has to count for itself.
    static void ExpectOneInputErrorFrom(HWND dialog)
    {
        // A failed ASSERT returns from this function, which keeps the next line from indexing an
        // empty list.
        ASSERT_EQ(RecordedBoxes().size(), 1u);
        const BoxRequest &b = RecordedBoxes()[0];
        EXPECT_EQ(b.owner, dialog);
        EXPECT_EQ(b.text, "数値の入力エラーです");
        EXPECT_EQ(b.caption, "Error");
        EXPECT_EQ(b.type, (UINT)(MB_OK | MB_ICONWARNING));
    }
};

TEST_F(DialogProtocol, OpenShowsEachValueWithTwoDecimals)
{
    // Values whose two-decimal forms round up and down, keep a sign, carry.
    const double unit[] = {0.126, 0.333, 0.5, 0.999, 0.0, 1.0, 0.994, 0.005, 0.25};
    // Taken for fields whose upper bound is above 1: both division fields, the nine heights and
    // shininess, which as field 3 gets 0.004 and must show "0.00".
    const double wide[] = {12.5, 99.999, -37.5, 0.004, 64.0, -0.126, 100.0, -100.0, 1.234};
    for (const SettingsDialog &d : SettingsDialogs()) {
        SCOPED_TRACE(d.name);
        for (size_t k = 0; k < d.fields.size(); ++k) {
            double lo, hi;
            RangeOf(d, k, &lo, &hi);
            *d.fields[k].value = hi > 1 ? wide[k] : unit[k];
        }
        // Taken after the scene was filled and before the dialog opens, so it holds the full
        // numbers, not their two-decimal texts.
        std::vector<double> before = Values(d);
        // The dialog's description reaches it as WM_INITDIALOG's lParam.
        const SettingsDialogForm *settings = SettingsFor(d.templateId);
        DialogRun run = RunDialog(d.templateId, SettingsDialogProc,
                                  {Check([&](HWND dialog) {
                                       for (size_t k = 0; k < d.fields.size(); ++k)
                                           EXPECT_EQ(FieldText(dialog, d.fields[k].id), Fixed2(before[k]))
                                               << d.fields[k].id;
                                       // The first tab stop is the OK button.
                                       EXPECT_EQ((HWND)CurrentRun().initFocus, GetDlgItem(dialog, IDOK));
                                   }),
                                   Post(IDCANCEL)},
                                  (LPARAM)settings);
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(run.initParam, (LPARAM)settings);
        // An exact comparison: a value of 0.999 is shown as "1.00", yet has to be 0.999 again
        // after Cancel, so the shown text must not find its way back into the scene.
        EXPECT_EQ(Values(d), before);
        EXPECT_TRUE(RecordedBoxes().empty());
    }
}

TEST_F(DialogProtocol, OkStoresEverythingAndCloses)
{
    for (const SettingsDialog &d : SettingsDialogs()) {
        SCOPED_TRACE(d.name);
        std::vector<DialogStep> steps;
        std::vector<double> typed;
        for (size_t k = 0; k < d.fields.size(); ++k) {
            double lo, hi;
            RangeOf(d, k, &lo, &hi);
            // Alternately the bounds themselves (both inclusive) and a value inside.
            double v = k % 3 == 0 ? hi : k % 3 == 1 ? lo : (lo + hi) / 4;
            // The numbers chosen here survive the trip through two decimals (100, 0, 0.25, 128),
            // which is why the stored values can be compared exactly with what was typed.
            typed.push_back(v);
            steps.push_back(SetText(d.fields[k].id, Fixed2(v)));
        }
        steps.push_back(Post(IDOK));
        DialogRun run = RunDialog(d.templateId, steps);
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(Values(d), typed);
        EXPECT_TRUE(RecordedBoxes().empty());
    }
}

// For every field in turn: that field bad, and the last one bad as well.
// The first bad field in validation order stops the OK: one box, the dialog
// stays open with the texts as typed, values stored only by the dialog's
// rule; Cancel then brings back the values from the opening.
TEST_F(DialogProtocol, FirstBadFieldStopsOkAndCancelRestores)
{
    for (const SettingsDialog &d : SettingsDialogs()) {
        for (size_t bad = 0; bad < d.fields.size(); ++bad) {
            SCOPED_TRACE(std::string(d.name) + " field " + std::to_string(d.fields[bad].id));
            // Repeats the fixture's own setup for each field, paired with the TearDown at the end
            // of the round. The checks need it: the opening values must be fresh and the one
            // expected box must not be counted together with those of earlier rounds.
            SetUp();
            std::vector<double> opening = Values(d);
            std::vector<std::string> texts;
            std::vector<double> wanted;
            for (size_t k = 0; k < d.fields.size(); ++k) {
                double lo, hi;
                RangeOf(d, k, &lo, &hi);
                texts.push_back(Fixed2(lo + (hi - lo) * 0.375));
                // The expected value is read back from the text, because two decimals can lose a
                // part: sigma's 1 + 99 * 0.375 = 38.125 cannot be typed in full.
                wanted.push_back(std::stod(texts.back()));
            }
            double lo, hi;
            RangeOf(d, bad, &lo, &hi);
            // Even positions go below the range and odd ones above it: sigma gets "0.99", the
            // second colour field "1.01", the third height "-100.01".
            texts[bad] = bad % 2 ? Fixed2(hi + 0.01) : Fixed2(lo - 0.01); // just outside
            // With two bad fields there must still be a single box, which shows that validation
            // ends at the first. When the last field is itself the one under test, "x" replaces
            // its out-of-range number.
            texts.back() = "x";
            std::vector<DialogStep> steps;
            for (size_t k = 0; k < d.fields.size(); ++k)
                steps.push_back(SetText(d.fields[k].id, texts[k]));
            steps.push_back(Post(IDOK));
            // The lambda holds references to this round's locals, which is fine because RunDialog
            // plays the steps before the round ends.
            steps.push_back(Check([&](HWND dialog) {
                ExpectOneInputErrorFrom(dialog);
                for (size_t k = 0; k < d.fields.size(); ++k) {
                    EXPECT_EQ(FieldText(dialog, d.fields[k].id), texts[k]) << d.fields[k].id;
                    // In the heights dialog with field 4 bad, fields 0 to 3 already hold their new
                    // values and 4 to 8 the old ones. Colour and material store nothing until the
                    // whole dialog has passed.
                    bool stored = d.storesEach && k < bad;
                    EXPECT_EQ(*d.fields[k].value, stored ? wanted[k] : opening[k]) << d.fields[k].id;
                }
            }));
            steps.push_back(Post(IDCANCEL));
            DialogRun run = RunDialog(d.templateId, steps);
            EXPECT_EQ(run.result, IDCANCEL);
            // For division and heights this means undoing values that the refused OK had already
            // stored.
            EXPECT_EQ(Values(d), opening);
            TearDown();
        }
    }
}

TEST_F(DialogProtocol, DefaultsButtonRefillsTextsOnlyUntilOk)
{
    // Has to list the dialogs in the order of SettingsDialogs(); the ASSERT on templateId in the
    // loop stops the test if the two drift apart.
    struct Defaults {
        int templateId;
        std::vector<const char *> texts; // in validation order
    } defaults[] = {
        {IDD_DIVISION, {"10.00", "2.00"}},
        {IDD_COLOUR, {"1.00", "1.00", "1.00", "1.00", "1.00", "0.00", "0.00", "1.00", "0.00"}},
        {IDD_MATERIAL, {"1.00", "1.00", "1.00", "64.00"}},
        {IDD_HEIGHTS, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    std::vector<SettingsDialog> dialogs = SettingsDialogs();
    for (size_t n = 0; n < dialogs.size(); ++n) {
        const SettingsDialog &d = dialogs[n];
        SCOPED_TRACE(d.name);
        ASSERT_EQ(defaults[n].templateId, d.templateId);
        // Moves the scene away from the defaults first, for instance sigma to 62.875 and the
        // heights to 25, so that refilled texts can be told from the ones the dialog opened with.
        for (size_t k = 0; k < d.fields.size(); ++k) {
            double lo, hi;
            RangeOf(d, k, &lo, &hi);
            *d.fields[k].value = lo + (hi - lo) * 0.625; // none of them a default
        }
        std::vector<double> before = Values(d);
        // The check sits between the button and OK, the one moment when the texts already show the
        // defaults and the scene still holds the old values.
        DialogRun run = RunDialog(d.templateId,
                                  {Post(IDC_DEFAULTS), Check([&](HWND dialog) {
                                       for (size_t k = 0; k < d.fields.size(); ++k)
                                           EXPECT_EQ(FieldText(dialog, d.fields[k].id), defaults[n].texts[k]);
                                       EXPECT_EQ(Values(d), before); // nothing stored yet
                                   }),
                                   Post(IDOK)});
        EXPECT_EQ(run.result, IDOK);
        for (size_t k = 0; k < d.fields.size(); ++k)
            EXPECT_EQ(Fixed2(*d.fields[k].value), defaults[n].texts[k]) << d.fields[k].id;
    }
}

TEST_F(DialogProtocol, DivisionStoresSigmaBeforeSmoothnessIsRead)
{
    DialogRun run = RunDialog(IDD_DIVISION,
                              {SetText(IDC_SIGMA, "20"), SetText(IDC_SMOOTHNESS, "abc"), Post(IDOK),
                               Check([](HWND dialog) {
                                   ExpectOneInputErrorFrom(dialog);
                                   // The refused OK has already stored sigma, because this dialog
                                   // stores each value as soon as it passes.
                                   EXPECT_EQ(scene.sigma, 20.0);
                                   EXPECT_EQ(scene.smoothness, 2.0);
                                   EXPECT_EQ(FieldText(dialog, IDC_SMOOTHNESS), "abc");
                               }),
                               // A sigma below 1 is refused before smoothness is looked at.
                               SetText(IDC_SIGMA, "0.5"), SetText(IDC_SMOOTHNESS, "3"), Post(IDOK),
                               Check([](HWND) {
                                   // The second refusal adds to the first, hence two boxes. Sigma
                                   // keeps the 20 from the first OK, and the valid "3" for
                                   // smoothness is not stored because validation ended at sigma.
                                   EXPECT_EQ(RecordedBoxes().size(), 2u);
                                   EXPECT_EQ(scene.sigma, 20.0);
                                   EXPECT_EQ(scene.smoothness, 2.0);
                               }),
                               Post(IDCANCEL)});
    EXPECT_EQ(run.result, IDCANCEL);
    // Cancel goes back to the value from the opening, 10, not to the 20 stored in between.
    EXPECT_EQ(scene.sigma, 10.0);
    EXPECT_EQ(scene.smoothness, 2.0);
}

TEST_F(DialogProtocol, MaterialShininessBounds)
{
    DialogRun refused = RunDialog(IDD_MATERIAL,
                                  {SetText(IDC_SHININESS, "128.5"), Post(IDOK),
                                   Check([](HWND dialog) { ExpectOneInputErrorFrom(dialog); }), Post(IDCANCEL)});
    EXPECT_EQ(refused.result, IDCANCEL);
    EXPECT_EQ(scene.shininess, 64.0);
    // Starts the recording afresh; otherwise the box from the refused 128.5 would still be in the
    // list when the second run expects none.
    RecordMessageBoxes(true);
    DialogRun accepted =
        RunDialog(IDD_MATERIAL, {SetText(IDC_SHININESS, "128"), Post(IDOK)});
    EXPECT_EQ(accepted.result, IDOK);
    EXPECT_EQ(scene.shininess, 128.0);
    EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(DialogProtocol, EmptyFieldIsAnInputError)
{
    // Clearing a field must not pass as typing 0, although 0 lies inside the colour range.
    DialogRun run = RunDialog(IDD_COLOUR,
                              {SetText(IDC_MID_BLUE, ""), Post(IDOK),
                               Check([](HWND dialog) { ExpectOneInputErrorFrom(dialog); }), Post(IDCANCEL)});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(scene.midColour.blue, 0.0);
}

// Exactly the first 255 bytes of a field are read into its 256-byte buffer:
// the 255th counts, and what lies beyond is never looked at.
TEST_F(DialogProtocol, LongFieldTextIsReadUpToItsLimit)
{
    // 254 zeros and the 7 make 255 bytes, so the text reads as 7. One byte less would give 0, and
    // one more would take in the "j" and be refused.
    std::string zeros(254, '0');
    DialogRun run = RunDialog(IDD_DIVISION,
                              {SetText(IDC_SIGMA, "5"), SetText(IDC_SMOOTHNESS, zeros + "7junk"), Post(IDOK)});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(scene.sigma, 5.0);
    EXPECT_EQ(scene.smoothness, 7.0);

    RecordMessageBoxes(true);
    // Cut to 255 digits this is still a number, about 1.1e254, so it is refused for lying above
    // 100. Sigma then keeps the 5 from the run before.
    std::string ones(300, '1');
    run = RunDialog(IDD_DIVISION,
                    {SetText(IDC_SIGMA, ones), Post(IDOK), Check([](HWND dialog) { ExpectOneInputErrorFrom(dialog); }),
                     Post(IDCANCEL)});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(scene.sigma, 5.0);
}

TEST_F(DialogProtocol, HeightsRebuildTheBaseGridAtOnceBeforeAnySubdivision)
{
    TerrainGrid old = scene.grid;
    long rows = LiveGridRows();
    // Field 1009 is the middle one of the block, which edits initialHeights[4], the centre of the
    // 3 x 3 base grid.
    DialogRun run = RunDialog(IDD_HEIGHTS, {SetText(1009, "50"), Post(IDOK)});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(scene.initialHeights[4], 50.0);
    ASSERT_NE(scene.grid, nullptr);
    // The address is sure to differ only if the new grid is allocated while the old one still
    // exists, the same order that lets the old grid survive a failed allocation.
    EXPECT_NE(scene.grid, old);
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(scene.grid[1][1].y, 50.0);
    EXPECT_EQ(scene.grid[1][1].x, 0.0);
    EXPECT_EQ(scene.grid[0][0].y, 0.0);
    EXPECT_EQ(scene.grid[1][1].ny, 1.0);
    EXPECT_EQ(LiveGridRows(), rows); // the old grid went
}

TEST_F(DialogProtocol, HeightsWaitForTheResetOnceSubdivided)
{
    // One subdivision turns 3 x 3 vertices into 5 x 5, so the centre moves from [1][1] to [2][2].
    // ASSERT, because [2][2] would be a corner if nothing had been subdivided.
    ASSERT_EQ(SubdivideTerrain(1), 1);
    TerrainGrid shown = scene.grid;
    double centre = scene.grid[2][2].y;
    DialogRun run = RunDialog(IDD_HEIGHTS, {SetText(1009, "50"), Post(IDOK)});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(scene.initialHeights[4], 50.0);
    EXPECT_EQ(scene.grid, shown);
    EXPECT_EQ(scene.vertexCount, 25);
    EXPECT_EQ(scene.grid[2][2].y, centre);
    // The reset builds the base grid from initialHeights, and there the 50 typed earlier shows up
    // at [1][1].
    ResetScene();
    EXPECT_EQ(scene.grid[1][1].y, 50.0);
}

TEST_F(DialogProtocol, HeightsKeepTheOldGridWhenMemoryRunsOut)
{
    TerrainGrid old = scene.grid;
    // With no rows left to allocate the rebuild fails, but OK still closes the dialog and stores
    // the height. The budget has to be lifted again before ResetScene, which needs rows for its
    // own grid.
    SetGridRowBudget(0);
    DialogRun run = RunDialog(IDD_HEIGHTS, {SetText(1005, "-20"), Post(IDOK)});
    SetGridRowBudget(-1);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(scene.initialHeights[0], -20.0);
    EXPECT_EQ(scene.grid, old);
    EXPECT_EQ(scene.vertexCount, 9);
    EXPECT_EQ(scene.grid[0][0].y, 0.0);
    ResetScene();
    EXPECT_EQ(scene.grid[0][0].y, -20.0);
}

// Row a, column n of the block edits initialHeights[a + 3n]: a top view with
// x to the right and z downwards.
TEST_F(DialogProtocol, HeightsBlockIsATopViewOfTheBaseGrid)
{
    std::vector<DialogStep> steps;
    for (int k = 0; k < 9; ++k)
        steps.push_back(SetText(heightFieldIds[k], std::to_string(10 * (k + 1))));
    steps.push_back(Post(IDOK));
    DialogRun run = RunDialog(IDD_HEIGHTS, steps);
    EXPECT_EQ(run.result, IDOK);
    for (int a = 0; a < 3; ++a)
        for (int n = 0; n < 3; ++n) {
            // The grid's first index runs along x and its second along z, so column comes before
            // row. Row 1, column 2 was typed as 60 and must be found in grid[2][1], at x = 100 and
            // z = 0.
            const GridVertex &v = scene.grid[n][a];
            EXPECT_EQ(v.y, 10.0 * (3 * a + n + 1)) << a << "," << n;
            EXPECT_EQ(v.x, 100.0 * n - 100.0);
            EXPECT_EQ(v.z, 100.0 * a - 100.0);
        }
}

// Opened without its description the settings procedure touches nothing,
// and OK and Cancel still close the dialog.
TEST_F(DialogProtocol, SettingsProcedureWithoutADescriptionOnlyCloses)
{
    for (int command : {IDOK, IDCANCEL}) {
        double sigma = scene.sigma;
        DialogRun run = RunDialog(IDD_DIVISION, SettingsDialogProc,
                                  {SetText(IDC_SIGMA, "55"), Post(IDC_DEFAULTS), Check([](HWND dialog) {
                                       // The text is still "55", so the defaults button did
                                       // nothing; afterwards sigma must be unchanged even when the
                                       // command was OK and 55 lies in range.
                                       EXPECT_EQ(FieldText(dialog, IDC_SIGMA), "55");
                                   }),
                                   Post(command)});
        EXPECT_EQ(run.result, command);
        EXPECT_EQ(scene.sigma, sigma);
        EXPECT_TRUE(RecordedBoxes().empty());
    }
}

TEST_F(DialogProtocol, AboutBoxClosesWithTheCommandItGot)
{
    for (int command : {IDOK, IDCANCEL}) {
        double sigma = scene.sigma;
        TerrainGrid grid = scene.grid;
        DialogRun run = RunDialog(IDD_ABOUT,
                                  {Check([](HWND dialog) {
                                       EXPECT_NE(GetDlgItem(dialog, IDC_ABOUT_ICON), nullptr);
                                       EXPECT_EQ(FieldText(dialog, IDOK), "OK");
                                       // The id -1 is the one Windows resources give to static
                                       // text (IDC_STATIC).
                                       EXPECT_EQ(FieldText(dialog, -1), "くれのぴ ver.1.0");
                                   }),
                                   Post(command)});
        EXPECT_EQ(run.result, command);
        EXPECT_EQ(scene.sigma, sigma);
        EXPECT_EQ(scene.grid, grid);
    }
}

// The real box: owned by the dialog, modal above it while the main window's
// timer keeps ticking, and the dialog is still there when it has gone.
TEST_F(DialogProtocol, RealInputErrorBoxAboveTheDialog)
{
    // Turns recording off, so that the refusal opens an actual window for the steps to wait for,
    // look at and close.
    RecordMessageBoxes(false);
    long ticksWithBox = 0;
    DialogRun run = RunDialog(
        IDD_DIVISION,
        {SetText(IDC_SMOOTHNESS, "-1"), Post(IDOK), WaitFor([](HWND) { return ActiveMessageBox() != nullptr; }),
         Check([&](HWND dialog) {
             ticksWithBox = HarnessTicks();
             EXPECT_TRUE(IsWindow(dialog));
             EXPECT_NE(FrameWindowId(ActiveMessageBox()), 0u);
         }),
         Wait(5), Check([&](HWND) {
             // ticksWithBox was taken in an earlier step with the box already open, so the five
             // further ticks must have come while it was up.
             EXPECT_GE(HarnessTicks(), ticksWithBox + 5); // the timer still runs under the box
             SendMessage(ActiveMessageBox(), WM_CLOSE, 0, 0);
         }),
         WaitFor([](HWND) { return ActiveMessageBox() == nullptr; }), Check([](HWND dialog) {
             EXPECT_EQ(FieldText(dialog, IDC_SMOOTHNESS), "-1");
             EXPECT_NE(FrameWindowId(dialog), 0u);
         }),
         Post(IDCANCEL)});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(run.stalled, 0);
}

TEST_F(DialogProtocol, FieldReadsKeepToTheirCount)
{
    RunDialog(IDD_DIVISION,
              {SetText(IDC_SIGMA, std::string(300, '7')), Check([](HWND dialog) {
                   char buffer[300];
                   // The fill makes untouched bytes visible: a 'Z' that is still there was not
                   // written.
                   std::memset(buffer, 'Z', sizeof buffer);
                   // The count includes the terminator: 255 gives 254 characters, the '\0' at
                   // index 254, and index 255 stays as it was.
                   EXPECT_EQ(GetDlgItemText(dialog, IDC_SIGMA, buffer, 255), 254u);
                   EXPECT_EQ(buffer[253], '7');
                   EXPECT_EQ(buffer[254], '\0');
                   EXPECT_EQ(buffer[255], 'Z');
                   // A count of 1 has room for the terminator alone, while a count of 0 must not
                   // write even that.
                   EXPECT_EQ(GetDlgItemText(dialog, IDC_SIGMA, buffer, 1), 0u);
                   EXPECT_EQ(buffer[0], '\0');
                   buffer[0] = 'Z';
                   EXPECT_EQ(GetDlgItemText(dialog, IDC_SIGMA, buffer, 0), 0u);
                   EXPECT_EQ(buffer[0], 'Z');
                   // With an unknown id the result is 0 and the buffer becomes an empty string, so
                   // a caller does not go on to read its old content.
                   EXPECT_EQ(GetDlgItemText(dialog, 4242, buffer, 255), 0u);
                   EXPECT_EQ(buffer[0], '\0');
                   EXPECT_FALSE(SetDlgItemText(dialog, 4242, "1"));
                   EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
                   EXPECT_EQ(FieldText(dialog, IDC_DEFAULTS), "初期化");
                   EXPECT_EQ(FieldText(dialog, IDCANCEL), "キャンセル");
                   // A short buffer takes whole characters only: "初期" is 6 bytes,
                   // so 8 bytes (7 and the end) stop before the third character.
                   std::memset(buffer, 'Z', sizeof buffer);
                   EXPECT_EQ(GetDlgItemText(dialog, IDC_DEFAULTS, buffer, 8), 6u);
                   EXPECT_STREQ(buffer, "初期");
                   EXPECT_FALSE(EndDialog(nullptr, 1));
               }),
               Post(IDCANCEL)});
}

} // namespace
