/*
 * Edits the scene's high, mid and low colours through nine number fields, each ranging from 0.0 to
 * 1.0. One table ties each control to its scene value, range and default text, and the shared
 * field helpers use it to fill, validate and store. Opening copies the colours into file-level
 * backups, which Cancel writes back.
 */
#include "dialogs/dialog_procs.h"

#include "dialogs/dialog_protocol.h"
#include "resources/resource_ids.h"
#include "terrain/scene.h"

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
static const int colourFieldCount = sizeof colourFields / sizeof colourFields[0];

// Static because the procedure returns between messages. There is one set, so two of these dialogs
// open at once would overwrite each other's backups.
static ColourRgb highBackup, midBackup, lowBackup;

INT_PTR CALLBACK ColourDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        highBackup = scene.highColour;
        midBackup = scene.midColour;
        lowBackup = scene.lowColour;
        FillFields(dialog, colourFields, colourFieldCount);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // One bad component keeps all nine unchanged.
            if (ValidateAndStore(dialog, colourFields, colourFieldCount, STORE_ALL_AFTER_LAST))
                EndDialog(dialog, IDOK);
            // The click counts as handled even when validation fails; without EndDialog the dialog
            // stays open.
            return TRUE;
        case IDCANCEL:
            scene.highColour = highBackup;
            scene.midColour = midBackup;
            scene.lowColour = lowBackup;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DEFAULTS:
            FillDefaultTexts(dialog, colourFields, colourFieldCount);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
