#include "dialogs/dialog_procs.h"

#include "dialogs/dialog_protocol.h"
#include "resources/resource_ids.h"
#include "terrain/grid.h"
#include "terrain/scene.h"

// Field k = 3a + n (dialog row a, column n) edits initialHeights[a + 3n]:
// the block is a top view of the base grid, x to the right, z downwards.
#define HEIGHT_FIELD(k) {heightFieldIds[k], &scene.initialHeights[(k) / 3 + 3 * ((k) % 3)], -100.0, 100.0, "0.00"}
static const NumberFieldSpec heightFields[9] = {
    HEIGHT_FIELD(0), HEIGHT_FIELD(1), HEIGHT_FIELD(2), HEIGHT_FIELD(3), HEIGHT_FIELD(4),
    HEIGHT_FIELD(5), HEIGHT_FIELD(6), HEIGHT_FIELD(7), HEIGHT_FIELD(8),
};
#undef HEIGHT_FIELD

static double heightsBackup[9];

INT_PTR CALLBACK HeightsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        for (int k = 0; k < 9; ++k)
            heightsBackup[k] = scene.initialHeights[k];
        FillFields(dialog, heightFields, 9);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (ValidateAndStore(dialog, heightFields, 9, STORE_EACH_AS_IT_PASSES)) {
                // Before any subdivision the visible grid is the base grid;
                // out of memory keeps the old one on screen.
                if (scene.level == 0)
                    RebuildBaseGrid();
                EndDialog(dialog, IDOK);
            }
            return TRUE;
        case IDCANCEL:
            for (int k = 0; k < 9; ++k)
                scene.initialHeights[k] = heightsBackup[k];
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DEFAULTS:
            FillDefaultTexts(dialog, heightFields, 9);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
