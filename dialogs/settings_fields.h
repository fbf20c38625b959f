// The numeric fields of a settings dialog: shown with two decimals, read
// back with a range check, the input-error box, the default texts.
#ifndef DIALOGS_SETTINGS_FIELDS_H
#define DIALOGS_SETTINGS_FIELDS_H

#include "platform/winapi.h"

// One numeric field and the scene value behind it.
struct NumberFieldSpec {
    int id;
    double *target;
    double lo, hi; // inclusive
    const char *defaultText; // what "初期化" writes
};

// The most fields a dialog has room for.
enum { MAX_DIALOG_FIELDS = 16 };

// When validated values reach the scene.
enum StoreRule { STORE_EACH_AS_IT_PASSES, STORE_ALL_AFTER_LAST };

// Writes each target into its field with "%.2f".
void FillFields(HWND dialog, const NumberFieldSpec *fields, int count);
// Writes each field's default text; the scene is not touched.
void FillDefaultTexts(HWND dialog, const NumberFieldSpec *fields, int count);

// Validates the fields in the given order (at most MAX_DIALOG_FIELDS). At the first bad one the
// input-error box is shown (owned by the dialog) and 0 returned; values
// already stored under STORE_EACH_AS_IT_PASSES stay stored. 1 when all passed
// and all were stored.
int ValidateAndStore(HWND dialog, const NumberFieldSpec *fields, int count, StoreRule rule);

// The box for a bad field.
void ShowInputError(HWND dialog);

#endif
