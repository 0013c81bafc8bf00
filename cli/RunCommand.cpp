#include "RunCommand.h"

#include "CsvReport.h"
#include "DaylightChart.h"
#include "IcsCalendar.h"
#include "InputText.h"
#include "JsonReport.h"
#include "PlacesFile.h"
#include "PngImage.h"
#include "Progress.h"
#include "TextJoin.h"
#include "TextReport.h"
#include "WorkerPool.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace daylit {

using namespace std::chrono;

namespace {

bool IsChart(TOutputFormat format) {
    return format == TOutputFormat::Svg || format == TOutputFormat::Png;
}

std::unique_ptr<TReportWriter> MakeWriter(const TCommandOptions& options,
                                          TCommandStreams& streams) {
    const TReportShape shape{options.IsRange || options.PlacesPath.has_value(),
                             options.PlacesPath.has_value()};
    std::ostream& out = streams.Out;
    switch (options.Format) {
    case TOutputFormat::Text:
        return std::make_unique<TTextReport>(out, shape);
    case TOutputFormat::Csv:
        return std::make_unique<TCsvReport>(out, shape);
    case TOutputFormat::Json:
        return std::make_unique<TJsonReport>(out, shape);
    case TOutputFormat::Ics:
        return std::make_unique<TIcsCalendar>(out, options.CalendarEvents, streams.Now);
    case TOutputFormat::Svg:
        return std::make_unique<TChartReport>(*options.Place, options.First, options.Last,
                                              [&out](const std::string& svg) { out << svg; });
    case TOutputFormat::Png:
        return std::make_unique<TChartReport>(
            *options.Place, options.First, options.Last,
            [&out](const std::string& svg) { WritePng(svg, out); });
    }
    return nullptr;
}

// Dates computed together on one worker: enough to make handing them out cheap, few enough
// that the runs in flight stay small.
constexpr long long RunLength = 64;

// A stretch of one place's dates, computed on a worker and written on the calling thread in the
// order the runs were made; or a place row that could not be read, reported in its turn.
struct TDayRun {
    std::shared_ptr<const TPlace> Place; // none for an unreadable row
    int PlaceNumber = 0;
    long long DoneBefore = 0; // dates of the place in earlier runs
    long long Total = 0;      // dates of the place in all
    std::future<std::vector<TSunDay>> Days;
    std::string Error;
};

// Computes the places' dates on the workers and writes them in order, keeping a bounded number
// of runs in flight so that memory does not grow with the range.
class TDayRuns {
  public:
    TDayRuns(const TCommandOptions& options, int jobs, TReportWriter& writer, TProgress& progress,
             std::ostream& err)
        : Options(options), Writer(writer), Progress(progress), Err(err),
          MostInFlight(4 * static_cast<std::size_t>(jobs)), Pool(jobs > 1 ? jobs : 0) {}

    // One place over the whole range; a chart also gets the day on either side.
    void AddPlace(std::shared_ptr<const TPlace> place, int placeNumber) {
        const int margin = IsChart(Options.Format) ? 1 : 0;
        const sys_days first = sys_days{Options.First} - days{margin};
        const sys_days last = sys_days{Options.Last} + days{margin};
        const long long total = (last - first).count() + 1;
        for (long long done = 0; done < total; done += RunLength) {
            TDayRun run;
            run.Place = place;
            run.PlaceNumber = placeNumber;
            run.DoneBefore = done;
            run.Total = total;
            const long long count = std::min(RunLength, total - done);
            run.Days = Pool.Submit([place, start = first + days{done}, count] {
                std::vector<TSunDay> computed;
                computed.reserve(static_cast<std::size_t>(count));
                for (long long i = 0; i < count; ++i) {
                    computed.push_back(ComputeSunDay(*place, year_month_day{start + days{i}}));
                }
                return computed;
            });
            Add(std::move(run));
        }
    }

    void AddError(std::string message) {
        TDayRun run;
        run.Error = std::move(message);
        Add(std::move(run));
    }

    // Writes every run still in flight; the number of unreadable rows among all written.
    int Finish() {
        WriteUntil(0);
        return Errors;
    }

  private:
    void Add(TDayRun run) {
        InFlight.push_back(std::move(run));
        WriteUntil(MostInFlight);
    }

    void WriteUntil(std::size_t left) {
        while (InFlight.size() > left) {
            TDayRun& run = InFlight.front();
            if (!run.Place) {
                Progress.Clear();
                Err << run.Error;
                ++Errors;
            } else {
                if (run.DoneBefore == 0) {
                    Writer.BeginPlace(*run.Place);
                }
                long long done = run.DoneBefore;
                for (const TSunDay& day : run.Days.get()) {
                    Writer.Day(*run.Place, day);
                    Progress.Update(++done, run.Total, run.PlaceNumber);
                }
            }
            InFlight.pop_front();
        }
    }

    const TCommandOptions& Options;
    TReportWriter& Writer;
    TProgress& Progress;
    std::ostream& Err;
    const std::size_t MostInFlight;
    std::deque<TDayRun> InFlight;
    int Errors = 0;
    // Last, so that it stops its threads before the runs they fill go away.
    TWorkerPool Pool;
};

} // namespace

int RunCommand(const TCommandOptions& options, TCommandStreams& streams) {
    std::ifstream file;
    std::istream* places = nullptr;
    std::string source;
    if (options.PlacesPath) {
        if (*options.PlacesPath == "-") {
            places = &streams.In;
            source = "stdin";
        } else {
            if (!std::filesystem::is_directory(*options.PlacesPath)) {
                file.open(*options.PlacesPath, std::ios::binary);
            }
            if (!file.is_open()) {
                streams.Err << "daylit: --places " << QuotedInput(*options.PlacesPath)
                            << ": cannot open the file; expected a CSV file of places, or - for "
                               "standard input\n";
                return 2;
            }
            places = &file;
            source = *options.PlacesPath;
        }
    }

    const auto writer = MakeWriter(options, streams);
    TProgress progress(streams.Err, streams.ErrIsTerminal);
    const int jobs = options.Jobs > 0
                         ? options.Jobs
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    TDayRuns runs(options, jobs, *writer, progress, streams.Err);
    int status = 0;
    if (!places) {
        runs.AddPlace(std::make_shared<const TPlace>(*options.Place), 0);
    } else {
        TPlacesReader reader(*places, options.Zone);
        TPlaceRow row;
        int placeNumber = 0;
        while (reader.Next(row)) {
            if (!row.Place) {
                runs.AddError(Joined("daylit: ", source, ":", std::to_string(row.Line), ": ",
                                     row.Error, "\n"));
                continue;
            }
            runs.AddPlace(std::make_shared<const TPlace>(std::move(*row.Place)), ++placeNumber);
        }
    }
    if (runs.Finish() > 0) {
        status = 1;
    }
    if (places && places->bad()) {
        streams.Err << "daylit: " << source << ": reading failed\n";
        status = 1;
    }
    progress.Clear();
    writer->Finish();
    streams.Out.flush();
    if (!streams.Out) {
        streams.Err << "daylit: cannot write the output\n";
        return 1;
    }
    return status;
}

} // namespace daylit
