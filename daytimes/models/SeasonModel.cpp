// The equinoxes, solstices, perihelion and aphelion as events of the local dates they fall on,
// each an instant on the date whose span holds it.
#include "BodyModel.h"

#include "Seasons.h"

#include <utility>

namespace daylit {

namespace {

// In the order of moon::TSeasonEvent.
const std::vector<TValueColumn> SeasonColumns = {
    {TValueKind::Event, "march_equinox", "March Equinox", "", 0, TValueRole::None},
    {TValueKind::Event, "june_solstice", "June Solstice", "", 0, TValueRole::None},
    {TValueKind::Event, "september_equinox", "September Equinox", "", 0, TValueRole::None},
    {TValueKind::Event, "december_solstice", "December Solstice", "", 0, TValueRole::None},
    {TValueKind::Event, "perihelion", "Perihelion", "", 0, TValueRole::None},
    {TValueKind::Event, "aphelion", "Aphelion", "", 0, TValueRole::None},
};

class TSeasonsDayBody final : public TDayBody {
  public:
    std::string_view Description() const override { return "the seasons"; }
    const std::vector<TValueColumn>& Columns() const override { return SeasonColumns; }

    void AppendValues(const TPlace& /*place*/, const TDayRecord& day, const TDateSpan& span,
                      std::vector<TDayValue>& values) const override {
        const std::size_t first = values.size();
        values.resize(first + SeasonColumns.size(), TEventPair{});
        for (const moon::TSeasonInstant& instant : moon::SeasonEvents(span.From, span.To)) {
            std::get<TEventPair>(values[first + static_cast<std::size_t>(instant.Event)]).First =
                SpanEvent(day, span, instant.Time);
        }
    }
};

} // namespace

const std::vector<TValueColumn>& SeasonValueColumns() {
    return SeasonColumns;
}

std::shared_ptr<const TDayModel> WithSeasons(std::shared_ptr<const TDayModel> model) {
    return WithBody(std::move(model), std::make_shared<const TSeasonsDayBody>());
}

} // namespace daylit
