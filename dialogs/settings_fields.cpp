/*
 * Moves numbers between scene variables and dialog fields, formatting them on the way out and
 * parsing and range-checking them on the way back.
 */
#include "dialogs/settings_fields.h"

#include "dialogs/number_field.h"

#include <cstdio>

void FillFields(HWND dialog, const NumberFieldSpec *fields, int count)
{
    for (int k = 0; k < count; ++k) {
        char text[FIELD_TEXT_SIZE];
        // Rounding is visible to the scene: 0.126 is shown as 0.13, and OK then stores 0.13 even
        // if nobody edited the field.
        std::snprintf(text, sizeof text, "%.2f", *fields[k].target);
        SetDlgItemText(dialog, fields[k].id, text);
    }
}

void FillDefaultTexts(HWND dialog, const NumberFieldSpec *fields, int count)
{
    for (int k = 0; k < count; ++k)
        SetDlgItemText(dialog, fields[k].id, fields[k].defaultText);
}

void ShowInputError(HWND dialog)
{
    MessageBox(dialog, "数値の入力エラーです", "Error", MB_OK | MB_ICONWARNING);
}

int ValidateAndStore(HWND dialog, const NumberFieldSpec *fields, int count, StoreRule rule)
{
    double values[MAX_DIALOG_FIELDS];
    // Refused without an error box, before a larger count could run past values.
    if (count > MAX_DIALOG_FIELDS)
        return 0;
    for (int k = 0; k < count; ++k) {
        char text[FIELD_TEXT_SIZE];
        GetDlgItemText(dialog, fields[k].id, text, FIELD_TEXT_SIZE);
        if (!ParseNumberField(text, fields[k].lo, fields[k].hi, &values[k])) {
            ShowInputError(dialog);
            return 0;
        }
        if (rule == STORE_EACH_AS_IT_PASSES)
            *fields[k].target = values[k];
    }
    // A bad field has returned by now, so the targets change together or not at all.
    if (rule == STORE_ALL_AFTER_LAST)
        for (int k = 0; k < count; ++k)
            *fields[k].target = values[k];
    return 1;
}
