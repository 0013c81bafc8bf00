// Altitudes in JSON records are laid out by hand rather than through a JSON value: they must read
// exactly as the library writes the same double everywhere else in the output.
#include "JsonReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace daylit {
namespace {

TEST(JsonDegrees, EveryThousandthReadsAsTheLibraryWritesIt) {
    int differing = 0;
    for (long thousandths = -180'000; thousandths <= 180'000; ++thousandths) {
        // As the records round them: a whole number of thousandths over a thousand.
        const double degrees = static_cast<double>(thousandths) / 1000.0;
        std::string text;
        AppendJsonDegrees(text, degrees);
        const std::string expected = nlohmann::json(degrees).dump();
        if (text != expected && ++differing <= 5) {
            ADD_FAILURE() << thousandths << ": " << text << " instead of " << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The events' angles, to hundredths: every azimuth and every altitude.
TEST(JsonDegrees, EveryHundredthReadsAsTheLibraryWritesIt) {
    int differing = 0;
    for (long hundredths = -9'000; hundredths < 36'000; ++hundredths) {
        std::string text;
        AppendJsonHundredths(text, hundredths);
        const std::string expected = nlohmann::json(static_cast<double>(hundredths) / 100.0).dump();
        if (text != expected && ++differing <= 5) {
            ADD_FAILURE() << hundredths << ": " << text << " instead of " << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(JsonDegrees, SignedZeroAndWholeDegrees) {
    for (const auto& [degrees, expected] :
         {std::pair{-0.0, "-0.0"}, std::pair{0.0, "0.0"}, std::pair{90.0, "90.0"},
          std::pair{-0.5, "-0.5"}, std::pair{12.05, "12.05"}}) {
        std::string text;
        AppendJsonDegrees(text, degrees);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(text, nlohmann::json(degrees).dump());
    }
}

} // namespace
} // namespace daylit
