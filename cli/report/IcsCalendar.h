// Sun times as an iCalendar file (RFC 5545): one event per chosen event type and date.
#pragma once

#include "DayCatalogue.h"
#include "DayTime.h"
#include "ReportWriter.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// Besides the chosen events, each run of dates in polar day or polar night becomes one all-day
// event, "Midnight sun" or "Polar night", that spans it. Nothing is written until the first
// event: a calendar without any is not written at all (Finish throws).
class TIcsCalendar : public TReportWriter {
  public:
    // events: indexes into EventKinds, then past its end into PeriodKinds, then past that into
    // the days' value columns; stamp: when the file is made (each event's DTSTAMP); shape: the
    // days' value columns and extra altitudes.
    TIcsCalendar(std::ostream& out, std::vector<std::size_t> events, std::chrono::sys_seconds stamp,
                 const TReportShape& shape = {});
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TDayRecord& day) override;
    bool WantsDayAfter() const override { return true; }
    void DayAfter(const TPlace& place, const TDayRecord& day) override;
    void Finish() override;
    // An event at an instant of its own rather than of a date's record (an alignment), at the
    // place last begun, its UID named on the local date it falls on.
    void Moment(std::chrono::sys_seconds instant, int utcOffsetSeconds, std::string_view uidName,
                std::string_view summary, std::string_view description);

  private:
    // Consecutive dates of polar day or of polar night.
    struct TPolarRun {
        bool PolarDay = false;
        std::chrono::year_month_day First;
        int Days = 0;
    };
    void Property(std::string_view name, std::string_view value);
    // An event of the date: its first lines (the calendar's before the first), then the
    // place's lines that end it.
    void BeginEvent(std::chrono::year_month_day date, std::string_view name);
    void EndEvent();
    // A period that has begun and waits for its end on a later date.
    struct TOpenPeriod {
        std::chrono::year_month_day Date; // of its start
        TEventTime Start;
        TInstant StartAt;
    };
    void Period(const TDayRecord& day, std::size_t periodIndex);
    void EndOpenPeriod(const TDayRecord& day, std::size_t periodIndex);
    // Follows the open periods to this date, cutting them where the dates seen so far end when
    // it does not follow on from the last.
    void FollowOpenPeriods(const TDayRecord& day);
    // Remembers where the date ends while a period is open.
    void NoteDateSeen(const TDayRecord& day);
    // Writes the open periods ending where the dates seen end.
    void CutOpenPeriods();
    void WritePeriod(const TPeriodKind& kind, const TOpenPeriod& period, const TEventTime& end,
                     bool cut);
    // A window of the value column: written under the date of its start, ended by the date's
    // own end or by a later date's end of one begun the date before.
    void Window(const TDayRecord& day, std::size_t column);
    void EndOpenWindow(const TDayRecord& day, std::size_t column);
    TPeriodKind WindowKind(std::size_t column) const;
    // The date's events of one kind, named and captioned.
    // Each event's description names the angle it carries.
    void KindEvents(const TDayRecord& day, const TEventPair& events, std::string_view name,
                    std::string_view caption, TEventAngle angle);
    // One event of the date, named in its UID as given.
    void Event(const TDayRecord& day, const TEventSlot& event, std::string_view uidName,
               std::string_view caption, TEventAngle angle);
    void ContinuePolarRun(const TDayRecord& day);
    void WritePolarRun();

    std::ostream& Out;
    std::vector<std::size_t> Events;
    std::string Stamp;
    std::vector<TValueColumn> Values;
    std::vector<TDayField> Crossings; // each extra altitude's rise, then its set
    // The current place's texts, the same on every date.
    std::string PlaceKey;
    std::string PositionNote;
    std::string Location;
    std::string Geo;
    std::string NameNote;
    std::string ZoneNote; // " (Europe/Oslo)" for a named zone
    TPolarRun PolarRun;
    std::array<std::optional<TOpenPeriod>, PeriodKinds.size()> OpenPeriods;
    std::vector<std::optional<TOpenPeriod>> OpenWindows; // by value column
    // While a period is open: the last date seen and the instant it ends, where the period is cut
    // if no later date ends it.
    std::optional<std::chrono::year_month_day> LastDate;
    std::optional<TEventTime> LastDateEnd;
    bool Started = false;
    const TModelTraits* Model = nullptr; // of the days written
};

// A key that stays the same for the same place on every run and every machine, made from its
// name and coordinates (not its zone): each event's UID carries it.
std::string CalendarPlaceKey(const TPlace& place);

// A property line folded at 75 octets as RFC 5545 asks, never inside a UTF-8 character, with
// CRLF line ends.
std::string FoldedIcsLine(std::string_view line);

// What every calendar the program writes says made it.
inline constexpr std::string_view IcsProductId = "-//Daylit//daylit sun times//EN";

// A UTC instant as iCalendar writes it: "20240621T203000Z".
std::string IcsStampText(std::chrono::sys_seconds stamp);

// Text escaped for an iCalendar TEXT value.
std::string IcsText(std::string_view text);

} // namespace daylit
