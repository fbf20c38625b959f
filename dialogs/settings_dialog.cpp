#include "dialogs/dialog_procs.h"

#include "resources/resource_ids.h"

// The dialog open now and the values it found: settings dialogs are modal,
// so there is never more than one.
static struct {
    HWND dialog;
    const SettingsDialogSpec *spec;
    double backup[MAX_DIALOG_FIELDS];
} current;

static void Restore()
{
    for (int k = 0; k < current.spec->count; ++k)
        *current.spec->fields[k].target = current.backup[k];
}

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const SettingsDialogSpec *spec = (const SettingsDialogSpec *)lParam;
        current.dialog = nullptr;
        current.spec = nullptr;
        if (!spec || spec->count > MAX_DIALOG_FIELDS)
            return TRUE; // no description: OK and Cancel only close it
        current.dialog = dialog;
        current.spec = spec;
        for (int k = 0; k < spec->count; ++k)
            current.backup[k] = *spec->fields[k].target;
        FillFields(dialog, spec->fields, spec->count);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (dialog != current.dialog || !current.spec) {
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    const SettingsDialogSpec *spec = current.spec;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (ValidateAndStore(dialog, spec->fields, spec->count, spec->rule)) {
            if (spec->afterStore)
                spec->afterStore();
            current.dialog = nullptr;
            EndDialog(dialog, IDOK);
        }
        return TRUE;
    case IDCANCEL:
        Restore();
        current.dialog = nullptr;
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case IDC_DEFAULTS:
        FillDefaultTexts(dialog, spec->fields, spec->count);
        return TRUE;
    }
    return FALSE;
}

INT_PTR OpenSettingsDialog(HINSTANCE instance, HWND owner, const SettingsDialogSpec *settings)
{
    return DialogBoxParam(instance, MAKEINTRESOURCE(settings->templateId), owner, SettingsDialogProc,
                          (LPARAM)settings);
}
