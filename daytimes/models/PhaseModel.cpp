// The Moon's principal phases as events of the local dates they fall on: new moon, first
// quarter, full moon and last quarter, each an instant on the date whose span holds it.
#include "BodyModel.h"

#include "MoonPhase.h"

#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

// In the order of moon::TPrincipalPhase.
const std::vector<TValueColumn> PhaseColumns = {
    {TValueKind::Event, "new_moon", "New Moon", "", 0, TValueRole::NewMoon},
    {TValueKind::Event, "first_quarter", "First Quarter", "", 0, TValueRole::FirstQuarter},
    {TValueKind::Event, "full_moon", "Full Moon", "", 0, TValueRole::FullMoon},
    {TValueKind::Event, "last_quarter", "Last Quarter", "", 0, TValueRole::LastQuarter},
};

class TPhasesDayBody final : public TDayBody {
  public:
    std::string_view Description() const override { return "the Moon's phases"; }
    const std::vector<TValueColumn>& Columns() const override { return PhaseColumns; }

    void AppendValues(const TPlace& /*place*/, const TDayRecord& day, const TDateSpan& span,
                      std::vector<TDayValue>& values) const override {
        const std::size_t first = values.size();
        values.resize(first + PhaseColumns.size(), TEventPair{});
        for (const moon::TPhaseInstant& instant : moon::PrincipalPhases(span.From, span.To)) {
            std::get<TEventPair>(values[first + static_cast<std::size_t>(instant.Phase)]).First =
                SpanEvent(day, span, instant.Time);
        }
    }
};

// The almanac's dates with none of the Sun's events, which a list of phases over a long range
// does not need.
class TAlmanacDates final : public TDayModel {
  public:
    const TModelTraits& Traits() const override { return Almanac->Traits(); }
    const std::vector<double>& Altitudes() const override { return Almanac->Altitudes(); }

    TDayRecord Day(const TPlace& place, year_month_day date) const override {
        TDayRecord day = NewDay(place, date);
        day.Skipped = DateSpan(date, day.Zone).Skipped();
        return day;
    }

    TSunNow SunAt(const TPlace& place, sys_seconds instant) const override {
        return Almanac->SunAt(place, instant);
    }

  private:
    std::shared_ptr<const TDayModel> Almanac = AlmanacModel();
};

} // namespace

const std::vector<TValueColumn>& PhaseValueColumns() {
    return PhaseColumns;
}

std::shared_ptr<const TDayModel> WithPhases(std::shared_ptr<const TDayModel> model) {
    return WithBody(std::move(model), std::make_shared<const TPhasesDayBody>());
}

std::shared_ptr<const TDayModel> PhasesOnly() {
    return WithBody(std::make_shared<const TAlmanacDates>(),
                    std::make_shared<const TPhasesDayBody>());
}

} // namespace daylit
