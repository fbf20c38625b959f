// A second, hand-written reading of numeric field texts (no C library
// conversion), for checking the field parser against it.
#ifndef TESTS_NUMBER_FIELD_ORACLE_H
#define TESTS_NUMBER_FIELD_ORACLE_H

#include <string>

struct OracleReading {
    int readable; // the allowed characters only and a leading decimal number
    double value; // the number, signed (so "-0" gives -0.0)
    int exact;    // value is the correctly rounded double of the decimal
};

// Reads at most the first 255 bytes of the NUL-terminated `text`.
OracleReading OracleRead(const char *text);

// Empty when ParseNumberField(text, lo, hi) agrees with the oracle (ok flag,
// value, untouched output on refusal); otherwise what differs.
std::string CompareWithOracle(const char *text, double lo, double hi);

#endif
