// The four settings dialogs: each field's control, scene value, accepted
// range (inclusive) and the text "初期化" writes.
#include "dialogs/dialog_procs.h"

#include "resources/resource_ids.h"
#include "terrain/grid.h"
#include "terrain/scene.h"

#define COUNT(fields) (int)(sizeof fields / sizeof fields[0])

static const NumberFieldSpec divisionFields[] = {
    {IDC_SIGMA, &scene.sigma, 1.0, 100.0, "10.00"},
    {IDC_SMOOTHNESS, &scene.smoothness, 0.0, 100.0, "2.00"},
};
const SettingsDialogForm divisionSettings = {IDD_DIVISION, divisionFields, COUNT(divisionFields),
                                             STORE_EACH_AS_IT_PASSES, nullptr};

// In validation order: high, mid, low; red, green, blue.
static const NumberFieldSpec colourFields[] = {
    {IDC_HIGH_RED, &scene.highColour.red, 0.0, 1.0, "1.00"},
    {IDC_HIGH_GREEN, &scene.highColour.green, 0.0, 1.0, "1.00"},
    {IDC_HIGH_BLUE, &scene.highColour.blue, 0.0, 1.0, "1.00"},
    {IDC_MID_RED, &scene.midColour.red, 0.0, 1.0, "1.00"},
    {IDC_MID_GREEN, &scene.midColour.green, 0.0, 1.0, "1.00"},
    {IDC_MID_BLUE, &scene.midColour.blue, 0.0, 1.0, "0.00"},
    {IDC_LOW_RED, &scene.lowColour.red, 0.0, 1.0, "0.00"},
    {IDC_LOW_GREEN, &scene.lowColour.green, 0.0, 1.0, "1.00"},
    {IDC_LOW_BLUE, &scene.lowColour.blue, 0.0, 1.0, "0.00"},
};
const SettingsDialogForm colourSettings = {IDD_COLOUR, colourFields, COUNT(colourFields), STORE_ALL_AFTER_LAST,
                                           nullptr};

static const NumberFieldSpec materialFields[] = {
    {IDC_SPECULAR_RED, &scene.specular.red, 0.0, 1.0, "1.00"},
    {IDC_SPECULAR_GREEN, &scene.specular.green, 0.0, 1.0, "1.00"},
    {IDC_SPECULAR_BLUE, &scene.specular.blue, 0.0, 1.0, "1.00"},
    {IDC_SHININESS, &scene.shininess, 0.0, 128.0, "64.00"},
};
const SettingsDialogForm materialSettings = {IDD_MATERIAL, materialFields, COUNT(materialFields),
                                             STORE_ALL_AFTER_LAST, nullptr};

// Field k = 3a + n (dialog row a, column n) edits initialHeights[a + 3n]:
// the block is a top view of the base grid, x to the right, z downwards.
#define HEIGHT_FIELD(k) {heightFieldIds[k], &scene.initialHeights[(k) / 3 + 3 * ((k) % 3)], -100.0, 100.0, "0.00"}
static const NumberFieldSpec heightFields[9] = {
    HEIGHT_FIELD(0), HEIGHT_FIELD(1), HEIGHT_FIELD(2), HEIGHT_FIELD(3), HEIGHT_FIELD(4),
    HEIGHT_FIELD(5), HEIGHT_FIELD(6), HEIGHT_FIELD(7), HEIGHT_FIELD(8),
};
#undef HEIGHT_FIELD

// Before any subdivision the visible grid is the base grid; out of memory
// keeps the old one on screen.
static void RebuildBaseGridIfUnrefined()
{
    if (scene.level == 0)
        RebuildBaseGrid();
}

const SettingsDialogForm heightsSettings = {IDD_HEIGHTS, heightFields, COUNT(heightFields),
                                            STORE_EACH_AS_IT_PASSES, RebuildBaseGridIfUnrefined};

static_assert(COUNT(colourFields) <= MAX_DIALOG_FIELDS && COUNT(heightFields) <= MAX_DIALOG_FIELDS,
              "the largest dialogs fit the back-up");
