// Writes the Windows resource script from the program's resource tables
// (resources/strings.cpp, menu.cpp, accelerators.cpp, dialogs.cpp,
// version.cpp), so the Linux table and the Windows resources never part.
// Runs on the build machine:
//   rc_writer OUT.rc LARGE.ico SMALL.ico MANIFEST
// The icon files and the manifest are named, not read: the script refers
// to them.
#include "resources/resource_ids.h"
#include "resources/table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Japanese (Japan), as the original's resources are.
enum { LANGUAGE_JAPANESE = 0x11, SUBLANGUAGE_JAPAN = 0x01 };

// RT_MANIFEST, and the identifier a program's own manifest has.
enum { MANIFEST_TYPE = 24, PROGRAM_MANIFEST = 1 };

// A quoted script string: quotes doubled, backslashes and the control
// characters the tables use escaped; other bytes (UTF-8) as they are. 0 for
// a control character the script cannot carry.
static int PutString(FILE *out, const char *text)
{
    fputc('"', out);
    for (const char *p = text ? text : ""; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c == '"')
            fputs("\"\"", out);
        else if (c == '\\')
            fputs("\\\\", out);
        else if (c == '\t')
            fputs("\\t", out);
        else if (c == '\n')
            fputs("\\n", out);
        else if (c < 0x20 || c == 0x7f) {
            fprintf(stderr, "rc_writer: control character 0x%02x in \"%s\"\n", c, text);
            return 0;
        } else
            fputc(c, out);
    }
    fputc('"', out);
    return 1;
}

static int WriteStrings(FILE *out)
{
    fputs("STRINGTABLE\nBEGIN\n", out);
    for (int k = 0; k < stringResourceCount; ++k) {
        fprintf(out, "    %u, ", stringResources[k].id);
        if (!PutString(out, stringResources[k].text))
            return 0;
        fputc('\n', out);
    }
    fputs("END\n\n", out);
    return 1;
}

static void Indent(FILE *out, int depth)
{
    for (int k = 0; k < depth; ++k)
        fputs("    ", out);
}

// One level of a flat menu list from `*next`: items up to and including the
// one carrying MENU_END; a popup's own items follow it. 0 when the list ends
// inside a popup or an item cannot be written.
static int WriteMenuLevel(FILE *out, const MenuResource &menu, int *next, int depth)
{
    while (*next < menu.count) {
        const MenuItemResource &item = menu.items[(*next)++];
        Indent(out, depth);
        if (item.flags & MF_POPUP) {
            fputs("POPUP ", out);
            if (!PutString(out, item.text))
                return 0;
            fputc('\n', out);
            Indent(out, depth);
            fputs("BEGIN\n", out);
            if (!WriteMenuLevel(out, menu, next, depth + 1))
                return 0;
            Indent(out, depth);
            fputs("END\n", out);
        } else if (item.flags & MF_SEPARATOR) {
            fputs("MENUITEM SEPARATOR\n", out);
        } else {
            fputs("MENUITEM ", out);
            if (!PutString(out, item.text))
                return 0;
            fprintf(out, ", %u", item.id);
            if (item.flags & MF_CHECKED)
                fputs(", CHECKED", out);
            if (item.flags & MF_GRAYED)
                fputs(", GRAYED", out);
            fputc('\n', out);
        }
        if (item.flags & MENU_END)
            return 1;
    }
    // The bar may simply run to the end of the list; a popup may not.
    return depth == 1;
}

static int WriteMenus(FILE *out)
{
    for (int k = 0; k < menuResourceCount; ++k) {
        const MenuResource &menu = menuResources[k];
        fprintf(out, "%u MENU\nBEGIN\n", menu.id);
        int next = 0;
        if (!WriteMenuLevel(out, menu, &next, 1) || next != menu.count) {
            fprintf(stderr, "rc_writer: menu %u: popups and MENU_END do not match\n", menu.id);
            return 0;
        }
        fputs("END\n\n", out);
    }
    return 1;
}

static int WriteAccelerators(FILE *out)
{
    for (int k = 0; k < acceleratorResourceCount; ++k) {
        const AcceleratorResource &table = acceleratorResources[k];
        fprintf(out, "%u ACCELERATORS\nBEGIN\n", table.id);
        for (int e = 0; e < table.count; ++e) {
            const ACCEL &a = table.entries[e];
            if (a.fVirt & ~(FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT)) {
                fprintf(stderr, "rc_writer: accelerator table %u: flags 0x%x\n", table.id, a.fVirt);
                return 0;
            }
            // Keys as numbers: a virtual-key code or the character's code.
            fprintf(out, "    %u, %u, %s", a.key, a.cmd, (a.fVirt & FVIRTKEY) ? "VIRTKEY" : "ASCII");
            if (a.fVirt & FNOINVERT)
                fputs(", NOINVERT", out);
            if (a.fVirt & FSHIFT)
                fputs(", SHIFT", out);
            if (a.fVirt & FCONTROL)
                fputs(", CONTROL", out);
            if (a.fVirt & FALT)
                fputs(", ALT", out);
            fputc('\n', out);
        }
        fputs("END\n\n", out);
    }
    return 1;
}

static const char *ControlClassName(DialogControlClass kind)
{
    switch (kind) {
    case CONTROL_BUTTON:
        return "Button";
    case CONTROL_EDIT:
        return "Edit";
    case CONTROL_STATIC:
        return "Static";
    }
    return nullptr;
}

