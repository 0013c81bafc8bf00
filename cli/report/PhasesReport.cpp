/*
 * Writes a run of dated events as aligned text, CSV, JSON or a calendar. The first three write an
 * entry at each Phase call and keep no events, so a long range streams. The calendar writer
 * ignores Phase and takes whole days through DayWithPhase, so a caller that serves every format
 * makes both calls. Text and CSV write their heading while they are constructed; JSON and the
 * calendar are complete only after Finish.
 */
#include "PhasesReport.h"

#include "DateText.h"
#include "DayCatalogue.h"
#include "DayTime.h"
#include "IcsCalendar.h"

#include <algorithm>
#include <string>

namespace daylit {

namespace {

class TPhasesText : public TPhasesWriter {
  public:
    explicit TPhasesText(const TPhasesWriterInput& input)
        : Out(input.Out), Width(CaptionWidth(input.Events)) {
        Out << (input.Seasons ? "Moon phases and seasons " : "Moon phases ")
            << DateText(input.First) << " to " << DateText(input.Last) << ", zone "
            << ZoneWithOffsets(input.Place.Zone,
                               input.Place.Zone.OffsetsBetween(input.First, input.Last))
            << "\n\n";
    }

    void Phase(const TValueColumn& phase, const TEventTime& time) override {
        // The count of blanks is unsigned, so the phase must be one of the events the width was
        // measured from: a caption longer than Width would wrap it round to a huge number.
        Out << phase.Caption << std::string(Width - phase.Caption.size(), ' ')
            << DateText(time.LocalDate) << ' ' << time.Clock << ' '
            << OffsetText(time.UtcOffsetSeconds) << '\n';
    }

  private:
    // The captions' column: two spaces past the longest, and at least as wide as the phases'
    // alone have always had it.
    static std::size_t CaptionWidth(const std::vector<TValueColumn>& events) {
        // Sizes are in bytes: a longest caption of 12 leaves the column at 15, one of 20 makes it
        // 22.
        std::size_t width = 15;
        for (const TValueColumn& event : events) {
            width = std::max(width, event.Caption.size() + 2);
        }
        return width;
    }

    std::ostream& Out;
    std::size_t Width;
};

class TPhasesCsv : public TPhasesWriter {
  public:
    explicit TPhasesCsv(const TPhasesWriterInput& input) : Out(input.Out) {
        Out << "phase,datetime\n";
    }

    void Phase(const TValueColumn& phase, const TEventTime& time) override {
        Out << phase.Name << ',' << LocalDateTimeText(time) << '\n';
    }

  private:
    std::ostream& Out;
};

class TPhasesJson : public TPhasesWriter {
  public:
    explicit TPhasesJson(const TPhasesWriterInput& input) : Out(input.Out) {}

    void Phase(const TValueColumn& phase, const TEventTime& time) override {
        // The separator goes before a row, since no row knows whether it is the last: the first
        // opens the array, each later one ends the line before it.
        Out << (Rows == 0 ? "[\n" : ",\n") << R"(  {"phase": ")" << phase.Name
            << R"(", "datetime": ")" << LocalDateTimeText(time) << "\"}";
        ++Rows;
    }

    // Without rows the array was never opened, so an empty one is written whole.
    void Finish() override { Out << (Rows == 0 ? "[]\n" : "\n]\n"); }

  private:
    std::ostream& Out;
    long long Rows = 0;
};

// Indexes of the phases (and the seasons' events) among a calendar's events: past the Sun's events
// and periods.
std::vector<std::size_t> PhaseCalendarEvents(const std::vector<TValueColumn>& columns) {
    std::vector<std::size_t> events;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        events.push_back(ValueEventKind(i));
    }
    return events;
}

class TPhasesIcs : public TPhasesWriter {
  public:
    explicit TPhasesIcs(const TPhasesWriterInput& input)
        : Place(input.Place), Calendar(input.Out, PhaseCalendarEvents(input.Events), input.Now,
                                       {.Values = input.Events}) {
        // The writer serves a single place, so the place is begun here, once, ahead of its days.
        Calendar.BeginPlace(Place);
    }

    void Phase(const TValueColumn& /*phase*/, const TEventTime& /*time*/) override {}
    void DayWithPhase(const TDayRecord& day) override { Calendar.Day(Place, day); }
    void Finish() override { Calendar.Finish(); }

  private:
    // Refers to the caller's place, which must outlive the writer.
    const TPlace& Place;
    TIcsCalendar Calendar;
};

} // namespace

std::unique_ptr<TPhasesWriter> MakePhasesText(const TPhasesWriterInput& input) {
    return std::make_unique<TPhasesText>(input);
}

std::unique_ptr<TPhasesWriter> MakePhasesCsv(const TPhasesWriterInput& input) {
    return std::make_unique<TPhasesCsv>(input);
}

std::unique_ptr<TPhasesWriter> MakePhasesJson(const TPhasesWriterInput& input) {
    return std::make_unique<TPhasesJson>(input);
}

std::unique_ptr<TPhasesWriter> MakePhasesIcs(const TPhasesWriterInput& input) {
    return std::make_unique<TPhasesIcs>(input);
}

} // namespace daylit
