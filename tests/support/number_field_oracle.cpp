#include "tests/support/number_field_oracle.h"

#include "dialogs/number_field.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

static int IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^k for k = 0..22, all exact in a double.
static double ExactPowerOfTen(int k)
{
    double p = 1.0;
    while (k-- > 0)
        p *= 10.0;
    return p;
}

OracleReading OracleRead(const char *text)
{
    OracleReading r = {0, 0.0, 0};
    size_t length = 0;
    while (length < 255 && text[length] != '\0')
        ++length;
    for (size_t k = 0; k < length; ++k)
        if (!IsDigit(text[k]) && text[k] != '.' && text[k] != '-')
            return r;

    // [-] digits [. digits], at least one digit; the rest is ignored.
    size_t p = 0;
    int negative = 0;
    if (p < length && text[p] == '-') {
        negative = 1;
        ++p;
    }
    std::string digits; // integer and fraction digits together
    int exponent = 0;   // value = digits * 10^exponent
    while (p < length && IsDigit(text[p]))
        digits += text[p++];
    if (p < length && text[p] == '.') {
        ++p;
        while (p < length && IsDigit(text[p])) {
            digits += text[p++];
            --exponent;
        }
    }
    if (digits.empty())
        return r;
    r.readable = 1;

    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        r.value = negative ? -0.0 : 0.0;
        r.exact = 1;
        return r;
    }
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }

    int significant = (int)digits.size();
    if (significant <= 15 && exponent >= -22 && exponent <= 22) {
        // Exact mantissa and exact power: one rounding, so correctly rounded.
        double m = 0.0;
        for (char c : digits)
            m = m * 10.0 + (c - '0');
        r.value = exponent >= 0 ? m * ExactPowerOfTen(exponent) : m / ExactPowerOfTen(-exponent);
        r.exact = 1;
    } else {
        // Nineteen digits fit a 64-bit integer; the rest only nudge the value
        // by less than 1e-18 of it.
        int kept = significant < 19 ? significant : 19;
        uint64_t m = 0;
        for (int k = 0; k < kept; ++k)
            m = m * 10 + (uint64_t)(digits[k] - '0');
        int scale = exponent + (significant - kept);
        long double v = (long double)m * powl(10.0L, (long double)scale);
        r.value = (double)v;
        r.exact = 0;
    }
    if (negative)
        r.value = -r.value;
    return r;
}

static int InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

std::string CompareWithOracle(const char *text, double lo, double hi)
{
    std::ostringstream why;
    why.precision(17);
    OracleReading o = OracleRead(text);

    // The raw reading, without a range.
    const double sentinel = 12345.678;
    double raw = sentinel;
    int readable = ParseNumberField(text, -HUGE_VAL, HUGE_VAL, &raw);
    if (readable != o.readable) {
        why << "readable " << readable << ", oracle " << o.readable;
        return why.str();
    }
    if (!readable && raw != sentinel)
        return "value written on refusal";
    if (readable) {
        if (o.exact) {
            if (raw != o.value || std::signbit(raw) != std::signbit(o.value)) {
                why << "value " << raw << ", oracle " << o.value;
                return why.str();
            }
        } else if (std::fabs(raw - o.value) > 4.5e-16 * std::fabs(o.value)) {
            why << "value " << raw << ", oracle about " << o.value;
            return why.str();
        }
    }

    double value = sentinel;
    int ok = ParseNumberField(text, lo, hi, &value);
    if (!ok && value != sentinel)
        return "value written on refusal";
    if (ok && !(value == raw && std::signbit(value) == std::signbit(raw)))
        return "ranged value differs from raw value";
    int expected = o.readable && InRange(o.value, lo, hi);
    // Where the oracle's value is only near-exact and sits right at a bound,
    // rounding decides; then the flag must follow the parser's own value.
    int nearBound = o.readable && !o.exact &&
                    (std::fabs(o.value - lo) <= 1e-15 * std::fabs(lo) ||
                     std::fabs(o.value - hi) <= 1e-15 * std::fabs(hi));
    if (nearBound)
        expected = readable && InRange(raw, lo, hi);
    if (ok != expected) {
        why << "ok " << ok << ", expected " << expected << " in " << lo << ".." << hi;
        return why.str();
    }
    return std::string();
}
