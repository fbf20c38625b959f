/*
 * Edits the scene's sigma (1 to 100) and smoothness (0 to 100) through a two-row field table.
 * Opening saves both values and fills the controls. OK validates and stores in table order, and
 * Cancel puts the saved values back.
 */
#include "dialogs/dialog_procs.h"

#include "dialogs/dialog_protocol.h"
#include "resources/resource_ids.h"
#include "terrain/scene.h"

static const NumberFieldSpec divisionFields[] = {
    {IDC_SIGMA, &scene.sigma, 1.0, 100.0, "10.00"},
    {IDC_SMOOTHNESS, &scene.smoothness, 0.0, 100.0, "2.00"},
};
static const int divisionFieldCount = sizeof divisionFields / sizeof divisionFields[0];

static double sigmaBackup, smoothnessBackup;

INT_PTR CALLBACK DivisionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        sigmaBackup = scene.sigma;
        smoothnessBackup = scene.smoothness;
        FillFields(dialog, divisionFields, divisionFieldCount);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // sigma is stored as soon as it passes, before smoothness is read.
            if (ValidateAndStore(dialog, divisionFields, divisionFieldCount, STORE_EACH_AS_IT_PASSES))
                EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            // Needed even when no OK succeeded: sigma 20 with smoothness 150 stores the 20, fails
            // on the second field and leaves the dialog open with scene.sigma already changed.
            scene.sigma = sigmaBackup;
            scene.smoothness = smoothnessBackup;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DEFAULTS:
            FillDefaultTexts(dialog, divisionFields, divisionFieldCount);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
