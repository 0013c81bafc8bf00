/*
 * Checks what the practice host's argument parser makes of its options: the mode they choose, the
 * report they describe and the message a bad combination gives. Apart from the last test, each one
 * hands Parse a list of arguments without a program name and reads the command that comes back; a
 * refused list arrives as a TPracticeUsageError instead. Finite numbers are compared exactly,
 * since the parser should pass them on unrounded. FindResultFile is tested by itself because it
 * reads the raw arguments and must answer even where parsing would throw.
 */
#include "PracticeCommandLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace daylit;

namespace {

TPracticeCommandLine Parse(std::vector<std::string> arguments) {
    return ParsePracticeCommandLine(arguments);
}

} // namespace

// An empty list is a valid command line, not a usage error, although --send without a full
// position is refused.
TEST(PracticeCommandLine, NoArgumentsShowTheMap) {
    const auto command = Parse({});
    EXPECT_FALSE(command.Send);
    EXPECT_FALSE(command.Help);
}

TEST(PracticeCommandLine, SendsExactlyWhatItIsGiven) {
    // The values differ from the defaults on purpose. The name is in capitals where the default is
    // map_dblclick, and easting 334567.5 is not the 315073.884 that MapClickReport works out for
    // this position, so a parser that changed the case or recomputed the grid would fail here.
    const auto command =
        Parse({"--send", "--name", "MAP_DBLCLICK", "--lat", "-33.9", "--lon", "151", "--zone",
               "56H", "--easting", "334567.5", "--northing", "6246789.5", "--result", "out.txt"});
    ASSERT_TRUE(command.Send);
    EXPECT_EQ(command.Report.EventName.Address, TTextAddress::Text);
    EXPECT_EQ(command.Report.EventName.Text, "MAP_DBLCLICK");
    EXPECT_EQ(command.Report.Latitude, -33.9);
    EXPECT_EQ(command.Report.Longitude, 151.0);
    EXPECT_EQ(command.Report.GridZone.Text, "56H");
    EXPECT_EQ(command.Report.Easting, 334567.5);
    EXPECT_EQ(command.Report.Northing, 6246789.5);
    EXPECT_EQ(command.ResultFile, "out.txt");
}

TEST(PracticeCommandLine, DefaultsToADoubleClickReportWithItsGridPosition) {
    const auto command = Parse({"--send", "--lat", "-33.9", "--lon", "151.0"});
    // Giving no zone, easting or northing makes the parser fill in all three from the position.
    // The text -33.9 reads as the same double as the literal, so the results can be compared for
    // equality.
    const auto expected = MapClickReport(-33.9, 151.0);
    EXPECT_EQ(command.Report.EventName.Text, "map_dblclick");
    EXPECT_EQ(command.Report.GridZone.Text, "56H");
    EXPECT_EQ(command.Report.Easting, expected.Easting);
    EXPECT_EQ(command.Report.Northing, expected.Northing);
}