// Styles as the numbers the table holds: the script adds none of its own.
static int WriteDialogs(FILE *out)
{
    for (int k = 0; k < dialogResourceCount; ++k) {
        const DialogResource &d = dialogResources[k];
        fprintf(out, "%u DIALOG %d, %d, %d, %d\n", d.id, d.x, d.y, d.cx, d.cy);
        fprintf(out, "STYLE 0x%08lX\n", (unsigned long)d.style);
        fputs("CAPTION ", out);
        if (!PutString(out, d.caption))
            return 0;
        fprintf(out, "\nFONT %d, ", d.pointSize);
        if (!PutString(out, d.fontName))
            return 0;
        fputs("\nBEGIN\n", out);
        for (int c = 0; c < d.count; ++c) {
            const DialogItemResource &item = d.items[c];
            const char *className = ControlClassName(item.kind);
            if (!className) {
                fprintf(stderr, "rc_writer: dialog %u: control class %d\n", d.id, (int)item.kind);
                return 0;
            }
            fputs("    CONTROL ", out);
            // An icon static names its icon by number in place of a text.
            if (item.kind == CONTROL_STATIC && (item.style & 0x1F) == SS_ICON)
                fprintf(out, "%u", item.iconId);
            else if (!PutString(out, item.text))
                return 0;
            fprintf(out, ", %d, \"%s\", 0x%08lX, %d, %d, %d, %d\n", item.id, className,
                    (unsigned long)item.style, item.x, item.y, item.cx, item.cy);
        }
        fputs("END\n\n", out);
    }
    return 1;
}

// "041104b0": language 0x0411, code page 0x04b0 (1200, UTF-16).
static int ParseTranslation(const char *text, unsigned *language, unsigned *codePage)
{
    if (!text || strlen(text) != 8 || strspn(text, "0123456789abcdefABCDEF") != 8)
        return 0;
    unsigned long both = strtoul(text, nullptr, 16);
    *language = (unsigned)(both >> 16);
    *codePage = (unsigned)(both & 0xFFFF);
    return 1;
}

static int WriteValue(FILE *out, const char *key, const char *value)
{
    fprintf(out, "            VALUE \"%s\", ", key);
    if (!PutString(out, value))
        return 0;
    fputc('\n', out);
    return 1;
}

static int WriteVersion(FILE *out)
{
    const VersionResource &v = versionResource;
    unsigned language = 0, codePage = 0;
    if (!ParseTranslation(v.language, &language, &codePage)) {
        fprintf(stderr, "rc_writer: version language \"%s\" is not 8 hex digits\n",
                v.language ? v.language : "");
        return 0;
    }
    fputs("1 VERSIONINFO\n", out);
    fprintf(out, " FILEVERSION %u,%u,%u,%u\n", v.fileVersion[0], v.fileVersion[1], v.fileVersion[2],
            v.fileVersion[3]);
    fprintf(out, " PRODUCTVERSION %u,%u,%u,%u\n", v.productVersion[0], v.productVersion[1],
            v.productVersion[2], v.productVersion[3]);
    // VS_FFI_FILEFLAGSMASK, no flags, VOS_NT_WINDOWS32, VFT_APP.
    fputs(" FILEFLAGSMASK 0x3F\n FILEFLAGS 0x0\n FILEOS 0x40004\n FILETYPE 0x1\n FILESUBTYPE 0x0\n", out);
    fputs("BEGIN\n    BLOCK \"StringFileInfo\"\n    BEGIN\n        BLOCK ", out);
    if (!PutString(out, v.language))
        return 0;
    fputs("\n        BEGIN\n", out);
    const struct {
        const char *key;
        const char *value;
    } values[] = {
        {"CompanyName", v.companyName},           {"FileDescription", v.fileDescription},
        {"FileVersion", v.fileVersionText},       {"InternalName", v.internalName},
        {"LegalCopyright", v.legalCopyright},     {"OriginalFilename", v.originalFilename},
        {"ProductName", v.productName},           {"ProductVersion", v.productVersionText},
    };
    for (const auto &entry : values)
        if (!WriteValue(out, entry.key, entry.value))
            return 0;
    fputs("        END\n    END\n", out);
    fprintf(out, "    BLOCK \"VarFileInfo\"\n    BEGIN\n        VALUE \"Translation\", 0x%04X, %u\n    END\nEND\n\n",
            language, codePage);
    return 1;
}

static int WriteScript(FILE *out, const char *largeIcon, const char *smallIcon, const char *manifest)
{
    // UTF-8 throughout: the resource compiler stores every text as UTF-16.
    fputs("#pragma code_page(65001)\n", out);
    fputs("// Written by tools/rc_writer from the tables in resources/; edit those.\n\n", out);
    fprintf(out, "LANGUAGE %d, %d\n\n", LANGUAGE_JAPANESE, SUBLANGUAGE_JAPAN);
    fprintf(out, "%d %d ", PROGRAM_MANIFEST, MANIFEST_TYPE);
    if (!PutString(out, manifest))
        return 0;
    fprintf(out, "\n\n%d ICON ", IDI_LARGE);
    if (!PutString(out, largeIcon))
        return 0;
    fprintf(out, "\n%d ICON ", IDI_SMALL);
    if (!PutString(out, smallIcon))
        return 0;
    fputs("\n\n", out);
    return WriteStrings(out) && WriteMenus(out) && WriteAccelerators(out) && WriteDialogs(out) &&
           WriteVersion(out);
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: rc_writer OUT.rc LARGE.ico SMALL.ico MANIFEST\n");
        return 2;
    }
    FILE *out = fopen(argv[1], "w");
    if (!out) {
        perror(argv[1]);
        return 1;
    }
    int written = WriteScript(out, argv[2], argv[3], argv[4]);
    if (fclose(out) != 0)
        written = 0;
    // No half-written script is left for the build to take as done.
    if (!written) {
        remove(argv[1]);
        return 1;
    }
    return 0;
}
