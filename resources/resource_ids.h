// Resource, command and control identifiers shared by the shell, the dialogs
// and the resource data.
#ifndef RESOURCES_RESOURCE_IDS_H
#define RESOURCES_RESOURCE_IDS_H

// Strings.
enum { IDS_APP_TITLE = 103, IDS_CLASS_NAME = 109 };

// Icons, menu and accelerator table.
enum { IDI_LARGE = 107, IDI_SMALL = 108, IDM_MAIN_MENU = 109, IDA_MAIN_ACCELERATORS = 109 };

// Dialog templates.
enum { IDD_ABOUT = 103, IDD_DIVISION = 129, IDD_COLOUR = 131, IDD_MATERIAL = 132, IDD_HEIGHTS = 134 };

// Menu commands.
enum {
    CMD_ABOUT = 104,
    CMD_EXIT = 105,
    CMD_DIVISION_SETTINGS = 32771,
    CMD_TOGGLE_POLYGONS = 32777,
    CMD_TOGGLE_LIGHTING = 32778,
    CMD_SUBDIVIDE = 32779,
    CMD_RESET = 32780,
    CMD_TOGGLE_NORMALS = 32781,
    CMD_TOGGLE_FOG = 32782,
    CMD_ZOOM_IN = 32783,
    CMD_ZOOM_OUT = 32784,
    CMD_COLOUR_SETTINGS = 32785,
    CMD_MATERIAL_SETTINGS = 32786,
    CMD_HEIGHT_SETTINGS = 32787,
};

// Dialog buttons beyond IDOK and IDCANCEL.
enum { IDC_DEFAULTS = 3, IDC_ABOUT_ICON = 2 };

// Division dialog fields.
enum { IDC_SIGMA = 1005, IDC_SMOOTHNESS = 1006 };

// Colour dialog fields: high, mid and low colour, red, green, blue.
enum {
    IDC_HIGH_RED = 1016, IDC_HIGH_GREEN = 1011, IDC_HIGH_BLUE = 1012,
    IDC_MID_RED = 1013, IDC_MID_GREEN = 1014, IDC_MID_BLUE = 1015,
    IDC_LOW_RED = 1022, IDC_LOW_GREEN = 1023, IDC_LOW_BLUE = 1024,
};

// Material dialog fields.
enum { IDC_SPECULAR_RED = 1005, IDC_SPECULAR_GREEN = 1006, IDC_SPECULAR_BLUE = 1007, IDC_SHININESS = 1011 };

// Heights dialog: field k = 3*a + n (row a, column n) holds initialHeights[a + 3*n].
static const int heightFieldIds[9] = {1005, 1006, 1007, 1011, 1009, 1010, 1012, 1013, 1014};

#endif
