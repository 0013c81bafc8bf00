#include "DS02GEO.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace daylit;

TEST(FormatDegMin, PadsDegreesAndMinutesAndPicksTheHemisphere) {
    const struct {
        int kind;
        double value;
        const char* text;
    } cases[] = {
        {1, 5.5, "05° 30.000'N"},   // one-digit latitude: two degree digits
        {2, 5.5, "005° 30.000'E"},  // one-digit longitude: three
        {2, 55.0, "055° 00.000'E"}, // two-digit longitude: one leading zero
        {1, 55.0, "55° 00.000'N"},
        {2, 151.0, "151° 00.000'E"},
        {1, 33.0 + 5.5 / 60, "33° 05.500'N"}, // minutes below ten start with 0
        {1, -33.9, "33° 54.000'S"},
        {2, -151.25, "151° 15.000'W"},
        {1, 0.0, "00° 00.000'N"},
        {1, -0.0, "00° 00.000'N"}, // zero of either sign is north or east
        {2, -0.0, "000° 00.000'E"},
        {1, -0.5, "00° 30.000'S"},
        {2, -0.5, "000° 30.000'W"},
        {3, 5.5, "05° 30.000'E"},         // other kinds: east/west, two degree digits
        {1, 10.0 - 1e-9, "09° 60.000'N"}, // minutes that round to sixty stay sixty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDegMin(c.kind, c.value), c.text) << c.kind << " " << c.value;
    }
}

// Minutes of k/16 with k odd are exact halves of a thousandth in binary. Those half a thousandth
// above an even thousandth tell half up from printf's half to even. Whole degrees plus 3/64 or 7/64
// of a degree (2.8125 and 6.5625 minutes) leave the minutes exact after the degrees are taken off.
TEST(FormatDegMin, RoundsExactHalvesOfAThousandthUp) {
    const struct {
        int kind;
        double value;
        const char* text;
    } cases[] = {
        {1, 0.0625 / 60, "00° 00.063'N"},        // half to even: 00.062
        {1, 12.0 + 3.0 / 64, "12° 02.813'N"},    // half to even: 02.812
        {2, -151.0 - 7.0 / 64, "151° 06.563'W"}, // half to even: 06.562
        {1, 0.0004999 / 60, "00° 00.000'N"},     // just below a half rounds down
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDegMin(c.kind, c.value, "."), c.text) << c.value;
    }
}

TEST(FormatDegMin, UsesTheGivenSeparatorAndDegreeSign) {
    EXPECT_EQ(FormatDegMin(1, -33.9, ","), "33° 54,000'S");
    EXPECT_EQ(FormatDegMin(2, 151.5, ".", "\xB0"), "151\xB0 30.000'E");
}

TEST(FormatDegMin, NonFiniteValuesShowAsTheyCame) {
    EXPECT_EQ(FormatDegMin(1, std::nan("")), "nan");
    EXPECT_EQ(FormatDegMin(2, -INFINITY), "-inf");
}
