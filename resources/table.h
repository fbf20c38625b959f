// The pieces of the program's resource table, one file each.
#ifndef RESOURCES_TABLE_H
#define RESOURCES_TABLE_H

#include "platform/resource.h"

// Const objects are private to their file by default in C++; including these extern declarations
// where the arrays are defined lets other files link to them.
extern const StringResource stringResources[];
// An array of unknown length has no sizeof, hence the counts.
extern const int stringResourceCount;
extern const MenuResource menuResources[];
extern const int menuResourceCount;
extern const AcceleratorResource acceleratorResources[];
extern const int acceleratorResourceCount;
extern const IconResource iconResources[];
extern const int iconResourceCount;
extern const DialogResource dialogResources[];
extern const int dialogResourceCount;
extern const VersionResource versionResource;

#endif
