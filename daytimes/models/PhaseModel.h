// The Moon's principal phases as events of the local dates they fall on: new moon, first
// quarter, full moon and last quarter, each an instant on the date whose span holds it.
#pragma once

#include "DayModel.h"

#include <memory>
#include <vector>

namespace daylit {

// The events the phases add, in order: new_moon, first_quarter, full_moon, last_quarter.
const std::vector<TValueColumn>& PhaseValueColumns();

// The model's records and traits with the principal phases appended as events. The model must
// search each whole date (TModelTraits::SearchesWholeDate): throws std::invalid_argument
// otherwise.
std::shared_ptr<const TDayModel> WithPhases(std::shared_ptr<const TDayModel> model);

// Records that carry the principal phases alone, read as the almanac model's: no Sun's events
// are computed, for lists of phases over long ranges.
std::shared_ptr<const TDayModel> PhasesOnly();

} // namespace daylit
