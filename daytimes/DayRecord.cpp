/*
 * Turns day numbers found by a model into instants in universal time, and holds the table that
 * pairs each period's names with its field in TSunDetails.
 */
#include "DayRecord.h"

#include "EventTime.h"

namespace daylit {

using namespace std::chrono;

const std::array<TPeriodKind, 4> PeriodKinds = {{
    {"morning_blue_hour", "Morning blue hour", &TSunDetails::MorningBlueHour},
    {"morning_golden_hour", "Morning golden hour", &TSunDetails::MorningGoldenHour},
    {"evening_golden_hour", "Evening golden hour", &TSunDetails::EveningGoldenHour},
    {"evening_blue_hour", "Evening blue hour", &TSunDetails::EveningBlueHour},
}};

const std::string_view SkippedDateNote = "the clocks skip this date";

namespace {

// Day number 0 is 1999-12-31 00:00.
constexpr sys_days DayNumberEpoch = sys_days{year{1999} / December / 31};

} // namespace

TEventSlot SearchedEvent(double dayNumber, int searchOffsetSeconds) {
    if (dayNumber == NoEvent) {
        return std::nullopt;
    }
    const TRoundedTime rounded = RoundToMilliseconds(dayNumber);
    // 1.25 found at 36,000 seconds east is 2000-01-01 06:00 on the search clock, and taking the
    // offset off gives 1999-12-31 20:00 in universal time.
    const TInstant at = DayNumberEpoch + days{static_cast<long>(rounded.Day)} +
                        milliseconds{rounded.MillisecondOfDay} - seconds{searchOffsetSeconds};
    return TDayEvent{at, dayNumber};
}

} // namespace daylit
