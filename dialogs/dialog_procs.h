// Procedures of the settings dialogs and the About box, for DialogBox.
#ifndef DIALOGS_DIALOG_PROCS_H
#define DIALOGS_DIALOG_PROCS_H

#include "platform/winapi.h"

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DivisionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ColourDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MaterialDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HeightsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