// An empty text, a null text and a null address are three different things to send. The parser
// must keep --name "" as Text and not fold it into one of the null forms.
TEST(PracticeCommandLine, SendsEitherFormOfNullText) {
    const struct {
        std::vector<std::string> options;
        TTextAddress name;
        TTextAddress zone;
    } cases[] = {
        {{"--no-name", "--no-zone"}, TTextAddress::NullAddress, TTextAddress::NullAddress},
        {{"--null-name-text", "--null-zone-text"}, TTextAddress::NullText, TTextAddress::NullText},
        {{"--name", "", "--zone", ""}, TTextAddress::Text, TTextAddress::Text},
    };
    for (const auto& c : cases) {
        // The negative numbers also show that a value may begin with a minus sign without being
        // taken for an option.
        std::vector<std::string> arguments = {"--send",    "--lat", "1",          "--lon", "2",
                                              "--easting", "-0.5",  "--northing", "-3.7"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto command = Parse(arguments);
        EXPECT_EQ(command.Report.EventName.Address, c.name) << c.options[0];
        EXPECT_EQ(command.Report.GridZone.Address, c.zone) << c.options[0];
        // The text is empty in all three cases, so Address alone tells them apart.
        EXPECT_EQ(command.Report.EventName.Text, "");
        EXPECT_EQ(command.Report.Easting, -0.5);
        EXPECT_EQ(command.Report.Northing, -3.7);
    }
}

// Each list is refused with one exact message, so rewording an error in the parser means changing
// it here too. Several rows fix less obvious rules: 1.5x fails because the whole text must be a
// number, nan is refused unless the position is unchecked, 1e3 is not a whole number even though
// it equals 1000, and --unchecked-position still rejects north.
TEST(PracticeCommandLine, RejectsBadCommandLinesNamingTheFault) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--sned"}, "unknown argument \"--sned\""},
        {{"--lat", "1"}, "--lat needs --send"},
        {{"--send", "--lat", "1"}, "--send needs --lat and --lon"},
        {{"--send", "--lat", "1", "--lon"}, "--lon needs a value"},
        {{"--send", "--lat", "1", "--lat", "2"}, "--lat is given twice"},
        {{"--send", "--lat", "north", "--lon", "2"}, "--lat needs a number, not \"north\""},
        {{"--send", "--lat", "1.5x", "--lon", "2"}, "--lat needs a number, not \"1.5x\""},
        {{"--send", "--lat", "nan", "--lon", "2"}, "--lat needs a number, not \"nan\""},
        {{"--send", "--lat", "90.5", "--lon", "2"}, "--lat 90.5 lies outside -90 to 90"},
        {{"--send", "--lat", "1", "--lon", "-181"}, "--lon -181 lies outside -180 to 180"},
        {{"--send", "--lat", "1", "--lon", "2", "--zone", "56H", "--easting", "1"},
         "give a zone (--zone, --no-zone or --null-zone-text), --easting and --northing "
         "together, or none of them"},
        {{"--send", "--lat", "1", "--lon", "2", "--name", "x", "--no-name"},
         "--name, --no-name and --null-name-text exclude one another"},
        {{"--send", "--find", "--lat", "1", "--lon", "2"}, "--send and --find exclude one another"},
        {{"--wait", "5"}, "--wait needs --send or --find"},
        {{"--find", "--wait", "-1"}, "--wait takes 0 to 3600 seconds, not -1"},
        {{"--find", "--wait", "soon"}, "--wait needs a number, not \"soon\""},
        {{"--find", "--lat", "1"}, "--lat needs --send"},
        {{"--send", "--unchecked-position", "--lat", "nan", "--lon", "2"},
         "--unchecked-position needs a zone (--zone, --no-zone or --null-zone-text), --easting "
         "and --northing"},
        {{"--send", "--unchecked-position", "--lat", "north", "--lon", "2", "--no-zone",
          "--easting", "0", "--northing", "0"},
         "--lat needs a number, not \"north\""},
        {{"--send-many", "10"}, "--send-many needs --lat and --lon"},
        {{"--send-many", "0", "--lat", "1", "--lon", "2"},
         "--send-many takes a whole number from 1 to 1000000, not \"0\""},
        {{"--send-many", "1e3", "--lat", "1", "--lon", "2"},
         "--send-many takes a whole number from 1 to 1000000, not \"1e3\""},
        {{"--send", "--seed", "7", "--lat", "1", "--lon", "2"}, "--seed needs --send-many"},
        {{"--send-many", "5", "--seed", "-1", "--lat", "1", "--lon", "2"},
         "--seed takes a whole number from 0 to 4294967295, not \"-1\""},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.arguments);
            // Reached only if Parse returned. ADD_FAILURE records the failure without leaving the
            // loop, so the remaining rows still run; the message names the row.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const TPracticeUsageError& error) {
            // Compares the characters, since EXPECT_EQ on two C strings would compare their
            // addresses.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The wait is 0 seconds unless --wait is given, and it may be a fraction. The --find rows carry no
