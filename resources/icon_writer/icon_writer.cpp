// Writes the icon table (resources/table.h's iconResources) as C++ source
// from PNG files, so the program's icons are the desktop's hicolor set and
// the pictures are kept once. Runs on the build machine:
//   icon_writer OUT.cpp ID SIZE PNG [ID SIZE PNG ...]
// ID is the identifier's macro (IDI_LARGE), SIZE the width and height the
// PNG must have; the entries keep the order given, since LoadIcon takes the
// first picture of an identifier.
#include <png.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Icon {
    const char *id;
    int size;
    const char *path;
    uint32_t *argb; // size*size pixels, 0xAARRGGBB, rows top to bottom
};

// 1 when `id` can stand in the source as it is: a macro name or a number.
static int IsIdentifier(const char *id)
{
    if (!*id)
        return 0;
    for (const char *c = id; *c; c++)
        if (!(*c == '_' || (*c >= '0' && *c <= '9') || (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z')))
            return 0;
    return 1;
}

static int ParseSize(const char *text, int *size)
{
    char *end = nullptr;
    long n = strtol(text, &end, 10);
    if (end == text || *end || n < 1 || n > 1024)
        return 0;
    *size = (int)n;
    return 1;
}

// Decodes icon->path into icon->argb; any PNG colour type and depth comes
// out as 8-bit RGBA, opaque where the file has no alpha.
static int ReadIcon(Icon *icon)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, icon->path)) {
        fprintf(stderr, "icon_writer: %s: %s\n", icon->path, image.message);
        return 0;
    }
    if ((int)image.width != icon->size || (int)image.height != icon->size) {
        fprintf(stderr, "icon_writer: %s is %u x %u, not %d x %d\n", icon->path, image.width, image.height,
                icon->size, icon->size);
        png_image_free(&image);
        return 0;
    }
    image.format = PNG_FORMAT_RGBA;
    size_t count = (size_t)icon->size * (size_t)icon->size;
    unsigned char *rgba = (unsigned char *)malloc(count * 4);
    icon->argb = (uint32_t *)malloc(count * sizeof(uint32_t));
    if (!rgba || !icon->argb) {
        fprintf(stderr, "icon_writer: out of memory\n");
        png_image_free(&image);
        free(rgba);
        return 0;
    }
    if (!png_image_finish_read(&image, nullptr, rgba, 0, nullptr)) {
        fprintf(stderr, "icon_writer: %s: %s\n", icon->path, image.message);
        free(rgba);
        return 0;
    }
    for (size_t i = 0; i < count; i++) {
        const unsigned char *p = rgba + 4 * i;
        icon->argb[i] = ((uint32_t)p[3] << 24) | ((uint32_t)p[0] << 16) | ((uint32_t)p[1] << 8) | p[2];
    }
    free(rgba);
    return 1;
}

static void WriteSource(FILE *out, const Icon *icons, int count)
{
    fprintf(out, "// Written by icon_writer at build time from the PNGs in resources/icons/hicolor/.\n"
                 "#include \"resources/resource_ids.h\"\n"
                 "#include \"resources/table.h\"\n\n");
    for (int i = 0; i < count; i++) {
        const Icon *icon = &icons[i];
        fprintf(out, "// %s, from %s\n", icon->id, icon->path);
        fprintf(out, "static const uint32_t iconPixels%d[%d * %d] = {\n", i, icon->size, icon->size);
        int pixels = icon->size * icon->size;
        for (int k = 0; k < pixels; k += 8) {
            fputs("   ", out);
            for (int j = k; j < k + 8 && j < pixels; j++)
                fprintf(out, " 0x%08X,", (unsigned)icon->argb[j]);
            fputc('\n', out);
        }
        fputs("};\n\n", out);
    }
    fputs("const IconResource iconResources[] = {\n", out);
    for (int i = 0; i < count; i++)
        fprintf(out, "    {%s, %d, %d, iconPixels%d},\n", icons[i].id, icons[i].size, icons[i].size, i);
    fputs("};\nconst int iconResourceCount = sizeof iconResources / sizeof iconResources[0];\n", out);
}

// Through a file of its own, renamed at the end, so a failed run leaves no
// half-written source that the build would take as up to date.
static int WriteFile(const char *path, const Icon *icons, int count)
{
    size_t length = strlen(path) + 5;
    char *partial = (char *)malloc(length);
    if (!partial)
        return 0;
    snprintf(partial, length, "%s.new", path);
    FILE *out = fopen(partial, "w");
    int written = 0;
    if (out) {
        WriteSource(out, icons, count);
        written = !ferror(out);
        written = fclose(out) == 0 && written;
        written = written && rename(partial, path) == 0;
    }
    if (!written) {
        perror(partial);
        remove(partial);
    }
    free(partial);
    return written;
}

int main(int argc, char **argv)
{
    if (argc < 5 || (argc - 2) % 3 != 0) {
        fprintf(stderr, "usage: icon_writer OUT.cpp ID SIZE PNG [ID SIZE PNG ...]\n");
        return 2;
    }
    int count = (argc - 2) / 3;
    Icon *icons = (Icon *)calloc((size_t)count, sizeof(Icon));
    if (!icons)
        return 1;
    int ok = 1;
    for (int i = 0; i < count && ok; i++) {
        Icon *icon = &icons[i];
        icon->id = argv[2 + 3 * i];
        icon->path = argv[4 + 3 * i];
        if (!IsIdentifier(icon->id)) {
            fprintf(stderr, "icon_writer: '%s' is not an identifier\n", icon->id);
            ok = 0;
        } else if (!ParseSize(argv[3 + 3 * i], &icon->size)) {
            fprintf(stderr, "icon_writer: '%s' is not a size\n", argv[3 + 3 * i]);
            ok = 0;
        } else {
            ok = ReadIcon(icon);
        }
    }
    if (ok)
        ok = WriteFile(argv[1], icons, count);
    for (int i = 0; i < count; i++)
        free(icons[i].argb);
    free(icons);
    return ok ? 0 : 1;
}
