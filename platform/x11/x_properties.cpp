// One place for XGetWindowProperty's out-parameters and XFree.
#include "platform/x11/x11_internal.h"

#include <algorithm>

// Each reader makes one XGetWindowProperty call that leaves the property on the window, copies out
// what it needs and frees Xlib's buffer before returning. HasAtom then searches the list
// WindowLongs returns.
std::vector<long> WindowLongs(Display *d, Window w, Atom property, Atom type, long most)
{
    Atom actual;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(d, w, property, 0, most, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const long *v = reinterpret_cast<const long *>(data);
        // A property of another type comes back with a count of 0, so the list stays empty even
        // when its format is 32.
        items.assign(v, v + count);
    }
    if (data)
        XFree(data);
    return items;
}

int WindowText(Display *d, Window w, Atom property, Atom type, long most, std::string *text)
{
    Atom actual;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    int read = XGetWindowProperty(d, w, property, 0, most, False, type, &actual, &format, &count, &after, &data) ==
                   Success &&
               data && actual == type && format == 8;
    // The length comes from count, so zero bytes inside the text are kept; a `most` of 64 allows
    // up to 256 bytes.
    if (read)
        text->assign(reinterpret_cast<const char *>(data), count);
    if (data)
        XFree(data);
    return read;
}

Atom WindowPropertyType(Display *d, Window w, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // A length of 0 fetches no data, only the type.
    if (XGetWindowProperty(d, w, property, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data) !=
        Success)
        type = None;
    if (data)
        XFree(data);
    return type;
}

int HasAtom(const std::vector<long> &atoms, Atom atom)
{
    return std::find(atoms.begin(), atoms.end(), (long)atom) != atoms.end();
}
