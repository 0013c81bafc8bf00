#include "PhasesCommand.h"

#include "DateText.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "DayTime.h"
#include "IcsCalendar.h"

#include <string>

namespace daylit {

using namespace std::chrono;

namespace {

// Writes each phase as it is found, in the order of the dates.
class TPhaseList {
  public:
    TPhaseList(const TCommandOptions& options, TCommandStreams& streams, year_month_day first,
               year_month_day last)
        : Format(options.Format), Place(*options.Place), Out(streams.Out),
          Calendar(streams.Out, CalendarEvents(), streams.Now, PhaseValueColumns()) {
        if (Format == TOutputFormat::Ics) {
            Calendar.BeginPlace(Place);
        } else if (Format == TOutputFormat::Csv) {
            Out << "phase,datetime\n";
        } else if (Format == TOutputFormat::Text) {
            Out << "Moon phases " << DateText(first) << " to " << DateText(last) << ", zone "
                << ZoneWithOffsets(Place.Zone, Place.Zone.OffsetsBetween(first, last)) << "\n\n";
        }
    }

    void Day(const TDayRecord& day) {
        const std::size_t first = day.Values.size() - PhaseValueColumns().size();
        bool calendarDay = false;
        for (std::size_t i = 0; i < PhaseValueColumns().size() && !day.Skipped; ++i) {
            const auto time = EventTimeOf(std::get<TEventPair>(day.Values[first + i]).First, day);
            if (time) {
                Phase(PhaseValueColumns()[i], *time);
                calendarDay = true;
            }
        }
        if (calendarDay && Format == TOutputFormat::Ics) {
            Calendar.Day(Place, day);
        }
    }

    void Finish() {
        if (Format == TOutputFormat::Ics) {
            Calendar.Finish();
        } else if (Format == TOutputFormat::Json) {
            Out << (Rows == 0 ? "[]\n" : "\n]\n");
        }
    }

  private:
    // The phases as the calendar numbers its events.
    static std::vector<std::size_t> CalendarEvents() {
        std::vector<std::size_t> events;
        for (std::size_t i = 0; i < PhaseValueColumns().size(); ++i) {
            events.push_back(ValueEventKind(i));
        }
        return events;
    }

    void Phase(const TValueColumn& phase, const TEventTime& time) {
        const std::string dateTime = LocalDateTimeText(time);
        switch (Format) {
        case TOutputFormat::Csv:
            Out << phase.Name << ',' << dateTime << '\n';
            break;
        case TOutputFormat::Json:
            Out << (Rows == 0 ? "[\n" : ",\n") << R"(  {"phase": ")" << phase.Name
                << R"(", "datetime": ")" << dateTime << "\"}";
            break;
        case TOutputFormat::Text:
            Out << phase.Caption << std::string(15 - phase.Caption.size(), ' ')
                << DateText(time.LocalDate) << ' ' << time.Clock << ' '
                << OffsetText(time.UtcOffsetSeconds) << '\n';
            break;
        default:
            break;
        }
        ++Rows;
    }

    TOutputFormat Format;
    const TPlace& Place;
    std::ostream& Out;
    TIcsCalendar Calendar;
    long long Rows = 0;
};

} // namespace

int RunPhasesCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    sys_days first{options.First};
    sys_days last{options.Last};
    if (options.FromToday) {
        const sys_days today = floor<days>(streams.Now + seconds{place.Zone.OffsetAt(streams.Now)});
        last = today + (last - first);
        first = today;
    }
    TPhaseList list(options, streams, year_month_day{first}, year_month_day{last});
    int dropped = 0;
    for (sys_days date = first; date <= last && streams.Out; date += days{1}) {
        TDayRecord day = options.Model->Day(place, year_month_day{date});
        dropped += DropEventsPastLastDate(day);
        list.Day(day);
    }
    NoteEventsPastLastDate(streams, dropped);
    list.Finish();
    return FlushedStatus(streams, 0);
}

} // namespace daylit
