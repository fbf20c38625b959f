#include "dialogs/dialog_procs.h"
#include "render/gl_state.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

static const WORD toggleCommands[] = {CMD_TOGGLE_POLYGONS, CMD_TOGGLE_LIGHTING, CMD_TOGGLE_NORMALS,
                                      CMD_TOGGLE_FOG};

// The flag and the item's check mark change together.
static void Toggle(HWND window, WORD command, int &flag)
{
    HMENU menu = GetMenu(window);
    if ((WORD)GetMenuState(menu, command, MF_BYCOMMAND) == MF_CHECKED) {
        CheckMenuItem(menu, command, MF_BYCOMMAND | MF_UNCHECKED);
        flag = 0;
    } else {
        CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED);
        flag = 1;
    }
}

static void Reset(HWND window)
{
    ResetScene();
    if (HaveRenderingContext())
        ResetGlState();
    HMENU menu = GetMenu(window);
    for (WORD command : toggleCommands)
        CheckMenuItem(menu, command, MF_BYCOMMAND | MF_UNCHECKED);
}

static void OpenDialog(HWND window, int templateId, DLGPROC proc)
{
    DialogBox(shell.instance, MAKEINTRESOURCE(templateId), window, proc);
}

int HandleCommand(HWND window, WORD command)
{
    switch (command) {
    case CMD_ABOUT:
        OpenDialog(window, IDD_ABOUT, AboutDialogProc);
        return 1;
    case CMD_EXIT:
        if (MessageBox(window, "終了しますか？", "Exit", MB_YESNO | MB_ICONWARNING) == IDYES)
            DestroyWindow(shell.mainWindow ? shell.mainWindow : window);
        return 1;
    case CMD_DIVISION_SETTINGS:
        OpenDialog(window, IDD_DIVISION, DivisionDialogProc);
        return 1;
    case CMD_TOGGLE_POLYGONS:
        Toggle(window, command, scene.fillPolygons);
        return 1;
    case CMD_TOGGLE_LIGHTING:
        Toggle(window, command, scene.lightingOn);
        return 1;
    case CMD_TOGGLE_NORMALS:
        Toggle(window, command, scene.showNormals);
        return 1;
    case CMD_TOGGLE_FOG:
        Toggle(window, command, scene.fogOn);
        return 1;
    case CMD_SUBDIVIDE:
        if (!SubdivideTerrain(1))
            MessageBox(window, "これ以上の分割は出来ません", "Error", MB_OK | MB_ICONWARNING);
        return 1;
    case CMD_RESET:
        Reset(window);
        return 1;
    case CMD_ZOOM_IN:
        scene.zoom += 0.2;
        return 1;
    case CMD_ZOOM_OUT:
        scene.zoom -= 0.1;
        if (!(scene.zoom > 0.1))
            scene.zoom = 0.1;
        return 1;
    case CMD_COLOUR_SETTINGS:
        OpenDialog(window, IDD_COLOUR, ColourDialogProc);
        return 1;
    case CMD_MATERIAL_SETTINGS:
        OpenDialog(window, IDD_MATERIAL, MaterialDialogProc);
        return 1;
    case CMD_HEIGHT_SETTINGS:
        OpenDialog(window, IDD_HEIGHTS, HeightsDialogProc);
        return 1;
    default:
        return 0;
    }
}
