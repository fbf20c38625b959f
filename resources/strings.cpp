/*
 * Supplies the main window's title and class name, each under its id.
 */
#include "resources/resource_ids.h"
#include "resources/table.h"

const StringResource stringResources[] = {
    {IDS_APP_TITLE, "くれのぴ ver.1.0"},
    {IDS_CLASS_NAME, "MainMenu"},
};
const int stringResourceCount = sizeof stringResources / sizeof stringResources[0];
