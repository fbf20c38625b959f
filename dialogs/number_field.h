// Conversion of a numeric edit field's text into a value within a range.
#ifndef DIALOGS_NUMBER_FIELD_H
#define DIALOGS_NUMBER_FIELD_H

// Field texts are read into buffers of this size (at most 255 bytes + NUL).
enum { FIELD_TEXT_SIZE = 256 };

// 1 and *value set when `text` holds only ASCII digits, '.' and '-', its
// leading part reads as a decimal number and lo <= value <= hi; otherwise 0
// and *value untouched. Only the first 255 bytes count, as a field read
// keeps no more.
int ParseNumberField(const char *text, double lo, double hi, double *value);

#endif