// position, because --lat and --lon belong to sending.
TEST(PracticeCommandLine, WaitsOnlyWhenAskedTo) {
    const struct {
        std::vector<std::string> arguments;
        bool send;
        bool find;
        double wait;
    } cases[] = {
        {{"--send", "--lat", "1", "--lon", "2"}, true, false, 0.0},
        {{"--send", "--lat", "1", "--lon", "2", "--wait", "30"}, true, false, 30.0},
        {{"--find"}, false, true, 0.0},
        {{"--find", "--wait", "2.5"}, false, true, 2.5},
    };
    for (const auto& c : cases) {
        const auto command = Parse(c.arguments);
        EXPECT_EQ(command.Send, c.send);
        EXPECT_EQ(command.Find, c.find);
        EXPECT_EQ(command.WaitSeconds, c.wait);
    }
}

TEST(PracticeCommandLine, SendsManyReportsEndingWithTheOneDescribed) {
    const auto many = Parse({"--send-many", "10000", "--seed", "42", "--lat", "-33.9", "--lon",
                             "151", "--zone", "56H", "--easting", "1", "--northing", "2"});
    // Send is set although --send itself was not given: --send-many implies it. The zone, easting
    // and northing still go into Report, while ReportCount holds the number asked for.
    EXPECT_TRUE(many.Send);
    EXPECT_EQ(many.ReportCount, 10000u);
    EXPECT_EQ(many.Seed, 42u);
    EXPECT_EQ(many.Report.GridZone.Text, "56H");
    const auto one = Parse({"--send", "--lat", "1", "--lon", "2"});
    // A plain --send counts as one report, so code that loops over ReportCount needs no special
    // case for it.
    EXPECT_EQ(one.ReportCount, 1u);
}

// The rows cover NaN, both infinities and finite values out of range, such as latitude 90.5, which
// is refused without --unchecked-position.
TEST(PracticeCommandLine, SendsAnyPositionWhenToldItIsUnchecked) {
    const struct {
        const char* latitude;
        const char* longitude;
    } cases[] = {{"nan", "151"}, {"-33.9", "inf"}, {"-inf", "-nan"}, {"90.5", "-181"}};
    for (const auto& c : cases) {
        // The zone, easting and northing must be given here; with --unchecked-position the parser
        // refuses a command line that leaves them out.
        const auto command =
            Parse({"--send", "--unchecked-position", "--lat", c.latitude, "--lon", c.longitude,
                   "--zone", "56H", "--easting", "nan", "--northing", "1"});
        const double latitude = std::strtod(c.latitude, nullptr);
        const double longitude = std::strtod(c.longitude, nullptr);
        // NaN never equals itself, so equality covers the finite and infinite values and the
        // second half covers NaN. The sign of -nan is not checked.
        EXPECT_TRUE(command.Report.Latitude == latitude ||
                    (std::isnan(command.Report.Latitude) && std::isnan(latitude)))
            << c.latitude;
        EXPECT_TRUE(command.Report.Longitude == longitude ||
                    (std::isnan(command.Report.Longitude) && std::isnan(longitude)))
            << c.longitude;
        EXPECT_TRUE(std::isnan(command.Report.Easting));
    }
}

TEST(PracticeCommandLine, FindsTheResultFileEvenInACommandLineThatFails) {
    // The unknown --bad must not stop the search. That way a caller can learn where the result
    // belongs even when the parser throws for the same arguments.
    EXPECT_EQ(FindResultFile({"--send", "--bad", "--result", "r.txt"}), "r.txt");
    // A trailing --result with no value gives no file rather than an error.
    EXPECT_EQ(FindResultFile({"--send", "--result"}), std::nullopt);
}
