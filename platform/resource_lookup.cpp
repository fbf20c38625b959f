// Finding entries of the resource table by number, and the Load* calls that
// hand them out as handles.
#include <FL/Enumerations.H>
#include <FL/Fl_RGB_Image.H>
#include <cstring>
#include <vector>

#include "platform/internal.h"
#include "platform/resource.h"

// Integer identifiers only: a string name never matches.
static int ResourceNumber(LPCSTR name, WORD *id)
{
    // A name counts as a number when every bit above its low 16 is clear, so the cast to WORD
    // loses nothing: MAKEINTRESOURCE(32512) comes back as 32512. A null name passes too, as number
    // 0. On a return of 0, *id stays unwritten, so callers read it only after a 1.
    if (!IS_INTRESOURCE(name))
        return 0;
    *id = (WORD)(UINT_PTR)name;
    return 1;
}

const StringResource *FindStringResource(UINT id)
{
    // A linear scan: with duplicate identifiers the first entry in the table wins. The result
    // points into the table itself, so callers never free it.
    for (int i = 0; i < programResources.stringCount; i++)
        if (programResources.strings[i].id == id)
            return &programResources.strings[i];
    return nullptr;
}

const MenuResource *FindMenuResource(LPCSTR name)
{
    WORD id;
    if (ResourceNumber(name, &id))
        for (int i = 0; i < programResources.menuCount; i++)
            if (programResources.menus[i].id == id)
                return &programResources.menus[i];
    return nullptr;
}

const AcceleratorResource *FindAcceleratorResource(LPCSTR name)
{
    WORD id;
    if (ResourceNumber(name, &id))
        for (int i = 0; i < programResources.acceleratorCount; i++)
            if (programResources.accelerators[i].id == id)
                return &programResources.accelerators[i];
    return nullptr;
}

// Several entries may share one identifier, one for each size of the picture. This gives the first
// of them; IconImageOfSize looks through the rest.
const IconResource *FindIconResource(LPCSTR name)
{
    WORD id;
    if (ResourceNumber(name, &id))
        for (int i = 0; i < programResources.iconCount; i++)
            if (programResources.icons[i].id == id)
                return &programResources.icons[i];
    return nullptr;
}

const DialogResource *FindDialogResource(LPCSTR name)
{
    WORD id;
    if (ResourceNumber(name, &id))
        for (int i = 0; i < programResources.dialogCount; i++)
            if (programResources.dialogs[i].id == id)
                return &programResources.dialogs[i];
    return nullptr;
}

int CopyTruncatedText(const char *text, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    // Terminated before the text is checked, so a null text still leaves an empty string.
    buffer[0] = '\0';
    if (!text)
        return 0;
    size_t length = strlen(text);
    if (length > (size_t)(bufferMax - 1)) {
        // One byte is kept for the terminator. With two three-byte characters and bufferMax 6,
        // length starts at 5; text[5] and text[4] are continuation bytes, text[3] is a lead byte,
        // so 3 bytes are copied and the second character is dropped whole.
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
    // Needed for an unknown id, where CopyTruncatedText is not reached and the buffer would keep
    // its old contents.
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    return string ? CopyTruncatedText(string->text, buffer, bufferMax) : 0;
}

// Icons are shared: every LoadIcon of one resource gives the same handle.
struct IconRecord {
    const IconResource *resource;
    Fl_RGB_Image *image; // made on first use, RGBA bytes
    // Fl_RGB_Image does not copy the array it is given, so these bytes must stay in place and
    // unchanged in size while the image lives. Scaled records leave this empty, as their image
    // comes from copy().
    std::vector<unsigned char> rgba;
    IconRecord *otherSizes; // the same icon's pictures at other sizes, as asked for
};

// Kept for the whole run: windows and dialogs hold on to the pictures.
static std::vector<IconRecord *> &loadedIcons = *new std::vector<IconRecord *>;

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    const IconResource *resource = FindIconResource(name);
    // IconImage relies on these checks: it reads width * height pixels without testing again.
    if (!resource || !resource->argb || resource->width <= 0 || resource->height <= 0)
        return nullptr;
    // Records are matched by the address of their table entry, which makes handles of one resource
    // comparable by pointer.
    for (IconRecord *icon : loadedIcons)
        if (icon->resource == resource)
            return icon;
    IconRecord *icon = new IconRecord{resource, nullptr, {}, nullptr};
    loadedIcons.push_back(icon);
    return icon;
}

Fl_RGB_Image *IconImage(HICON icon)
{
    if (!icon)
        return nullptr;
    if (!icon->image) {
        const IconResource *resource = icon->resource;
        // Widened before multiplying, so the product is not computed in int.
        size_t count = (size_t)resource->width * (size_t)resource->height;
        icon->rgba.resize(count * 4);
        for (size_t i = 0; i < count; i++) {
            uint32_t pixel = resource->argb[i];
            // FLTK wants the bytes in the order R, G, B, A whatever the machine's byte order:
            // 0x80FF4020 becomes FF, 40, 20, 80.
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
    IconRecord *found = nullptr;
    // Sizes already made come first, starting with the icon itself, so repeated requests return
    // the same image.
    for (IconRecord *r = icon; r && !found; r = r->otherSizes)
        if (r->resource->width == size && r->resource->height == size)
            found = r;
    if (!found) {
        for (int i = 0; i < programResources.iconCount && !found; i++) {
            const IconResource *resource = &programResources.icons[i];
            if (resource->id == icon->resource->id && resource->width == size && resource->height == size &&
                resource->argb) {
                found = new IconRecord{resource, nullptr, {}, icon->otherSizes};
                // Linked in just behind the handle's own record, which stays the head of its list.
                icon->otherSizes = found;
            }
        }
    }
    if (found)
        return IconImage(found);
    // No picture of that size: the icon's own, scaled.
    IconRecord *scaled = new IconRecord{icon->resource, nullptr, {}, icon->otherSizes};
    // Scaling starts from the icon's own picture, not from an earlier scaled copy, so losses do
    // not add up.
    Fl_RGB_Image *image = IconImage(icon);
    if (!image)
        return nullptr;
    scaled->image = static_cast<Fl_RGB_Image *>(image->copy(size, size));
    // The copy needs an entry with its own size, since the search above compares resource sizes: a
    // 32 x 32 icon asked for at 48 is scaled once, then found as 48 x 48.
    IconResource *sized = new IconResource{icon->resource->id, size, size, nullptr};
    scaled->resource = sized; // found by size next time; argb unused once the image exists
    icon->otherSizes = scaled;
    return scaled->image;
}

// The one system cursor the program asks for.
struct CursorRecord {
    int shape;
};
static CursorRecord arrowCursor = {FL_CURSOR_DEFAULT};

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // IDC_ARROW is an integer in a pointer, so comparing pointers compares numbers; the name is
    // never read as text.
    if (!instance && name == IDC_ARROW)
        return &arrowCursor;
    return nullptr;
}

int CursorShape(HCURSOR cursor)
{
    return cursor ? cursor->shape : FL_CURSOR_DEFAULT;
}

struct BrushRecord {
    unsigned colour;
};
static BrushRecord whiteBrush = {FL_WHITE};

HGDIOBJ GetStockObject(int object)
{
    // The result is an untyped handle, and BrushColour reads it as a BrushRecord, so anything
    // returned for use as a brush must be one.
    if (object == WHITE_BRUSH)
        return &whiteBrush;
    return nullptr;
}

unsigned BrushColour(HBRUSH brush)
{
    return brush ? brush->colour : FL_WHITE;
}
