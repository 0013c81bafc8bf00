// Any place name, through every text writer: what comes out holds no control character, no
// byte outside valid UTF-8 and no bidirectional override, whatever the name held; a CSV row
// keeps its column count and never opens with a formula; cleaning twice changes nothing.
#include "CsvReport.h"
#include "CsvText.h"
#include "DaylightChart.h"
#include "FuzzInput.h"
#include "IcsCalendar.h"
#include "SafeText.h"
#include "TextReport.h"
#include "cli/UnsafeText.h"

#include <array>
#include <cstdlib>
#include <sstream>

using namespace daylit;
using namespace std::chrono;

namespace {

// Whether the text holds nothing a terminal or a text reader would act on.
bool IsSafe(std::string_view text) {
    return FirstUnsafe(text) == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto longest = input.Take<std::uint8_t>();
    const std::string_view raw = input.Rest();

    const std::string safe = SafeText(raw);
    const std::string cut = SafeText(raw, ' ', longest);
    if (!IsSafe(safe) || safe.find('\n') != std::string::npos || SafeText(safe) != safe ||
        !IsSafe(cut) || cut.size() > longest || safe.rfind(cut, 0) != 0) {
        std::abort();
    }

    TPlace place;
    place.Name = safe;
    place.LatitudeText = "78.2";
    place.LongitudeText = "15.6";
    place.Latitude = 78.2;
    place.Longitude = 15.6;
    place.Zone = TZone{60};
    const year_month_day date = 2002y / August / 24;
    const TDayRecord day = WindowModel()->Day(place, date);

    std::ostringstream text, csv, ics;
    TTextReport textReport(text, {true, true});
    TCsvReport csvReport(csv, {true, true});
    TIcsCalendar calendar(ics, {3, 5}, sys_seconds{});
    TDaylightChart chart(place, {}, date, date);
    const std::array<TReportWriter*, 3> writers = {&textReport, &csvReport, &calendar};
    for (TReportWriter* writer : writers) {
        writer->BeginPlace(place);
        writer->Day(place, day);
        writer->Finish();
    }
    for (int i = 0; i < 3; ++i) {
        chart.Add(WindowModel()->Day(place, year_month_day{sys_days{date} + days{i - 1}}));
    }
    if (!IsSafe(text.str()) || !IsSafe(csv.str()) || !IsSafe(ics.str()) || !IsSafe(chart.Svg())) {
        std::abort();
    }

    std::istringstream rows(csv.str());
    std::string header, row;
    std::getline(rows, header);
    std::getline(rows, row);
    const auto headerFields = SplitCsvLine(header);
    const auto rowFields = SplitCsvLine(row);
    if (!headerFields || !rowFields || rowFields->size() != headerFields->size() ||
        std::string_view("=+-@").find(row.front()) != std::string_view::npos) {
        std::abort();
    }
    return 0;
}
