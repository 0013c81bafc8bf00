#include "PhaseModel.h"

#include "DateSpan.h"
#include "MoonPhase.h"

#include <stdexcept>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

// In the order of moon::TPrincipalPhase.
const std::vector<TValueColumn> PhaseColumns = {
    {TValueKind::Event, "new_moon", "New Moon", "", 0},
    {TValueKind::Event, "first_quarter", "First Quarter", "", 0},
    {TValueKind::Event, "full_moon", "Full Moon", "", 0},
    {TValueKind::Event, "last_quarter", "Last Quarter", "", 0},
};

class TPhaseModel final : public TDayModel {
  public:
    TPhaseModel(std::shared_ptr<const TDayModel> model, bool sunEvents)
        : Model(std::move(model)), SunEvents(sunEvents) {
        if (!Model->Traits().SearchesWholeDate) {
            throw std::invalid_argument(
                "the Moon's phases need a model that searches each whole date");
        }
        Columns = Model->ValueColumns();
        Columns.insert(Columns.end(), PhaseColumns.begin(), PhaseColumns.end());
    }

    const TModelTraits& Traits() const override { return Model->Traits(); }
    const std::vector<double>& Altitudes() const override { return Model->Altitudes(); }
    const std::vector<TValueColumn>& ValueColumns() const override { return Columns; }

    TDayRecord Day(const TPlace& place, year_month_day date) const override {
        TDayRecord day = SunEvents ? Model->Day(place, date) : NewDay(place, date);
        const TDateSpan span = DateSpan(date, day.Zone);
        if (span.Skipped()) {
            day.Skipped = true;
            return day;
        }
        std::vector<TDayValue> phases(PhaseColumns.size(), TEventPair{});
        for (const moon::TPhaseInstant& instant : moon::PrincipalPhases(span.From, span.To)) {
            std::get<TEventPair>(phases[static_cast<std::size_t>(instant.Phase)]).First =
                SpanEvent(day, span, instant.Time);
        }
        if (!SunEvents) {
            day.Values.resize(Model->ValueColumns().size());
        }
        day.Values.insert(day.Values.end(), phases.begin(), phases.end());
        return day;
    }

    TSunNow SunAt(const TPlace& place, sys_seconds instant) const override {
        return Model->SunAt(place, instant);
    }

  private:
    std::shared_ptr<const TDayModel> Model;
    bool SunEvents;
    std::vector<TValueColumn> Columns;
};

} // namespace

const std::vector<TValueColumn>& PhaseValueColumns() {
    return PhaseColumns;
}

std::shared_ptr<const TDayModel> WithPhases(std::shared_ptr<const TDayModel> model) {
    return std::make_shared<const TPhaseModel>(std::move(model), true);
}

std::shared_ptr<const TDayModel> PhasesOnly() {
    return std::make_shared<const TPhaseModel>(AlmanacModel(), false);
}

} // namespace daylit
