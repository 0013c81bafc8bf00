/*
 * Runs one alignment search, from parsed options to written output. The dates become one span of
 * universal-time days, the observer and the rules are built once, and each body asked for appends
 * its rows to a shared report. The report is then sorted by instant and handed to the writer of
 * the chosen format. It refers to the place and the request inside the options, so those must
 * outlive it.
 */
#include "AlignCommand.h"

#include "AlignReport.h"
#include "BodySights.h"
#include "DateSpan.h"
#include "MoonPhase.h"
#include "Observer.h"
#include "RisingAltitude.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace daylit {

using namespace std::chrono;

namespace {

// The rows of one body's alignments over [from, to), universal-time days.
void AddRows(std::string_view body, const align::TSightAt& sight,
             const align::TAlignmentRules& rules, double from, double to, const TPlace& place,
             std::vector<TAlignRow>& rows) {
    // Only the Moon's rows get an illumination and a phase name, and the writers later tell the
    // bodies apart by whether Illumination is set.
    const bool moon = body == MoonBodyName;
    for (const align::TAlignment& found : align::FindAlignments(sight, rules, from, to)) {
        // The offset is looked up at each found instant, so rows on either side of a clock change
        // can carry different offsets.
        const sys_seconds instant = SecondOfUtDays(found.UtDays);
        TAlignRow row{instant,           place.Zone.OffsetAt(instant), body,       found.Kind,
                      found.Azimuth,     found.ApparentAltitude,       found.Miss, std::nullopt,
                      std::string_view()};
        if (moon) {
            const moon::TMoonIllumination lit = moon::MoonIllumination(found.UtDays);
            row.Illumination = lit.Fraction;
            row.PhaseName = moon::MoonPhaseName(lit.Phase);
        }
        rows.push_back(row);
    }
}

} // namespace

int RunAlignCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    const TAlignRequest& request = options.Align;
    const TRunDates dates = RunDates(options, streams.Now);
    const year_month_day firstDate = dates.First;
    const year_month_day lastDate = dates.Last;
    const double from = DateSpan(firstDate, place.Zone.DayZone(firstDate)).From;
    const double to = DateSpan(lastDate, place.Zone.DayZone(lastDate)).To;
    const TFormatEntry& format = FormatEntry(options.Format);
    // Checked ahead of the search, so a format without a writer fails with nothing written.
    if (format.Align == nullptr) {
        throw std::logic_error("daylit align has no writer for --format " +
                               std::string(format.Name));
    }
    // The observer's height is ground plus eye height, while the horizon's dip in the rules takes
    // the eye height alone.
    const sky::TObserver observer = sky::Observer(place.Latitude, place.Longitude,
                                                  request.GroundMetres + request.EyeHeightMetres);
    const align::TAlignmentRules rules{request.Target, request.Tolerance,
                                       sky::HorizonDip(request.EyeHeightMetres)};
    TAlignReport report{place, request, firstDate, lastDate, streams.Now, {}};
    if (request.Sun) {
        AddRows("sun", align::SunSight(observer), rules, from, to, place, report.Rows);
    }
    if (request.Moon) {
        AddRows(MoonBodyName, align::MoonSight(observer), rules, from, to, place, report.Rows);
    }
    // Sun rows were appended before Moon rows, and the stable sort keeps that order for two in the
    // same second.
    std::stable_sort(report.Rows.begin(), report.Rows.end(),
                     [](const TAlignRow& a, const TAlignRow& b) { return a.Instant < b.Instant; });
    format.Align(report, streams.Out);
    return FlushedStatus(streams, 0);
}

} // namespace daylit
