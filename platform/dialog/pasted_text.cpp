#include "platform/dialog/pasted_text.h"

static int IsTrailingSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static int IsControl(unsigned long c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// Length of the well-formed UTF-8 sequence at `p` (at most `left` bytes)
// and its code point; 0 for an ill-formed one: a stray continuation byte, a
// cut-off sequence, an overlong form, a surrogate or a value past U+10FFFF.
static size_t DecodeOne(const unsigned char *p, size_t left, unsigned long *code)
{
    unsigned char b = p[0];
    if (b < 0x80) {
        *code = b;
        return 1;
    }
    size_t n;
    unsigned char lo = 0x80, hi = 0xbf; // the second byte's range
    if (b >= 0xc2 && b <= 0xdf) {
        n = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
        n = 3;
        if (b == 0xe0)
            lo = 0xa0; // below: overlong
        if (b == 0xed)
            hi = 0x9f; // above: surrogates
    } else if (b >= 0xf0 && b <= 0xf4) {
        n = 4;
        if (b == 0xf0)
            lo = 0x90; // below: overlong
        if (b == 0xf4)
            hi = 0x8f; // above: past U+10FFFF
    } else {
        return 0;
    }
    if (left < n || p[1] < lo || p[1] > hi)
        return 0;
    unsigned long c = b & (0xff >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        if ((p[k] & 0xc0) != 0x80)
            return 0;
        c = (c << 6) | (p[k] & 0x3f);
    }
    *code = c;
    return n;
}

int AcceptPastedText(const char *bytes, size_t length, int latin1, std::string *text)
{
    std::string s;
    if (latin1) {
        s.reserve(length);
        for (size_t k = 0; k < length; ++k) {
            unsigned char c = (unsigned char)bytes[k];
            if (c < 0x80) {
                s += (char)c;
            } else {
                s += (char)(0xc0 | (c >> 6));
                s += (char)(0x80 | (c & 0x3f));
            }
        }
    } else if (length) {
        s.assign(bytes, length);
    }
    while (!s.empty() && IsTrailingSpace((unsigned char)s.back()))
        s.pop_back();
    const unsigned char *p = (const unsigned char *)s.data();
    for (size_t k = 0; k < s.size();) {
        unsigned long code;
        size_t n = DecodeOne(p + k, s.size() - k, &code);
        if (!n || IsControl(code))
            return 0;
        k += n;
    }
    *text = s;
    return 1;
}
