/*
 * Checks ParseNumberField, which reads a number from a dialog's text, tests it against two bounds
 * and returns 1 with the value stored, or 0. A table fixes the result for chosen texts, and a
 * seeded generator then compares the parser with a separate oracle on 200000 more.
 * CompareWithOracle gives an empty string when the two agree, and its text otherwise goes into the
 * failure message.
 */
#include "dialogs/number_field.h"
#include "tests/support/number_field_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// One text with its bounds and the expected outcome; value is not looked at when ok is 0.
struct FieldCase {
    const char *what;
    std::string text;
    double lo, hi;
    int ok;
    double value; // when ok
};

// The output starts with this value, which no accepted row expects, so a refusal that still writes
// to it is noticed.
const double kUntouched = -777.0;

// The rows around byte 255 work as pairs: after 254 zeros the x is byte 255 and refuses the text,
// after 255 zeros it is byte 256 and the result is 0.
const FieldCase kCases[] = {
    // Character check: anything but ASCII digits, '.' and '-' fails outright.
    {"leading space", " 1", 0, 1, 0, 0},
    {"trailing space", "1 ", 0, 1, 0, 0},
    {"plus sign", "+1", 0, 1, 0, 0},
    {"exponent", "1e2", 0, 1000, 0, 0},
    {"capital exponent", "1E2", 0, 1000, 0, 0},
    {"comma", "0,5", 0, 1, 0, 0},
    {"hex", "0x10", 0, 100, 0, 0},
    {"inf", "inf", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"nan", "nan", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"letters", "abc", 0, 100, 0, 0},
    {"full-width digit", "\xEF\xBC\x91", 0, 1, 0, 0},            // "１"
    {"digit then full-width", "1\xEF\xBC\x90", 0, 100, 0, 0},     // "1０"
    {"Japanese text", "\xE6\x95\xB0\xE5\x80\xA4", 0, 100, 0, 0},  // "数値"
    {"tab", "1\t", 0, 1, 0, 0},
    {"newline", "1\n", 0, 1, 0, 0},
    // Partial scans: the longest leading number counts, the rest is ignored.
    {"minus after number", "1-2", 0, 100, 1, 1.0},
    {"second point", "1.5.3", 0, 100, 1, 1.5},
    {"no integer part", "-.5", -1, 1, 1, -0.5},
    {"point only fraction", ".25", 0, 1, 1, 0.25},
    {"trailing point", "7.", 0, 100, 1, 7.0},
    {"trailing minus", "3-", 0, 100, 1, 3.0},
    {"leading zeros", "007.50", 0, 100, 1, 7.5},
    // Nothing readable.
    {"empty", "", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"minus only", "-", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"point only", ".", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"double minus", "--1", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"minus point", "-.", -HUGE_VAL, HUGE_VAL, 0, 0},
    {"point minus", ".-1", -HUGE_VAL, HUGE_VAL, 0, 0},
    // Bounds, both inclusive.
    {"upper bound with decimals", "1.00", 0, 1, 1, 1.0},
    {"upper bound", "1", 0, 1, 1, 1.0},
    {"lower bound", "0", 0, 1, 1, 0.0},
    {"just above", "1.01", 0, 1, 0, 0},
    {"just below", "-0.01", 0, 1, 0, 0},
    {"minus zero", "-0", 0, 1, 1, -0.0},
    {"sigma below", "0.5", 1, 100, 0, 0},
    {"sigma bottom", "1.00", 1, 100, 1, 1.0},
    {"shininess top", "128", 0, 128, 1, 128.0},
    {"shininess over", "128.5", 0, 128, 0, 0},
    {"height bottom", "-100", -100, 100, 1, -100.0},
    {"height under", "-100.01", -100, 100, 0, 0},
    // Long and large texts.
    {"300 digits", std::string(300, '9'), 0, 100, 0, 0},
    {"300 digits unbounded", std::string(300, '9'), -HUGE_VAL, HUGE_VAL, 1, 1e255 - 1e240},
    {"long zero fraction", "0." + std::string(250, '0') + "1", 0, 1, 1, 1e-251},
    {"long zeros before one", std::string(254, '0') + "1", 0, 100, 1, 1.0},
    // Only the first 255 bytes are read: what follows is never looked at.
    {"junk after byte 255", std::string(255, '0') + "x", 0, 1, 1, 0.0},
    {"junk as the 255th byte", std::string(254, '0') + "x", 0, 1, 0, 0},
    {"digit after byte 255", std::string(255, '0') + "5", 0, 1, 1, 0.0},
};

