#include "terrain/random.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Random, KnownSequenceFromSeedZero)
{
    SeedRandom(0);
    EXPECT_EQ(RandomState(), 0u);
    EXPECT_EQ(NextRandom(), 38);
    EXPECT_EQ(RandomState(), 2531011u);
    EXPECT_EQ(NextRandom(), 7719);
    EXPECT_EQ(NextRandom(), 21238);
}

TEST(Random, StaysWithinFifteenBits)
{
    SeedRandom(0xDEADBEEF);
    int lo = 32767, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        int v = NextRandom();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
}

// Seeds whose first value is a chosen one, found by stepping the generator
// backwards: state = (s - 2531011) * inverse(214013) mod 2^32.
static unsigned SeedGiving(int value, unsigned lowBits = 0)
{
    const unsigned inverse = 3115528533u; // 214013 * inverse == 1 mod 2^32
    unsigned after = ((unsigned)value << 16) | lowBits;
    return (after - 2531011u) * inverse;
}

TEST(Random, OffsetAtChosenUniformValues)
{
    struct Case {
        int value; double mean, spread, expected, tolerance;
    } cases[] = {
        {32767, 3.0, 5.0, 3.0, 0.0},                   // u = 1: radius 0
        {8192, 2.0, 7.0, 2.0, 1e-3},                  // u ~ 0.25: cos ~ 0
        {16384, 0.0, 1.0, -1.1774100225154747, 1e-4}, // u ~ 0.5
    };
    for (const Case &c : cases) {
        SeedRandom(SeedGiving(c.value));
        ASSERT_EQ(NextRandom(), c.value);
        SeedRandom(SeedGiving(c.value));
        EXPECT_NEAR(RandomOffset(c.mean, c.spread), c.expected, c.tolerance) << c.value;
    }
}

// A raw 0 would make the radius infinite; the draw must move on to the next
// value. From state 0 that is 38 (see the sequence from seed 0), so
// u = 38 / 32767 and the offset is 1.5 + 2 sqrt(-2 ln u) cos(2 pi u), worked
// out by hand.
TEST(Random, ZeroIsRedrawn)
{
    const unsigned seed = 2708534849u; // steps to state 0, whose value is 0
    SeedRandom(seed);
    ASSERT_EQ(NextRandom(), 0);
    ASSERT_EQ(RandomState(), 0u);
    ASSERT_EQ(NextRandom(), 38);

    SeedRandom(seed);
    EXPECT_NEAR(RandomOffset(1.5, 2.0), 8.853492849819, 1e-9);
    EXPECT_EQ(RandomState(), 2531011u) << "exactly two values drawn";
}

TEST(Random, ZeroSpreadGivesExactlyTheMean)
{
    SeedRandom(99);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(RandomOffset(-4.25, 0.0), -4.25);
}
