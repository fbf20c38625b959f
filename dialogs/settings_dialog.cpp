/*
 * Runs one dialog procedure for every settings form. The form arrives through the creation
 * parameter; WM_INITDIALOG saves the value behind each field and keeps the form for the commands
 * that follow. OK stores the fields and then runs the form's optional follow-up call, while Cancel
 * puts the saved values back.
 */
#include "dialogs/dialog_procs.h"

#include "resources/resource_ids.h"

// The dialog open now and the values it found: settings dialogs are modal,
// so there is never more than one.
static struct {
    HWND dialog;
    const SettingsDialogForm *form;
    double backup[MAX_DIALOG_FIELDS];
} current;

// Matters after a failed OK too: under STORE_EACH_AS_IT_PASSES the fields before the bad one have
// already changed the scene.
static void Restore()
{
    for (int k = 0; k < current.form->count; ++k)
        *current.form->fields[k].target = current.backup[k];
}

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const SettingsDialogForm *form = (const SettingsDialogForm *)lParam;
        // Cleared before the form is checked, so that a refused form cannot leave the previous
        // dialog's form in use.
        current.dialog = nullptr;
        current.form = nullptr;
        if (!form || form->count > MAX_DIALOG_FIELDS)
            return TRUE; // no description: OK and Cancel only close it
        current.dialog = dialog;
        current.form = form;
        for (int k = 0; k < form->count; ++k)
            current.backup[k] = *form->fields[k].target;
        FillFields(dialog, form->fields, form->count);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (dialog != current.dialog || !current.form) {
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    const SettingsDialogForm *form = current.form;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (ValidateAndStore(dialog, form->fields, form->count, form->rule)) {
            // Runs after the store, so the follow-up sees the new values.
            if (form->afterStore)
                form->afterStore();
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
        FillDefaultTexts(dialog, form->fields, form->count);
        return TRUE;
    }
    return FALSE;
}

INT_PTR OpenSettingsDialog(HINSTANCE instance, HWND owner, const SettingsDialogForm *settings)
{
    return DialogBoxParam(instance, MAKEINTRESOURCE(settings->templateId), owner, SettingsDialogProc,
                          (LPARAM)settings);
}
