// A skyline added to a model's days: the Sun's (and the Moon's) visible rising and setting over
// it, and the periods in which the Sun's centre stands above it, as values after the others.
#include "BodyModel.h"

#include "AlmanacSunPath.h"
#include "HorizonProfile.h"
#include "MoonSky.h"
#include "Observer.h"
#include "SkylineCrossings.h"

#include <utility>

namespace daylit {

namespace {

// The Sun's mean semidiameter, degrees: the upper limb of its visible rising and setting.
constexpr double SunSemidiameter = 16.0 / 60.0;

const std::vector<TValueColumn> SunColumns = {
    {TValueKind::Event, "visible_sunrise", "Visible sunrise", "v.rise", 0, TValueRole::None,
     TEventAngle::Azimuth, true},
    {TValueKind::Event, "visible_sunset", "Visible sunset", "v.set", 0, TValueRole::None,
     TEventAngle::Azimuth, true},
    {TValueKind::Event, "sunlit_start", "Sunlit from", "lit", 0, TValueRole::None,
     TEventAngle::Azimuth, true},
    {TValueKind::Event, "sunlit_end", "Sunlit until", "unlit", 0, TValueRole::None,
     TEventAngle::Azimuth, true},
    {TValueKind::Number, "sunlit_hours", "Sunlit hours", "lit.h", 2, TValueRole::None,
     TEventAngle::None, true},
};

// A date holds two of each event; a skyline of many peaks can give more, and this says how many
// did not fit, rather than leave them out without a word.
const TValueColumn UnlistedColumn = {TValueKind::Number,
                                     "skyline_events_unlisted",
                                     "Events not shown",
                                     "unlist",
                                     0,
                                     TValueRole::None,
                                     TEventAngle::None,
                                     true};

const std::vector<TValueColumn> MoonColumns = {
    {TValueKind::Event, "visible_moonrise", "Visible moonrise", "v.mrise", 0, TValueRole::None,
     TEventAngle::Azimuth, true},
    {TValueKind::Event, "visible_moonset", "Visible moonset", "v.mset", 0, TValueRole::None,
     TEventAngle::Azimuth, true},
};

std::vector<TValueColumn> ColumnsOf(bool moon) {
    std::vector<TValueColumn> columns = SunColumns;
    if (moon) {
        columns.insert(columns.end(), MoonColumns.begin(), MoonColumns.end());
    }
    columns.push_back(UnlistedColumn);
    return columns;
}

// On the Sun's series over the date, as the almanac model finds its own events.
terrain::TBodyPlaceAt SunPlaceAt(const almanac::TSunPath& path) {
    return [&path](double utDays) {
        return terrain::TBodyPlace{path.Altitude(utDays), path.Azimuth(utDays)};
    };
}

terrain::TBodyPlaceAt MoonPlaceAt(const sky::TObserver& observer) {
    return [observer](double utDays) {
        const moon::TMoonSky seen = moon::MoonSky(utDays, observer);
        return terrain::TBodyPlace{seen.Horizontal.Altitude, seen.Horizontal.Azimuth};
    };
}

class TSkylineDayBody final : public TDayBody {
  public:
    TSkylineDayBody(std::shared_ptr<const terrain::THorizonProfile> skyline, bool moon,
                    double elevationMetres)
        : Skyline(std::move(skyline)), Moon(moon), ElevationMetres(elevationMetres),
          Columns_(ColumnsOf(moon)) {}

    std::string_view Description() const override { return "a skyline"; }
    const std::vector<TValueColumn>& Columns() const override { return Columns_; }

    void AppendValues(const TPlace& place, const TDayRecord& day, const TDateSpan& span,
                      std::vector<TDayValue>& values) const override {
        const almanac::TSunPath path(span.From, span.To, place.Latitude, place.Longitude);
        const terrain::TBodyPlaceAt sun = SunPlaceAt(path);
        // An event with its body's azimuth at the instant.
        const auto seen = [&](const terrain::TBodyPlaceAt& body, double ut) {
            TEventSlot slot = SpanEvent(day, span, ut);
            if (slot) {
                slot->Angle = body(ut).Azimuth;
            }
            return slot;
        };
        // The first two of a kind in the date's pair; the rest counted as unlisted.
        double unlisted = 0.0;
        const auto events = [&](const terrain::TBodyPlaceAt& body, const std::vector<double>& t) {
            unlisted += static_cast<double>(t.size() > 2 ? t.size() - 2 : 0);
            const sky::TSpanTimes two = terrain::FirstTwo(t);
            return TEventPair{seen(body, two.First), seen(body, two.Second)};
        };
        const terrain::TSkylineCrossings visible =
            terrain::SkylineCrossings(sun, SunSemidiameter, *Skyline, span.From, span.To);
        const terrain::TAboveSkyline sunlit = terrain::AboveSkyline(
            terrain::SkylineCrossings(sun, 0.0, *Skyline, span.From, span.To), span.From, span.To);
        values.emplace_back(events(sun, visible.Rises));
        values.emplace_back(events(sun, visible.Sets));
        values.emplace_back(events(sun, sunlit.Starts));
        values.emplace_back(events(sun, sunlit.Ends));
        values.emplace_back(sunlit.Total * 24.0);
        if (Moon) {
            AppendMoonValues(place, span, events, values);
        }
        values.emplace_back(unlisted);
    }

  private:
    template <typename TEvents>
    void AppendMoonValues(const TPlace& place, const TDateSpan& span, const TEvents& events,
                          std::vector<TDayValue>& values) const {
        const sky::TObserver observer =
            sky::Observer(place.Latitude, place.Longitude, ElevationMetres);
        const terrain::TBodyPlaceAt moonPlace = MoonPlaceAt(observer);
        // The semidiameter changes by a hundredth of a degree in a day at most: one for the date.
        const double semidiameter =
            moon::MoonSky(0.5 * (span.From + span.To), observer).Semidiameter;
        const terrain::TSkylineCrossings moonVisible =
            terrain::SkylineCrossings(moonPlace, semidiameter, *Skyline, span.From, span.To);
        values.emplace_back(events(moonPlace, moonVisible.Rises));
        values.emplace_back(events(moonPlace, moonVisible.Sets));
    }

    std::shared_ptr<const terrain::THorizonProfile> Skyline;
    bool Moon;
    double ElevationMetres;
    std::vector<TValueColumn> Columns_;
};

} // namespace

const std::vector<TValueColumn>& SkylineValueColumns(bool moon) {
    static const std::vector<TValueColumn> withMoon = ColumnsOf(true);
    static const std::vector<TValueColumn> sunOnly = ColumnsOf(false);
    return moon ? withMoon : sunOnly;
}

std::shared_ptr<const TDayModel>
WithSkyline(std::shared_ptr<const TDayModel> model,
            std::shared_ptr<const terrain::THorizonProfile> skyline, bool moon,
            double elevationMetres) {
    return WithBody(std::move(model), std::make_shared<const TSkylineDayBody>(
                                          std::move(skyline), moon, elevationMetres));
}

bool SunlitAt(const terrain::THorizonProfile& skyline, const TSunNow& sun) {
    return terrain::HeightOverSkyline({sun.Altitude, sun.Azimuth}, 0.0, skyline) > 0.0;
}

} // namespace daylit
