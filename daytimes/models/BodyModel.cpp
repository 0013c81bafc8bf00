/*
 * Wraps one day model and one body in a new model that can itself be wrapped again, so bodies
 * stack in the order they are added. The constructor fixes the column list once; each Day call
 * asks the inner model first and then lets the body append its values, which keeps the values in
 * the order of the columns. Traits, altitudes and the Sun's present place come straight from the
 * inner model.
 */
#include "BodyModel.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

class TBodyModel final : public TDayModel {
  public:
    TBodyModel(std::shared_ptr<const TDayModel> model, std::shared_ptr<const TDayBody> body)
        : Model(std::move(model)), Body(std::move(body)), Columns(Model->ValueColumns()),
          SkyBodies(Model->Bodies()) {
        if (!Model->Traits().SearchesWholeDate) {
            throw std::invalid_argument(
                "a model that does not search each whole date cannot carry " +
                std::string(Body->Description()));
        }
        Columns.insert(Columns.end(), Body->Columns().begin(), Body->Columns().end());
        if (const TSkyBody* sky = Body->Sky()) {
            SkyBodies.push_back(sky);
        }
    }

    const TModelTraits& Traits() const override { return Model->Traits(); }
    const std::vector<double>& Altitudes() const override { return Model->Altitudes(); }
    const std::vector<TValueColumn>& ValueColumns() const override { return Columns; }
    const std::vector<const TSkyBody*>& Bodies() const override { return SkyBodies; }

    TDayRecord Day(const TPlace& place, year_month_day date) const override {
        TDayRecord day = Model->Day(place, date);
        // A skipped date comes back without the body's values, so check Skipped before looking one
        // up by its column.
        if (day.Skipped) {
            return day;
        }
        Body->AppendValues(place, day, DateSpan(date, day.Zone), day.Values);
        return day;
    }

    TSunNow SunAt(const TPlace& place, sys_seconds instant) const override {
        return Model->SunAt(place, instant);
    }

  private:
    // Declared before Columns and SkyBodies, whose initialisers read this member: the
    // constructor's own parameter has been moved from by then.
    std::shared_ptr<const TDayModel> Model;
    std::shared_ptr<const TDayBody> Body;
    std::vector<TValueColumn> Columns;
    std::vector<const TSkyBody*> SkyBodies;
};

} // namespace

std::shared_ptr<const TDayModel> WithBody(std::shared_ptr<const TDayModel> model,
                                          std::shared_ptr<const TDayBody> body) {
    return std::make_shared<const TBodyModel>(std::move(model), std::move(body));
}

} // namespace daylit
