/*
 * Works out the texts a report should leave in the window by sending its options through the
 * practice host's own parser and the result through the program's own formatting. The parsed
 * report is first copied into the form ReportTexts takes. The separators are the current user's,
 * so the same report can give different texts under other settings.
 */
#include "ExpectedTexts.h"

#include "LocaleSeparators_win.h"
#include "PositionDisplay.h"
#include "PracticeCommandLine.h"
#include "ZoneList.h"

#include <sstream>
#include <stdexcept>

namespace {

// Any other kind of address has no text to read and becomes an absent value.
std::optional<std::string> HostText(const daylit::TReportText& text) {
    if (text.Address == daylit::TTextAddress::Text) {
        return text.Text;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> ExpectedResultTexts(const std::string& reportOptions, int zonePosition,
                                             std::chrono::year_month_day date) {
    // The options are split at blanks alone, quotes having no meaning, so no value may contain a
    // blank: "--lat -33.9" becomes "--send", "--lat", "-33.9".
    std::vector<std::string> arguments = {"--send"};
    std::istringstream words(reportOptions);
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    const daylit::TPracticeReport sent = daylit::ParsePracticeCommandLine(arguments).Report;
    daylit::TPositionReport report;
    report.EventName = HostText(sent.EventName);
    report.Latitude = sent.Latitude;
    report.Longitude = sent.Longitude;
    report.GridZone = HostText(sent.GridZone);
    report.Easting = sent.Easting;
    report.Northing = sent.Northing;
    const auto texts = daylit::ReportTexts(report, date, daylit::ZoneOffsetFromIndex(zonePosition),
                                           daylit::UserLocaleSeparators());
    if (!texts) {
        throw std::invalid_argument("\"" + reportOptions + "\" is not a map double-click");
    }
    // The position's five texts come first and the times after them, the order the window's labels
    // are compared in.
    std::vector<std::string> result = {texts->Position.Latitude, texts->Position.Longitude,
                                       texts->Position.GridZone, texts->Position.Easting,
                                       texts->Position.Northing};
    result.insert(result.end(), texts->Times.begin(), texts->Times.end());
    return result;
}
