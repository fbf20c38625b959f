// libFuzzer target: the field parser must agree with the hand-written oracle
// on any text and never touch memory outside the text it is given.
#include "dialogs/number_field.h"
#include "tests/support/number_field_oracle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exactly sized copy, so that any read past its end is caught.
    char *text = (char *)std::malloc(size + 1);
    if (!text)
        return 0;
    // With the first byte odd, the rest is mapped onto the characters the
    // field accepts, so most inputs get past the character check.
    static const char alphabet[] = "0123456789.-";
    int mapped = size > 0 && (data[0] & 1);
    for (size_t k = 0; k < size; ++k) {
        uint8_t b = data[k];
        text[k] = mapped && k > 0 && b < 0xF0 ? alphabet[b % 12] : (char)b;
    }
    text[size] = '\0';
    const char *start = mapped ? text + 1 : text;

    static const double ranges[][2] = {{1, 100}, {0, 100}, {0, 1}, {0, 128}, {-100, 100}, {-HUGE_VAL, HUGE_VAL}};
    for (const auto &range : ranges) {
        std::string difference = CompareWithOracle(start, range[0], range[1]);
        if (!difference.empty()) {
            std::fprintf(stderr, "mismatch on \"%s\": %s\n", start, difference.c_str());
            std::abort();
        }
    }
    std::free(text);
    return 0;
}
