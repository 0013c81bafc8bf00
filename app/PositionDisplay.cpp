/*
 * Turns a host's position report, or a new date for a known position, into texts for the result
 * labels. ReportTexts drops what is not a map double-click, then joins PositionTexts, which
 * formats what the host sent, with DayTimeTexts, which asks the day model for the event times. The
 * functions keep no state of their own: date, zone and separators come in with the call.
 */
#include "PositionDisplay.h"

#include "DS02GEO.h"
#include "DS03SUN.h"
#include "DayModel.h"
#include "DisplayText.h"
#include "EventTime.h"
#include "IoError.h"

#include <cmath>

namespace daylit {

bool IsMapDblClick(const std::optional<std::string>& eventName) {
    return eventName.has_value() && *eventName == MapDblClickEventName;
}

bool IsComputablePosition(const TGeoPosition& position) {
    return std::isfinite(position.Latitude) && std::isfinite(position.Longitude) &&
           std::fabs(position.Latitude) <= 90.0 && std::fabs(position.Longitude) <= 180.0;
}

TPositionTexts PositionTexts(const TPositionReport& report, const TLocaleSeparators& separators) {
    return TPositionTexts{FormatDegMin(LatitudeKind, report.Latitude, separators.Decimal),
                          FormatDegMin(LongitudeKind, report.Longitude, separators.Decimal),
                          report.GridZone.value_or(std::string()), WholeNumberText(report.Easting),
                          WholeNumberText(report.Northing)};
}

TEventTimeTexts DayTimeTexts(std::chrono::year_month_day date, double zoneOffset,
                             const TGeoPosition& position, std::string_view timeSeparator) {
    if (!IsComputablePosition(position)) {
        return {};
    }
    // The zone list holds whole hours, which minutes carry exactly: the model divides them back
    // into the same day fraction the window always searched with.
    TPlace place;
    place.Latitude = position.Latitude;
    place.Longitude = position.Longitude;
    // The offset is in days: 5 hours east is 5/24, which gives 300 minutes. It is rounded because
    // the product can land just under the whole number, and a plain cast would then lose a minute.
    place.Zone = TZone{static_cast<int>(std::lround(zoneOffset * 24.0 * 60.0))};
    const TDayRecord day = WindowModel()->Day(place, date);
    TEventTimeTexts texts;
    // Events and texts are matched by position alone, so the model's order and the labels' order
    // must stay the same.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TEventSlot& event = day.Events[i];
        // An empty slot is passed on as NoEvent, so one missing event leaves the other texts
        // unaffected.
        texts[i] = EventTimeText(event ? event->SearchDayNumber : NoEvent, timeSeparator);
    }
    return texts;
}

std::optional<TReportTexts> ReportTexts(const TPositionReport& report,
                                        std::chrono::year_month_day date, double zoneOffset,
                                        const TLocaleSeparators& separators) {
    if (!IsMapDblClick(report.EventName)) {
        return std::nullopt;
    }
    return TReportTexts{PositionTexts(report, separators),
                        DayTimeTexts(date, zoneOffset,
                                     TGeoPosition{report.Latitude, report.Longitude},
                                     separators.Time)};
}

std::string ReportFailureBoxText(std::string_view message) {
    std::string text = ErrorBoxText(std::string(message));
    // The emptiness test must come first, since front() needs a character. Only an ASCII small
    // letter is changed.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

} // namespace daylit
