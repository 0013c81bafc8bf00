/*
 * Turns the program's arguments into a checked TPracticeCommandLine, or throws TPracticeUsageError
 * at the first broken rule. ParsePracticeCommandLine first gathers the arguments into a map from
 * option to value, refusing unknown and repeated ones, and only then looks at how they fit
 * together, so options may come in whatever order. The small parsers above it convert one value
 * each and put the option's name into the error. FindResultFile reads the raw arguments and needs
 * nothing from the parse, because it serves when that has failed.
 */
#include "PracticeCommandLine.h"

#include "ReportSeries.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace daylit {
namespace {

// Which numbers an option takes: finite ones, or any double from_chars reads, "nan" and "inf"
// included, as a faulty host might send them.
enum class TNumbers { Finite, AnyDouble };

double ParseNumber(const std::string& option, const std::string& text, TNumbers numbers) {
    std::string_view digits = text;
    // from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must reach to the end of the text: "12x", " 5" and an empty text are refused, and
    // so is "1e999", which no double can hold.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        (numbers == TNumbers::Finite && !std::isfinite(value))) {
        throw TPracticeUsageError(option + " needs a number, not \"" + text + "\"");
    }
    return value;
}

// A whole number from low to high, decimal digits only.
std::uint64_t ParseCount(const std::string& option, const std::string& text, std::uint64_t low,
                         std::uint64_t high) {
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no sign at all, so "-1" fails here instead of wrapping
    // round to a huge count.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        throw TPracticeUsageError(option + " takes a whole number from " + std::to_string(low) +
                                  " to " + std::to_string(high) + ", not \"" + text + "\"");
    }
    return value;
}

// Both limits are included, so 90 and -90 pass for a limit of 90. A NaN would slip through the two
// comparisons, as both are false for it; asking for finite numbers stops it earlier.
double ParseInRange(const std::string& option, const std::string& text, double limit) {
    const double value = ParseNumber(option, text, TNumbers::Finite);
    if (value < -limit || value > limit) {
        // The limit is printed as an int, "90" rather than "90.000000", so it has to be a whole
        // number.
        throw TPracticeUsageError(option + " " + text + " lies outside -" +
                                  std::to_string(static_cast<int>(limit)) + " to " +
                                  std::to_string(static_cast<int>(limit)));
    }
    return value;
}

// A new option must be added here or to Flags, or the parser refuses it as unknown. An option in
// this set takes the argument after it as its value.
const std::set<std::string> OptionsWithValue = {"--name",      "--lat",      "--lon",    "--zone",
                                                "--easting",   "--northing", "--result", "--wait",
                                                "--send-many", "--seed"};
const std::set<std::string> Flags = {"--send",
                                     "--help",
                                     "--no-name",
                                     "--null-name-text",
                                     "--no-zone",
                                     "--null-zone-text",
                                     "--unchecked-position",
                                     "--find"};

// One text's form from its three mutually exclusive options.
std::optional<TReportText> TextOption(const std::map<std::string, std::string>& given,
                                      const std::string& textOption, const std::string& noOption,
                                      const std::string& nullOption) {
    // The map holds an option at most once, so each count is 0 or 1 and a sum above 1 means that
    // two forms were asked for.
    const int count =
        static_cast<int>(given.count(textOption) + given.count(noOption) + given.count(nullOption));
    if (count > 1) {
        throw TPracticeUsageError(textOption + ", " + noOption + " and " + nullOption +
                                  " exclude one another");
    }
    if (given.count(textOption)) {
        return TReportText{TTextAddress::Text, given.at(textOption)};
    }
    if (given.count(noOption)) {
        return TReportText{TTextAddress::NullAddress, {}};
    }
    if (given.count(nullOption)) {
        return TReportText{TTextAddress::NullText, {}};
    }
    // No form was given: the caller picks the default, which differs between the event name and
    // the zone.
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindResultFile(const std::vector<std::string>& arguments) {
    // Stops one short of the end, so a final "--result" without a value yields nothing. The first
    // "--result" wins where the option is repeated.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--result") {
            return arguments[i + 1];
        }
    }
    return std::nullopt;
}

