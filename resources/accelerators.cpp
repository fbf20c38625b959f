#include "resources/resource_ids.h"
#include "resources/table.h"

// Alt+"/" and Alt+"?" are character entries: they match the typed character,
// whatever key produced it. The rest are virtual keys with exact modifiers.
static const ACCEL mainAccelerators[] = {
    {FALT | FNOINVERT, '/', CMD_ABOUT},
    {FALT | FNOINVERT, '?', CMD_ABOUT},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'F', CMD_TOGGLE_FOG},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'L', CMD_TOGGLE_LIGHTING},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'N', CMD_TOGGLE_NORMALS},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'P', CMD_TOGGLE_POLYGONS},
    {FVIRTKEY | FNOINVERT, VK_ESCAPE, CMD_EXIT},
    {FVIRTKEY | FNOINVERT, VK_RETURN, CMD_RESET},
    {FVIRTKEY | FNOINVERT, VK_SPACE, CMD_SUBDIVIDE},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'X', CMD_ZOOM_OUT},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'Z', CMD_ZOOM_IN},
};

const AcceleratorResource acceleratorResources[] = {
    {IDA_MAIN_ACCELERATORS, mainAccelerators, sizeof mainAccelerators / sizeof mainAccelerators[0]},
};
const int acceleratorResourceCount = sizeof acceleratorResources / sizeof acceleratorResources[0];