TEST(NumberField, CaseTable)
{
    for (const FieldCase &c : kCases) {
        SCOPED_TRACE(c.what);
        double value = kUntouched;
        int ok = ParseNumberField(c.text.c_str(), c.lo, c.hi, &value);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            // The 300 nines are cut to 255, close to 1e255, where the last bits depend on
            // rounding. The expected 1e255 - 1e240 is off by about 1e-15 in proportion, well
            // inside the tolerance.
            if (std::fabs(c.value) > 1e200)
                EXPECT_NEAR(value / c.value, 1.0, 1e-12);
            else
                EXPECT_EQ(value, c.value);
            // -0.0 == 0.0 holds, so only the sign bit can tell whether "-0" kept its minus.
            EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        } else {
            EXPECT_EQ(value, kUntouched);
        }
        EXPECT_EQ(CompareWithOracle(c.text.c_str(), c.lo, c.hi), "");
    }
}

TEST(NumberField, AgreesWithOracleOnGeneratedTexts)
{
    // The ranges the dialogs use, plus an unbounded one.
    const double ranges[][2] = {{1, 100}, {0, 100}, {0, 1}, {0, 128}, {-100, 100}, {-HUGE_VAL, HUGE_VAL}};
    // Mostly digits, with points and minus signs often enough to meet each
    // other; now and then a character the check must refuse.
    const char alphabet[] = "0123456789000111..--";
    const char strangers[] = " +eE,x\t";
    // The fixed seed brings a failing text up again on the next run.
    std::mt19937 random(20240611u);
    int readable = 0;
    for (int n = 0; n < 200000; ++n) {
        // Lengths run from 0 to 11, but every hundredth text has 200 to 319 characters, to fall on
        // both sides of the 255 byte limit.
        int length = (int)(random() % 12);
        if (n % 100 == 0)
            length = 200 + (int)(random() % 120);
        std::string text;
        for (int k = 0; k < length; ++k)
            text += alphabet[random() % (sizeof alphabet - 1)];
        // The length test avoids a remainder by zero on an empty text. In a long text the stranger
        // may land past byte 255, where it does not count.
        if (n % 50 == 0 && length > 0)
            text[random() % length] = strangers[random() % (sizeof strangers - 1)];
        // The 6 must match the number of rows in ranges, or the index runs past the end or leaves
        // ranges untried.
        const double *range = ranges[n % 6];
        std::string difference = CompareWithOracle(text.c_str(), range[0], range[1]);
        ASSERT_EQ(difference, "") << "text \"" << text << "\"";
        double v;
        // Parsed without bounds, so that the count tells readable texts from unreadable ones
        // whatever range was drawn.
        readable += ParseNumberField(text.c_str(), -HUGE_VAL, HUGE_VAL, &v);
    }
    // The generator must reach both sides of the check.
    EXPECT_GT(readable, 50000);
    EXPECT_LT(readable, 190000);
}

TEST(NumberField, OracleReadsNearBoundTextsLikeTheParser)
{
    // Decimals that round onto a bound: the parser follows the rounding.
    EXPECT_EQ(CompareWithOracle("1.00000000000000000001", 0, 1), "");
    // Doubles just above 1 are about 2.2e-16 apart, so 1 + 1e-20 reads as exactly 1 and passes an
    // upper bound of 1, while 1.0000000000000003 reads as the next double up and is refused.
    EXPECT_EQ(CompareWithOracle("0.99999999999999999999", 1, 100), "");
    double v = 0;
    EXPECT_EQ(ParseNumberField("1.00000000000000000001", 0, 1, &v), 1);
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(ParseNumberField("1.0000000000000003", 0, 1, &v), 0);
}

} // namespace
