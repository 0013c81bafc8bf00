// A body added to a model's days: the one decorator by which the Moon, its phases and any body
// after them put their events and values in each local date's record, after the values already
// there, and answer where they stand now.
#pragma once

#include "DateSpan.h"
#include "DayModel.h"

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

namespace daylit {

class TDayBody {
  public:
    virtual ~TDayBody() = default;
    // What the body is, for the error of a model it cannot join ("the Moon").
    virtual std::string_view Description() const = 0;
    // The values the body adds to each day, in order.
    virtual const std::vector<TValueColumn>& Columns() const = 0;
    // Appends one value per column for the date's span, which the clocks do not skip.
    virtual void AppendValues(const TPlace& place, const TDayRecord& day, const TDateSpan& span,
                              std::vector<TDayValue>& values) const = 0;
    // The body in the sky, or null for what has no place of its own (the phases).
    virtual const TSkyBody* Sky() const { return nullptr; }
};

// The model's records, bodies and traits with the body's values appended. The model must search
// each whole date (TModelTraits::SearchesWholeDate), as the body's events are put on the date
// they fall on: throws std::invalid_argument otherwise.
std::shared_ptr<const TDayModel> WithBody(std::shared_ptr<const TDayModel> model,
                                          std::shared_ptr<const TDayBody> body);

} // namespace daylit
