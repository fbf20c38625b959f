/*
 * Edits the scene's specular colour and shininess through one table of numeric fields. Opening
 * copies the scene values into two backups and then into the fields; OK checks the texts and
 * writes the scene, and Cancel writes the backups back. The backups are file-level statics, so the
 * procedure serves one open dialog at a time.
 */
#include "dialogs/dialog_procs.h"

#include "dialogs/dialog_protocol.h"
#include "resources/resource_ids.h"
#include "terrain/scene.h"

static const NumberFieldSpec materialFields[] = {
    {IDC_SPECULAR_RED, &scene.specular.red, 0.0, 1.0, "1.00"},
    {IDC_SPECULAR_GREEN, &scene.specular.green, 0.0, 1.0, "1.00"},
    {IDC_SPECULAR_BLUE, &scene.specular.blue, 0.0, 1.0, "1.00"},
    {IDC_SHININESS, &scene.shininess, 0.0, 128.0, "64.00"},
};
static const int materialFieldCount = sizeof materialFields / sizeof materialFields[0];

static ColourRgb specularBackup;
static double shininessBackup;

INT_PTR CALLBACK MaterialDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        specularBackup = scene.specular;
        shininessBackup = scene.shininess;
        FillFields(dialog, materialFields, materialFieldCount);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // A bad field keeps the dialog open and the scene unchanged, as nothing is stored
            // until the last field has passed.
            if (ValidateAndStore(dialog, materialFields, materialFieldCount, STORE_ALL_AFTER_LAST))
                EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            scene.specular = specularBackup;
            scene.shininess = shininessBackup;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DEFAULTS:
            FillDefaultTexts(dialog, materialFields, materialFieldCount);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
