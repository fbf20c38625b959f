#include "dialogs/number_field.h"

#include <cstdio>
#include <cstring>

int ParseNumberField(const char *text, double lo, double hi, double *value)
{
    if (!text)
        return 0;

    // Work on our own bounded copy, so that scanning never runs past the
    // part a field read would have kept.
    char buffer[FIELD_TEXT_SIZE];
    size_t length = strnlen(text, FIELD_TEXT_SIZE - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';

    // Only these characters: this also rules out the spaces, signs, exponents
    // and hex/inf/nan spellings the scanner would otherwise accept.
    for (size_t k = 0; k < length; ++k) {
        char c = buffer[k];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-'))
            return 0;
    }

    double read = 0.0;
    if (std::sscanf(buffer, "%lf", &read) != 1)
        return 0;
    if (read < lo || read > hi)
        return 0;
    *value = read;
    return 1;
}
