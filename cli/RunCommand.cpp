#include "RunCommand.h"

#include "CsvReport.h"
#include "DaylightChart.h"
#include "IcsCalendar.h"
#include "InputText.h"
#include "JsonReport.h"
#include "NowCommand.h"
#include "PlacesFile.h"
#include "PngImage.h"
#include "Progress.h"
#include "TextReport.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace daylit {

using namespace std::chrono;

namespace {

bool IsChart(TOutputFormat format) {
    return format == TOutputFormat::Svg || format == TOutputFormat::Png;
}

std::unique_ptr<TReportWriter> MakeWriter(const TCommandOptions& options,
                                          TCommandStreams& streams) {
    const TReportShape shape{options.IsRange || options.PlacesPath.has_value(),
                             options.PlacesPath.has_value(), options.First, options.Last};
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

// One place over the whole range; a chart also gets the day on either side.
void ComputePlace(const TPlace& place, int placeNumber, const TCommandOptions& options,
                  TReportWriter& writer, TProgress& progress) {
    const int margin = IsChart(options.Format) ? 1 : 0;
    const sys_days first = sys_days{options.First} - days{margin};
    const sys_days last = sys_days{options.Last} + days{margin};
    const long long total = (last - first).count() + 1;
    writer.BeginPlace(place);
    long long done = 0;
    for (sys_days date = first; date <= last; date += days{1}) {
        writer.Day(place, ComputeSunDay(place, year_month_day{date}));
        progress.Update(++done, total, placeNumber);
    }
}

} // namespace

int RunCommand(const TCommandOptions& options, TCommandStreams& streams) {
    if (options.Action != TCommandAction::Times) {
        return RunNowCommand(options, streams);
    }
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
    int status = 0;
    if (!places) {
        ComputePlace(*options.Place, 0, options, *writer, progress);
    } else {
        TPlacesReader reader(*places, options.Zone);
        TPlaceRow row;
        int placeNumber = 0;
        while (reader.Next(row)) {
            if (!row.Place) {
                progress.Clear();
                streams.Err << "daylit: " << source << ":" << row.Line << ": " << row.Error << '\n';
                status = 1;
                continue;
            }
            ComputePlace(*row.Place, ++placeNumber, options, *writer, progress);
        }
        if (places->bad()) {
            streams.Err << "daylit: " << source << ": reading failed\n";
            status = 1;
        }
    }
    progress.Clear();
    writer->Finish();
    return FlushedStatus(streams, status);
}

int FlushedStatus(TCommandStreams& streams, int status) {
    streams.Out.flush();
    if (!streams.Out) {
        streams.Err << "daylit: cannot write the output\n";
        return 1;
    }
    return status;
}

} // namespace daylit
