// Procedures of the settings dialogs and the About box, for DialogBoxParam.
#ifndef DIALOGS_DIALOG_PROCS_H
#define DIALOGS_DIALOG_PROCS_H

#include "dialogs/settings_fields.h"
#include "platform/winapi.h"

// One settings dialog as data: its template, its fields in validation order,
// when their values reach the scene and what follows an accepted OK.
struct SettingsDialogForm {
    int templateId;
    const NumberFieldSpec *fields;
    int count; // at most MAX_DIALOG_FIELDS
    StoreRule rule;
    void (*afterStore)(); // after every field passed and was stored; may be null
};

extern const SettingsDialogForm divisionSettings; // sigma stored before smoothness is read
extern const SettingsDialogForm colourSettings;   // one bad component keeps all nine
extern const SettingsDialogForm materialSettings;
extern const SettingsDialogForm heightsSettings;  // rebuilds the base grid before any subdivision

// Runs any settings dialog; WM_INITDIALOG's lParam is its SettingsDialogForm
// (DialogBoxParam's parameter). Opening backs the values up and shows them,
// OK validates and stores, Cancel restores, "初期化" writes the default texts.
INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens `settings` modally over `owner`; returns DialogBoxParam's result.
INT_PTR OpenSettingsDialog(HINSTANCE instance, HWND owner, const SettingsDialogForm *settings);

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
