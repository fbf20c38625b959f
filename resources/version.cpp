#include "resources/table.h"

// The version block travels in its own ELF section, so the texts can be read
// from the executable without running it (readelf -p .kurenopi_version).
// Each entry is "key\0value"; the record below points at the values.
#define VERSION_ENTRY(name, key, value)                                        \
    __attribute__((section(".kurenopi_version"), used))                      \
    static const char name[] = key "\0" value;                               \
    static const char *const name##Value = name + sizeof key

__attribute__((section(".kurenopi_version"), used))
static const char signature[] = "VS_VERSION_INFO";
VERSION_ENTRY(fileVersionEntry, "FileVersion", "1, 0, 0, 1");
VERSION_ENTRY(productVersionEntry, "ProductVersion", "1, 0, 0, 1");
VERSION_ENTRY(languageEntry, "Translation", "041104b0");
VERSION_ENTRY(companyNameEntry, "CompanyName", "くれのぴ");
VERSION_ENTRY(fileDescriptionEntry, "FileDescription", "フラクタル山岳ビューア");
VERSION_ENTRY(internalNameEntry, "InternalName", "kurenopi");
VERSION_ENTRY(legalCopyrightEntry, "LegalCopyright", "Copyright (C) くれのぴ");
VERSION_ENTRY(originalFilenameEntry, "OriginalFilename", "kurenopi");
VERSION_ENTRY(productNameEntry, "ProductName", "くれのぴ");

// The numeric versions, in the same section: file 1.0.0.1, product 1.0.0.1.
__attribute__((section(".kurenopi_version"), used))
static constexpr WORD versionNumbers[8] = {1, 0, 0, 1, 1, 0, 0, 1};

const VersionResource versionResource = {
    {versionNumbers[0], versionNumbers[1], versionNumbers[2], versionNumbers[3]},
    {versionNumbers[4], versionNumbers[5], versionNumbers[6], versionNumbers[7]},
    fileVersionEntryValue,
    productVersionEntryValue,
    languageEntryValue,
    companyNameEntryValue,
    fileDescriptionEntryValue,
    internalNameEntryValue,
    legalCopyrightEntryValue,
    originalFilenameEntryValue,
    productNameEntryValue,
};
