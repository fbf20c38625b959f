// Finding entries of the resource table by number, and the Load* calls that
// hand them out as handles.
#include <FL/Enumerations.H>
#include <FL/Fl_RGB_Image.H>
#include <cstring>
#include <vector>

#include "platform/resources/resources.h"

#include "platform/layer_state.h"

// The entry numbered `id` among `count` entries of one kind, or null.
template <typename Entry> static const Entry *FindById(const Entry *entries, int count, unsigned id)
{
    for (int i = 0; i < count; i++)
        if (entries[i].id == id)
            return &entries[i];
    return nullptr;
}

// Named by integer identifier only: a string name never matches.
template <typename Entry> static const Entry *FindByName(const Entry *entries, int count, LPCSTR name)
{
    return IS_INTRESOURCE(name) ? FindById(entries, count, (WORD)(UINT_PTR)name) : nullptr;
}

const StringResource *FindStringResource(UINT id)
{
    return FindById(programResources.strings, programResources.stringCount, id);
}

const MenuResource *FindMenuResource(LPCSTR name)
{
    return FindByName(programResources.menus, programResources.menuCount, name);
}

const AcceleratorResource *FindAcceleratorResource(LPCSTR name)
{
    return FindByName(programResources.accelerators, programResources.acceleratorCount, name);
}

const IconResource *FindIconResource(LPCSTR name)
{
    return FindByName(programResources.icons, programResources.iconCount, name);
}

const DialogResource *FindDialogResource(LPCSTR name)
{
    return FindByName(programResources.dialogs, programResources.dialogCount, name);
}

int CopyTruncatedText(const char *text, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    buffer[0] = '\0';
    if (!text)
        return 0;
    size_t length = strlen(text);
    if (length > (size_t)(bufferMax - 1)) {
        length = (size_t)(bufferMax - 1);
        // text[length] continues a sequence: leave out its lead byte too.
        while (length > 0 && ((unsigned char)text[length] & 0xC0) == 0x80)
            length--;
    }
    memcpy(buffer, text, length);
    buffer[length] = '\0';
    return (int)length;
}

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int bufferMax)
{
    const StringResource *string = FindStringResource(id);
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    return string ? CopyTruncatedText(string->text, buffer, bufferMax) : 0;
}

// Icons are shared: every LoadIcon of one resource gives the same handle.
struct IconRecord {
    const IconResource *resource;
    Fl_RGB_Image *image; // made on first use, RGBA bytes
    std::vector<unsigned char> rgba;
    IconRecord *otherSizes; // scaled copies of the picture, as asked for
};

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    const IconResource *resource = FindIconResource(name);
    if (!resource || !resource->argb || resource->width <= 0 || resource->height <= 0)
        return nullptr;
    if (!Layer().resources.icons)
        Layer().resources.icons = new IconRecord[programResources.iconCount]();
    IconRecord *icon = &Layer().resources.icons[resource - programResources.icons];
    icon->resource = resource;
    return icon;
}

Fl_RGB_Image *IconImage(HICON icon)
{
    if (!icon)
        return nullptr;
    if (!icon->image) {
        const IconResource *resource = icon->resource;
        size_t count = (size_t)resource->width * (size_t)resource->height;
        icon->rgba.resize(count * 4);
        for (size_t i = 0; i < count; i++) {
            uint32_t pixel = resource->argb[i];
            icon->rgba[4 * i + 0] = (unsigned char)(pixel >> 16);
            icon->rgba[4 * i + 1] = (unsigned char)(pixel >> 8);
            icon->rgba[4 * i + 2] = (unsigned char)pixel;
            icon->rgba[4 * i + 3] = (unsigned char)(pixel >> 24);
        }
        icon->image = new Fl_RGB_Image(icon->rgba.data(), resource->width, resource->height, 4);
    }
    return icon->image;
}

Fl_RGB_Image *IconImageOfSize(HICON icon, int size)
{
    if (!icon || size <= 0)
        return nullptr;
    if (icon->resource->width == size && icon->resource->height == size)
        return IconImage(icon);
    // The picture to start from: the one of that size; else the smallest
    // drawn larger, which loses least when made smaller; else the largest.
    int best = -1;
    for (int i = 0; i < programResources.iconCount; i++) {
        const IconResource *resource = &programResources.icons[i];
        if (resource->id != icon->resource->id || !resource->argb || resource->width != resource->height)
            continue;
        if (resource->width == size) {
            IconRecord *sized = &Layer().resources.icons[i];
            sized->resource = resource;
            return IconImage(sized);
        }
        if (best < 0) {
            best = i;
            continue;
        }
        int was = programResources.icons[best].width, is = resource->width;
        if ((is > size && (was < size || is < was)) || (is < size && was < size && is > was))
            best = i;
    }
    // No picture of that size: the chosen one, scaled, kept with the icon.
    for (IconRecord *r = icon->otherSizes; r; r = r->otherSizes)
        if (r->image && r->image->w() == size && r->image->h() == size)
            return r->image;
    IconRecord *from = icon;
    if (best >= 0 && &programResources.icons[best] != icon->resource) {
        from = &Layer().resources.icons[best];
        from->resource = &programResources.icons[best];
    }
    Fl_RGB_Image *image = IconImage(from);
    if (!image)
        return nullptr;
    IconRecord *scaled = new IconRecord{icon->resource, nullptr, {}, icon->otherSizes};
    scaled->image = static_cast<Fl_RGB_Image *>(image->copy(size, size));
    icon->otherSizes = scaled;
    return scaled->image;
}

int IconPictures(HICON icon, Fl_RGB_Image **images, int most)
{
    int n = 0;
    if (!icon)
        return 0;
    for (int i = 0; i < programResources.iconCount && n < most; i++) {
        const IconResource *resource = &programResources.icons[i];
        if (resource->id != icon->resource->id || !resource->argb || resource->width != resource->height)
            continue;
        Fl_RGB_Image *image = IconImageOfSize(icon, resource->width);
        if (image)
            images[n++] = image;
    }
    return n;
}

// The one system cursor the program asks for.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!instance && name == IDC_ARROW)
        return &Layer().resources.arrowCursor;
    return nullptr;
}

int CursorShape(HCURSOR cursor)
{
    return cursor ? cursor->shape : FL_CURSOR_DEFAULT;
}

HGDIOBJ GetStockObject(int object)
{
    if (object == WHITE_BRUSH)
        return &Layer().resources.whiteBrush;
    return nullptr;
}

unsigned BrushColour(HBRUSH brush)
{
    return brush ? brush->colour : FL_WHITE;
}
