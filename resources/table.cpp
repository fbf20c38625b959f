/*
 * Gathers the separately defined resource arrays and their counts into one record.
 */
#include "resources/table.h"

const ResourceTable programResources = {
    stringResources,      stringResourceCount, menuResources, menuResourceCount,
    acceleratorResources, acceleratorResourceCount, iconResources, iconResourceCount,
    dialogResources,      dialogResourceCount, &versionResource,
};
