#include "DayRecord.h"

#include "DateText.h"
#include "DayTime.h"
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
    const TInstant at = DayNumberEpoch + days{static_cast<long>(rounded.Day)} +
                        milliseconds{rounded.MillisecondOfDay} - seconds{searchOffsetSeconds};
    return TDayEvent{at, dayNumber};
}

int DropEventsPastLastDate(TDayRecord& day) {
    const sys_days lastDate{LastCalendarYear / December / 31};
    int dropped = 0;
    const auto drop = [&](TEventSlot& event) {
        const auto time = EventTimeOf(event, day);
        if (!time) {
            return;
        }
        // The instant as written, after its rounding.
        const sys_time<milliseconds> written = sys_days{time->LocalDate} +
                                               milliseconds{time->MillisecondOfDay} -
                                               seconds{time->UtcOffsetSeconds};
        if (sys_days{time->LocalDate} > lastDate || floor<days>(written) > lastDate) {
            event.reset();
            ++dropped;
        }
    };
    for (TEventSlot& event : day.Events) {
        drop(event);
    }
    if (day.Details) {
        TSunDetails& details = *day.Details;
        for (TEventSlot& event : details.Also) {
            drop(event);
        }
        for (const auto& kind : PeriodKinds) {
            drop((details.*kind.Field).Start);
            drop((details.*kind.Field).End);
        }
        for (TAltitudeCrossings& altitude : details.AltitudeCrossings) {
            drop(altitude.Crossings.Start);
            drop(altitude.Crossings.End);
        }
    }
    for (TDayValue& value : day.Values) {
        if (auto* events = std::get_if<TEventPair>(&value)) {
            drop(events->First);
            drop(events->Second);
        }
    }
    return dropped;
}

} // namespace daylit
