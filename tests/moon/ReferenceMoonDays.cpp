/*
 * Reads place-days with known moon events from CSV, computes the same quantities with the moon
 * model and tallies how the two differ. A day goes from ReadReferenceMoonDays through ModelMoonDay
 * to Compare, which adds to a TMoonComparison that the caller keeps across days; Percentile then
 * sums up the gathered values. Both sides hold times as universal-time days in the same six slots,
 * two per kind in the order of EventKinds, with NaN for no event, so slot i belongs to kind i / 2.
 */
#include "ReferenceMoonDays.h"

#include "CsvCells.h"
#include "MoonDay.h"
#include "MoonSky.h"
#include "ReferenceDays.h"
#include "TimeScales.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace daylit::moon {

namespace {

constexpr double GrazingMargin = 0.5; // degrees
constexpr int ExtremeSamples = 72;    // a day's: the extremes found to a few hundredths of a degree
// An event this close to the date's start or end may fall in the neighbouring date on one side.
constexpr double SpanEndMargin = 10.0 / 86400.0;

} // namespace

std::vector<TReferenceMoonDay> ReadReferenceMoonDays(std::istream& in) {
    std::vector<TReferenceMoonDay> days;
    std::string line;
    std::getline(in, line); // the header
    for (int number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = daylit::testing::CsvCells(line);
        if (fields.size() != 17) {
            throw std::runtime_error("moon reference line " + std::to_string(number) +
                                     ": expected 17 fields");
        }
        TReferenceMoonDay day;
        day.Name = fields[0];
        day.Latitude = std::stod(fields[1]);
        day.Longitude = std::stod(fields[2]);
        day.Date = fields[3];
        day.ZoneMinutes = std::stoi(fields[4]);
        // Cells 5 to 10 fill the six slots in order, so the column order must match EventKinds.
        for (std::size_t i = 0; i < day.Times.size(); ++i) {
            day.Times[i] = almanac::ParseUtc(fields[5 + i]);
        }
        day.AlwaysUp = fields[11] == "true";
        day.AlwaysDown = fields[12] == "true";
        day.Illumination = std::stod(fields[13]);
        day.Phase = std::stod(fields[14]);
        day.NextQuarter = std::stoi(fields[15]);
        day.NextQuarterTime = almanac::ParseUtc(fields[16]);
        days.push_back(day);
    }
    return days;
}

TModelMoonDay ModelMoonDay(const TReferenceMoonDay& day) {
    // The date's local midnight in universal time: in a zone 600 minutes ahead it comes 600 / 1440
    // = 0.4167 day before midnight UT.
    const double from = sky::UtDaysOfDate(almanac::ParseDate(day.Date)) - day.ZoneMinutes / 1440.0;
    const double to = from + 1.0;
    const sky::TObserver observer = sky::Observer(day.Latitude, day.Longitude, 0.0);
    const TMoonDay moonDay = MoonDay(from, to, observer);
    TModelMoonDay model;
    // Compare pairs these with the reference by index alone, so the order here must stay that of
    // the CSV columns.
    model.Times = {moonDay.Rise.First, moonDay.Rise.Second,   moonDay.Set.First,
                   moonDay.Set.Second, moonDay.Transit.First, moonDay.Transit.Second};
    model.AlwaysUp = moonDay.AlwaysUp;
    model.AlwaysDown = moonDay.AlwaysDown;
    double highest = -1e9;
    double lowest = 1e9;
    // Both ends are included, which makes 73 samples 20 minutes apart.
    for (int i = 0; i <= ExtremeSamples; ++i) {
        const TMoonSky sky = MoonSky(from + (to - from) * i / ExtremeSamples, observer);
        // The threshold depends on the Moon's apparent size, so it is worked out anew for each
        // sample; zero is the moment of rising or setting.
        const double height =
            sky.Horizontal.Altitude - MoonriseAltitude(sky.Semidiameter, observer.ElevationMetres);
        highest = std::max(highest, height);
        lowest = std::min(lowest, height);
    }
    model.Grazing = std::abs(highest) < GrazingMargin || std::abs(lowest) < GrazingMargin;
    const TMoonIllumination illumination = MoonIllumination(from + 0.5);
    model.Illumination = illumination.Fraction;
    model.Phase = illumination.Phase;
    // Principal phases are about 7.4 days apart, so nine days ahead reaches the next one, and the
    // day before catches one that the model puts just ahead of the date.
    model.Phases = PrincipalPhases(from - 1.0, from + 9.0);
    model.From = from;
    model.To = to;
    return model;
}

// Each slot ends in one tally: grazing, at the span's ends, one-sided, or a difference in seconds.
// A slot empty on both sides adds nothing.
void Compare(const TReferenceMoonDay& reference, const TModelMoonDay& model,
             TMoonComparison& comparison) {
    const auto problem = [&](const std::string& what) {
        comparison.Problems.push_back(what + ": " + reference.Name + " " +
                                      std::to_string(reference.Latitude) + " " +
                                      std::to_string(reference.Longitude) + " " + reference.Date);
    };
    for (std::size_t i = 0; i < model.Times.size(); ++i) {
        const std::string_view kind = EventKinds[i / 2];
        const bool ours = !std::isnan(model.Times[i]);
        const bool theirs = !std::isnan(reference.Times[i]);
        // Transits are still compared on grazing days, since their time hangs on the hour angle
        // and not on the limb's height.
        const bool grazing = model.Grazing && kind != "transit";
        if (grazing && (ours || theirs)) {
            ++comparison.Grazing;
            continue;
        }
        if (ours != theirs) {
            const double t = ours ? model.Times[i] : reference.Times[i];
            // An event 4 seconds after the date's start on one side may lie just before it on the
            // other, and so belong to the previous date there.
            if (std::min(std::abs(t - model.From), std::abs(t - model.To)) < SpanEndMargin) {
                ++comparison.AtSpanEnds;
                continue;
            }
            ++comparison.OneSided;
            problem("only " + std::string(ours ? "ours" : "reference") + " has " +
                    std::string(kind) + (i % 2 == 0 ? "" : " (second)"));
            continue;
        }
        if (ours) {
            comparison.Seconds[i / 2].push_back(std::abs(model.Times[i] - reference.Times[i]) *
                                                86400.0);
        }
    }
    // Near the threshold a tiny error in altitude can turn a day always up into one with a brief
    // setting, so the flags count only on days clear of it.
    if (!model.Grazing &&
        (model.AlwaysUp != reference.AlwaysUp || model.AlwaysDown != reference.AlwaysDown)) {
        ++comparison.FlagMismatches;
        problem("always up / always down differ");
    }
    comparison.IlluminationDifferences.push_back(
        std::abs(model.Illumination - reference.Illumination));
    // The same principal phase nearest to the reference's: at the date's start the two may
    // disagree on which one comes next.
    double nearest = 1e9;
    for (const TPhaseInstant& phase : model.Phases) {
        if (static_cast<int>(phase.Phase) == reference.NextQuarter) {
            nearest = std::min(nearest, std::abs(phase.Time - reference.NextQuarterTime) * 86400.0);
        }
    }
    // Without a matching phase this is still 1e9, and it is recorded all the same, so the largest
    // phase difference shows the miss too.
    if (nearest > 3600.0) {
        problem("no principal phase near the reference's");
    }
    comparison.PhaseSeconds.push_back(nearest);
}

// Takes its own copy because nth_element reorders the values. Uses the nearest rank without
// interpolating: of 5 values, p = 0.5 gives ceil(2.5) - 1 = index 2, the middle one, and p = 1
// gives the largest.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return std::nan("");
    }
    const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

} // namespace daylit::moon
