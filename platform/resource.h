// Resource data as the program ships it: resources/ defines the one table,
// and the platform's Load* calls and dialog builder look entries up in it
// (platform/resources/resources.h).
#ifndef PLATFORM_RESOURCE_H
#define PLATFORM_RESOURCE_H

#include "platform/winapi.h"

struct StringResource {
    UINT id;
    const char *text;
};

// A menu is a flat list: an MF_POPUP entry opens a popup whose items follow
// until an entry carrying MENU_END (which may also be a real item).
enum { MENU_END = 0x0080 };
struct MenuItemResource {
    UINT flags; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MENU_END
    WORD id;    // command identifier (0 for popups and separators)
    const char *text; // '&' marks the mnemonic, '\t' starts the shortcut column
};
struct MenuResource {
    WORD id;
    const MenuItemResource *items;
    int count;
};

struct AcceleratorResource {
    WORD id;
    const ACCEL *entries;
    int count;
};

struct IconResource {
    WORD id;
    int width, height;
    const uint32_t *argb; // width*height pixels, 0xAARRGGBB, rows top to bottom
};

// Control classes of a dialog template.
enum DialogControlClass { CONTROL_BUTTON, CONTROL_EDIT, CONTROL_STATIC };

struct DialogItemResource {
    DialogControlClass kind;
    DWORD style;      // BS_*, ES_*, SS_* and WS_* bits as in a template
    int id;           // -1 for labels without an identifier
    const char *text; // label or button text; null for edits and icons
    WORD iconId;      // for SS_ICON statics
    short x, y, cx, cy; // dialog units
};
struct DialogResource {
    WORD id;
    DWORD style;      // DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | ...
    short x, y, cx, cy; // dialog units, relative to the owner's client area
    const char *caption;
    const char *fontName;
    int pointSize;
    const DialogItemResource *items;
    int count;
};

struct VersionResource {
    WORD fileVersion[4];
    WORD productVersion[4];
    const char *fileVersionText;    // "1, 0, 0, 1"
    const char *productVersionText; // "1, 0, 0, 1"
    const char *language;           // "041104b0": Japanese, Unicode
    const char *companyName;
    const char *fileDescription;
    const char *internalName;
    const char *legalCopyright;
    const char *originalFilename;
    const char *productName;
};

struct ResourceTable {
    const StringResource *strings;
    int stringCount;
    const MenuResource *menus;
    int menuCount;
    const AcceleratorResource *accelerators;
    int acceleratorCount;
    const IconResource *icons;
    int iconCount;
    const DialogResource *dialogs;
    int dialogCount;
    const VersionResource *version;
};

// The program's table: the program defines it (resources/table.cpp), and
// its executable links it in; the layer reads it (platform/resources/).
extern const ResourceTable programResources;

#endif
