/*
 * Carries out the commands that the window procedure passes on. HandleCommand first tries the
 * table of toggles, then a switch over the rest. A result of 1 means the command was recognised,
 * even if the user declined it or it could not be done; 0 leaves it to default handling.
 */
#include "dialogs/dialog_procs.h"
#include "render/gl_state.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"

// The display toggles and the scene flags behind their check marks.
static const struct {
    WORD command;
    int *flag;
} toggles[] = {
    {CMD_TOGGLE_POLYGONS, &scene.fillPolygons},
    {CMD_TOGGLE_LIGHTING, &scene.lightingOn},
    {CMD_TOGGLE_NORMALS, &scene.showNormals},
    {CMD_TOGGLE_FOG, &scene.fogOn},
};

// The flag and the item's check mark change together; 0 if not a toggle.
static int Toggle(HWND window, WORD command)
{
    for (const auto &t : toggles) {
        if (t.command != command)
            continue;
        HMENU menu = GetMenu(window);
        // The check mark decides the new state and the flag follows it, so code that sets a flag
        // elsewhere must set the mark too.
        if ((WORD)GetMenuState(menu, command, MF_BYCOMMAND) == MF_CHECKED) {
            CheckMenuItem(menu, command, MF_BYCOMMAND | MF_UNCHECKED);
            *t.flag = 0;
        } else {
            CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED);
            *t.flag = 1;
        }
        return 1;
    }
    return 0;
}

static void Reset(HWND window)
{
    ResetScene();
    if (HaveRenderingContext())
        ResetGlState();
    // The marks are cleared without looking at the flags, which relies on ResetScene leaving those
    // flags 0.
    HMENU menu = GetMenu(window);
    for (const auto &t : toggles)
        CheckMenuItem(menu, t.command, MF_BYCOMMAND | MF_UNCHECKED);
}


int HandleCommand(HWND window, WORD command)
{
    if (Toggle(window, command))
        return 1;
    switch (command) {
    case CMD_ABOUT:
        DialogBox(shell.instance, MAKEINTRESOURCE(IDD_ABOUT), window, AboutDialogProc);
        return 1;
    case CMD_EXIT:
        // Destroying the main window leads through WM_DESTROY to the quit message that ends the
        // program.
        if (MessageBox(window, "終了しますか？", "Exit", MB_YESNO | MB_ICONWARNING) == IDYES)
            DestroyWindow(shell.mainWindow ? shell.mainWindow : window);
        return 1;
    case CMD_DIVISION_SETTINGS:
        OpenSettingsDialog(shell.instance, window, &divisionSettings);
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
        // A scale of zero would flatten the terrain and a negative one mirror it: 0.15 drops to
        // 0.05 and is raised to 0.1. The negated test also catches a NaN.
        if (!(scene.zoom > 0.1))
            scene.zoom = 0.1;
        return 1;
    case CMD_COLOUR_SETTINGS:
        OpenSettingsDialog(shell.instance, window, &colourSettings);
        return 1;
    case CMD_MATERIAL_SETTINGS:
        OpenSettingsDialog(shell.instance, window, &materialSettings);
        return 1;
    case CMD_HEIGHT_SETTINGS:
        OpenSettingsDialog(shell.instance, window, &heightsSettings);
        return 1;
    default:
        return 0;
    }
}
