// What the daylit command costs beyond the solar search: writing one record in each format,
// and a whole range of dates through the command for one place.
#include "ActivityWindows.h"
#include "BodySights.h"
#include "CommandLine.h"
#include "CsvReport.h"
#include "DateSpan.h"
#include "DayModel.h"
#include "GeoJsonOverlay.h"
#include "IcsCalendar.h"
#include "JsonReport.h"
#include "MapOverlay.h"
#include "RisingAltitude.h"
#include "RunCommand.h"
#include "SkyPath.h"
#include "TextJoin.h"
#include "TextReport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

using namespace daylit;
using namespace std::chrono;

namespace {

TPlace Sydney() {
    TPlace place;
    place.LatitudeText = "-33.9";
    place.LongitudeText = "151";
    place.Latitude = -33.9;
    place.Longitude = 151.0;
    place.Zone = TZone{600};
    return place;
}

// Output that is formatted in full and then thrown away, so that long runs measure the
// command rather than a growing buffer.
class NullBuffer : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

struct NullOutput : std::ostream {
    NullOutput() : std::ostream(&Buffer) {}
    NullBuffer Buffer;
};

// Writes precomputed days again and again, so that only the writer is measured.
template <typename Make> void WriteRecords(benchmark::State& state, Make make) {
    const TPlace place = Sydney();
    std::vector<TDayRecord> sunDays;
    for (int i = 0; i < 16; ++i) {
        sunDays.push_back(WindowModel()->Day(
            place, year_month_day{sys_days{2002y / January / 1} + days{i * 23}}));
    }
    std::ostringstream out;
    const std::unique_ptr<TReportWriter> writer = make(out);
    writer->BeginPlace(place);
    std::size_t i = 0;
    for (auto _ : state) {
        writer->Day(place, sunDays[i++ % sunDays.size()]);
        if (out.tellp() > (1 << 24)) {
            out.str("");
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void Csv(benchmark::State& state) {
    WriteRecords(state, [](std::ostream& out) {
        return std::make_unique<TCsvReport>(out, TReportShape{true, true});
    });
}
void Json(benchmark::State& state) {
    WriteRecords(state, [](std::ostream& out) {
        return std::make_unique<TJsonReport>(out, TReportShape{true, true});
    });
}
void Text(benchmark::State& state) {
    WriteRecords(state, [](std::ostream& out) {
        return std::make_unique<TTextReport>(out, TReportShape{true, true});
    });
}
void Ics(benchmark::State& state) {
    WriteRecords(state, [](std::ostream& out) {
        return std::make_unique<TIcsCalendar>(out, std::vector<std::size_t>{3, 5}, sys_seconds{});
    });
}

// Sydney from first to last as the command runs it, in the format and model; the size of the
// last output in bytes.
std::size_t RunRange(benchmark::State& state, year_month_day first, year_month_day last,
                     TOutputFormat format, std::shared_ptr<const TDayModel> model = WindowModel()) {
    TCommandOptions options;
    options.Model = std::move(model);
    options.Place = Sydney();
    options.Zone = TZoneChoice(options.Place->Zone);
    options.First = first;
    options.Last = last;
    options.IsRange = true;
    options.Format = format;
    options.Jobs = 1; // the cost of one thread's work
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        TCommandStreams streams{in, out, err, false, sys_seconds{}};
        benchmark::DoNotOptimize(RunCommand(options, streams));
        bytes = static_cast<std::size_t>(out.tellp());
    }
    return bytes;
}

// A year of dates for one place, computed and written as CSV: on the window model (argument 0)
// and on the almanac model (1).
void YearAsCsv(benchmark::State& state) {
    RunRange(state, 2002y / January / 1, 2002y / December / 31, TOutputFormat::Csv,
             state.range(0) == 0 ? WindowModel() : AlmanacModel());
    state.SetItemsProcessed(state.iterations() * 365);
}

// A year of dates for one place as CSV on the almanac model: without windows (argument 0), with
// every built-in window (1), and with those made of the Sun's nine events alone (2).
void BM_WindowsYearAsCsv(benchmark::State& state) {
    std::shared_ptr<const TDayModel> model = AlmanacModel();
    std::vector<TWindowDefinition> windows = BuiltInWindows();
    if (state.range(0) == 2) {
        std::erase_if(windows, [](const TWindowDefinition& window) {
            return !window.Start.Event || !window.End.Event;
        });
    }
    if (state.range(0) != 0) {
        model = WithWindows(std::move(model), std::move(windows));
    }
    RunRange(state, 2002y / January / 1, 2002y / December / 31, TOutputFormat::Csv,
             std::move(model));
    state.SetItemsProcessed(state.iterations() * 365);
}

// 1,000 places over a year as CSV, as the command runs it with --jobs N (the argument): wall
// time, since the work is spread over threads. Two jobs should take well under 1/1.6 of one.
void PlacesYearAsCsv(benchmark::State& state) {
    std::string list = "name,lat,lon\n";
    for (int i = 0; i < 1000; ++i) {
        Append(list, "Place ", std::to_string(i), ",", std::to_string(-89.0 + i * 0.178), ",",
               std::to_string(-180.0 + i * 0.36), "\n");
    }
    TCommandOptions options;
    options.PlacesPath.emplace(1, '-'); // standard input; "-" itself trips a GCC 12 false warning
    options.First = 2002y / January / 1;
    options.Last = 2002y / December / 31;
    options.IsRange = true;
    options.Format = TOutputFormat::Csv;
    options.Model = WindowModel(); // the figures the README quotes
    options.Jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::istringstream in(list);
        NullOutput out;
        std::ostringstream err;
        TCommandStreams streams{in, out, err, false, sys_seconds{}};
        benchmark::DoNotOptimize(RunCommand(options, streams));
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 365);
}

// The chart of the whole calendar, 1601 to 9999: the picture's pixel columns, not the three
// million dates, set its cost. Its peak memory, measured from outside (/usr/bin/time -v),
// stays near that of a year's chart.
void WholeCalendarChart(benchmark::State& state) {
    const std::size_t bytes =
        RunRange(state, 1601y / January / 1, 9999y / December / 31, TOutputFormat::Svg);
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

// daylit path through a date at one-minute steps, 1,440 rows: the Sun alone (0), and with the
// Moon (1).
void BM_Path(benchmark::State& state) {
    const TPlace place = Sydney();
    const std::shared_ptr<const TDayModel> model =
        state.range(0) != 0 ? WithMoon(AlmanacModel(), 0.0) : AlmanacModel();
    for (auto _ : state) {
        const TSkyPath path = SkyPathOf(place, *model, 2024y / June / 21, minutes{1});
        benchmark::DoNotOptimize(path.Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * 1440);
}

// A year's map overlay for one place, its days computed beforehand: the sunrise and sunset lines,
// 732 geodesics of ten kilometres, written as GeoJSON.
void BM_MapOverlay(benchmark::State& state) {
    const TPlace place = Sydney();
    std::vector<TDayRecord> year;
    for (int i = 0; i < 366; ++i) {
        year.push_back(
            AlmanacModel()->Day(place, year_month_day{sys_days{2024y / January / 1} + days{i}}));
    }
    const TReportShape shape{true, false, 2024y / January / 1, 2024y / December / 31};
    NullOutput out;
    for (auto _ : state) {
        TMapOverlayReport overlay(out, shape, {SunriseKind, SunsetKind}, 10'000.0,
                                  WriteGeoJsonOverlay);
        overlay.BeginPlace(place);
        for (const TDayRecord& day : year) {
            overlay.Day(place, day);
        }
        overlay.Finish();
    }
    state.SetItemsProcessed(state.iterations() * 732);
}

// daylit align's search over a year for one target from London, the Sun's and the Moon's: a
// direction 10 degrees up (0), where the bodies pass it, and a bearing on the horizon (1), where
// they rise and set on it.
void BM_Align(benchmark::State& state) {
    const sky::TObserver observer = sky::Observer(51.5, -0.13, 1.7);
    const bool horizon = state.range(0) != 0;
    const align::TAlignmentRules rules{
        {120.0, horizon ? 0.0 : 10.0, horizon}, std::nullopt, sky::HorizonDip(1.7)};
    const align::TSightAt sun = align::SunSight(observer);
    const align::TSightAt moon = align::MoonSight(observer);
    const double from = UtDaysOfInstant(sys_days{2024y / January / 1});
    std::size_t found = 0;
    for (auto _ : state) {
        const auto sunRows = align::FindAlignments(sun, rules, from, from + 366.0);
        const auto moonRows = align::FindAlignments(moon, rules, from, from + 366.0);
        found = sunRows.size() + moonRows.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["alignments"] = static_cast<double>(found);
}

} // namespace

BENCHMARK(BM_Align)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Path)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapOverlay)->Unit(benchmark::kMillisecond);
BENCHMARK(Csv);
BENCHMARK(Json);
BENCHMARK(Text);
BENCHMARK(Ics);
BENCHMARK(YearAsCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowsYearAsCsv)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeCalendarChart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlacesYearAsCsv)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