TPracticeCommandLine ParsePracticeCommandLine(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = OptionsWithValue.count(argument) != 0;
        if (!takesValue && Flags.count(argument) == 0) {
            throw TPracticeUsageError("unknown argument \"" + argument + "\"");
        }
        if (given.count(argument)) {
            throw TPracticeUsageError(argument + " is given twice");
        }
        if (takesValue && i + 1 == arguments.size()) {
            throw TPracticeUsageError(argument + " needs a value");
        }
        // The value is taken as it stands and skipped by the increment, so "--lat -33.9" works and
        // "--name --send" gives the name "--send" without asking to send.
        given[argument] = takesValue ? arguments[++i] : std::string();
    }

    TPracticeCommandLine command;
    command.Help = given.count("--help") != 0;
    command.Send = given.count("--send") != 0 || given.count("--send-many") != 0;
    command.Find = given.count("--find") != 0;
    if (given.count("--result")) {
        command.ResultFile = given.at("--result");
    }
    // Help wins over the checks below: "--help --wait abc" still shows the usage. Unknown,
    // repeated and valueless options have been refused by now.
    if (command.Help) {
        return command;
    }
    if (command.Send && command.Find) {
        throw TPracticeUsageError("--send and --find exclude one another");
    }
    if (given.count("--wait")) {
        if (!command.Send && !command.Find) {
            throw TPracticeUsageError("--wait needs --send or --find");
        }
        command.WaitSeconds = ParseNumber("--wait", given.at("--wait"), TNumbers::Finite);
        // The caller turns the seconds into unsigned milliseconds, so a negative wait must not get
        // past this point.
        if (command.WaitSeconds < 0.0 || command.WaitSeconds > MaxWaitSeconds) {
            throw TPracticeUsageError("--wait takes 0 to 3600 seconds, not " + given.at("--wait"));
        }
    }
    if (given.count("--seed") && !given.count("--send-many")) {
        throw TPracticeUsageError("--seed needs --send-many");
    }
    if (given.count("--send-many")) {
        // A count of 1 is accepted too; the caller then sends the report just as for --send.
        command.ReportCount = static_cast<std::size_t>(
            ParseCount("--send-many", given.at("--send-many"), 1, MaxSeriesLength));
    }
    if (given.count("--seed")) {
        // The upper limit is the largest 32-bit value, so the cast loses nothing.
        command.Seed =
            static_cast<std::uint32_t>(ParseCount("--seed", given.at("--seed"), 0, 4294967295U));
    }
    // Without sending, whatever else was given would go unheeded, so it is refused: "--lat 5"
    // alone ends in "--lat needs --send".
    if (!command.Send) {
        for (const auto& [option, value] : given) {
            if (option != "--result" && option != "--find" && option != "--wait") {
                throw TPracticeUsageError(option + " needs --send");
            }
        }
        return command;
    }

    if (!given.count("--lat") || !given.count("--lon")) {
        throw TPracticeUsageError(
            std::string(given.count("--send-many") ? "--send-many" : "--send") +
            " needs --lat and --lon");
    }
    // A faulty host may send anything; the practice host does so only when told.
    const bool unchecked = given.count("--unchecked-position") != 0;
    const double latitude = unchecked ? ParseNumber("--lat", given.at("--lat"), TNumbers::AnyDouble)
                                      : ParseInRange("--lat", given.at("--lat"), 90.0);
    const double longitude = unchecked
                                 ? ParseNumber("--lon", given.at("--lon"), TNumbers::AnyDouble)
                                 : ParseInRange("--lon", given.at("--lon"), 180.0);

    const auto zone = TextOption(given, "--zone", "--no-zone", "--null-zone-text");
    const bool hasEasting = given.count("--easting") != 0;
    const bool hasNorthing = given.count("--northing") != 0;
    // Values such as nan are not put through the UTM computation: with the zone, easting and
    // northing all required, the branch that calls MapClickReport cannot be reached.
    if (unchecked && !(zone && hasEasting && hasNorthing)) {
        throw TPracticeUsageError("--unchecked-position needs a zone (--zone, --no-zone or "
                                  "--null-zone-text), --easting and --northing");
    }
    // One of the three is enough to demand the others, so "--zone 56H" alone is an error. The
    // given grid position is not compared with the latitude and longitude.
    if (zone || hasEasting || hasNorthing) {
        if (!zone || !hasEasting || !hasNorthing) {
            throw TPracticeUsageError(
                "give a zone (--zone, --no-zone or --null-zone-text), --easting and "
                "--northing together, or none of them");
        }
        command.Report.GridZone = *zone;
        const TNumbers numbers = unchecked ? TNumbers::AnyDouble : TNumbers::Finite;
        command.Report.Easting = ParseNumber("--easting", given.at("--easting"), numbers);
        command.Report.Northing = ParseNumber("--northing", given.at("--northing"), numbers);
        command.Report.Latitude = latitude;
        command.Report.Longitude = longitude;
    } else {
        command.Report = MapClickReport(latitude, longitude);
    }
    const auto name = TextOption(given, "--name", "--no-name", "--null-name-text");
    // Replaces the event name in both cases, including the one MapClickReport has just set.
    command.Report.EventName =
        name ? *name : TReportText{TTextAddress::Text, std::string(MapDblClickEventName)};
    return command;
}

} // namespace daylit
