// What a field takes from another client's selection (a paste or a drop):
// the bytes are that client's, so anything but well-formed text is refused.
#ifndef PLATFORM_DIALOG_PASTED_TEXT_H
#define PLATFORM_DIALOG_PASTED_TEXT_H

#include <cstddef>
#include <string>

// The text a single-line field inserts for `length` bytes of a selection:
// Latin-1 (a selection of type STRING) is converted to UTF-8 first, and
// trailing white space is dropped, as a line copied with its line end
// pastes without it. 1 with `text` set (it may be empty); 0 when what is
// left is not UTF-8 or holds a control character (NUL, C0, DEL, C1).
int AcceptPastedText(const char *bytes, size_t length, int latin1, std::string *text);

#endif
