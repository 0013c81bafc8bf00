// Altitudes in JSON records are laid out by hand rather than through a JSON value: they must read
// exactly as the library writes the same double everywhere else in the output.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "JsonReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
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

TEST(JsonDegrees, WholeDegreesAndHalves) {
    for (const auto& [degrees, expected] :
         {std::pair{0.0, "0.0"}, std::pair{90.0, "90.0"}, std::pair{-0.5, "-0.5"},
          std::pair{12.05, "12.05"}, std::pair{-0.001, "-0.001"}}) {
        std::string text;
        AppendJsonDegrees(text, degrees);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(text, nlohmann::json(degrees).dump());
    }
}

// A reader takes "-0.0" for an altitude below the horizon: whatever rounds to zero is zero.
TEST(JsonDegrees, NothingThatRoundsToZeroIsNegative) {
    for (const double degrees : {-0.0, -0.0004, -1e-12, 0.0004}) {
        std::string text;
        AppendJsonDegrees(text, degrees);
        EXPECT_EQ(text, "0.0") << degrees;
    }
}

// The coordinates as typed (-0) and every number the Sun and the Moon give, as the command writes
// them: none is a negative zero.
TEST(JsonDegrees, TheCommandWritesNoNegativeZero) {
    const std::regex negativeZero(R"(-0(\.0*)?([,\n}\]]|$))");
    const std::vector<std::string> place = {"--lat",  "-0",       "--lon", "-0",
                                            "--moon", "--format", "json"};
    for (const auto& arguments : {With(place, {"--date", "2024-03-20", "--zone", "+00:00"}),
                                  With(With({"now"}, place), {"--at", "2024-03-20T06:07:00Z"})}) {
        const auto run = RunDaylit(arguments);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_NE(run.Out.find("\"latitude\": 0.0"), std::string::npos) << run.Out;
        EXPECT_FALSE(std::regex_search(run.Out, negativeZero)) << run.Out;
    }
}

} // namespace
} // namespace daylit
