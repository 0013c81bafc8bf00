/*
 * Checks that WholeNumberText rounds to the nearest whole number and sends ties to the even
 * neighbour, so 2.5 gives "2" but 3.5 gives "4".
 */
#include "DisplayText.h"

#include <gtest/gtest.h>

using namespace daylit;

TEST(WholeNumberText, RoundsHalvesToEvenWithoutNegativeZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5, "0"},   {1.5, "2"},           {2.5, "2"},
                 {3.5, "4"},   {-0.4, "0"},          {-0.5, "0"},
                 {-3.7, "-4"}, {334567.5, "334568"}, {6246789.5, "6246790"},
                 {-1.5, "-2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNumberText(c.value), c.text) << c.value;
    }
}
