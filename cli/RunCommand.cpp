/*
 * Runs the command that computes sun times and hands any other action to RunNowCommand. The places
 * come from the options or, one row at a time, from a CSV list; ComputePlace takes each through
 * its dates and passes every computed day to one report writer shared by the whole run. TRunState
 * carries that writer, the progress line and the count of dropped events between places. Finish is
 * called once after the last place, and the exit status is settled after the final flush: 0 for
 * success, 1 for a bad row or failed output, 2 for a request that could not be started.
 */
#include "RunCommand.h"

#include "CsvReport.h"
#include "DS02GEO.h"
#include "DaylightChart.h"
#include "IcsCalendar.h"
#include "InputText.h"
#include "JsonReport.h"
#include "NowCommand.h"
#include "PlacesFile.h"
#include "PngImage.h"
#include "Progress.h"
#include "SafeText.h"
#include "TextReport.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>

namespace daylit {

using namespace std::chrono;

namespace {

bool IsChart(TOutputFormat format) {
    return format == TOutputFormat::Svg || format == TOutputFormat::Png;
}

std::unique_ptr<TReportWriter> MakeWriter(const TCommandOptions& options,
                                          TCommandStreams& streams) {
    // The order of the test matters: options.Place is read only when there is no places list.
    const bool named = options.PlacesPath.has_value() || !options.Place->Name.empty();
    const TReportShape shape{options.IsRange || options.PlacesPath.has_value(), named,
                             options.First, options.Last};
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
        // The callback keeps a reference to the output stream, so the stream has to outlive the
        // writer. The chart formats also read options.Place, which must be set for them.
        return std::make_unique<TChartReport>(*options.Place, options.First, options.Last,
                                              [&out](const std::string& svg) { out << svg; });
    case TOutputFormat::Png:
        return std::make_unique<TChartReport>(
            *options.Place, options.First, options.Last,
            [&out](const std::string& svg) { WritePng(svg, out); });
    }
    return nullptr;
}

// How a place is named in a message: its name, or its coordinates.
std::string PlaceInMessage(const TPlace& place) {
    if (!place.Name.empty()) {
        return QuotedInput(place.Name);
    }
    return FormatDegMin(LatitudeKind, place.Latitude) + " " +
           FormatDegMin(LongitudeKind, place.Longitude);
}

// A zone far from the place's solar time (its longitude in hours) puts some dates' events
// outside the day the search covers; they then show as not occurring. (A named zone is taken
// at the first date.)
void WarnOfDistantZone(const TPlace& place, year_month_day first, std::ostream& err) {
    constexpr double FarthestHours = 8.0;
    // The Sun crosses 15 degrees of longitude an hour. Longitude 150 gives 10 solar hours, so a
    // zone of UTC-1 is 11 hours away and is warned about, while UTC+2, exactly 8 away, is not.
    const double solarHours = place.Longitude / 15.0;
    const double zoneHours = place.Zone.OffsetAt(sys_days{first}) / 3600.0;
    if (std::abs(zoneHours - solarHours) <= FarthestHours) {
        return;
    }
    err << "daylit: " << PlaceInMessage(place) << ": zone " << ZoneText(place.Zone)
        << " is more than 8 hours from the place's solar time (longitude / 15 = "
        << std::lround(solarHours * 10) / 10.0
        << " hours), so some events may fall outside their date and show as not occurring; "
           "use the place's own zone\n";
}

// The work of the whole run, for the progress line and the notes at its end.
struct TRunState {
    TCommandStreams& Streams;
    TProgress& Progress;
    std::unique_ptr<TReportWriter> Writer;
    // Summed over all places, so the note about them appears once at the end of the run.
    int DroppedEvents = 0;
    // True when the report and the progress line land on the same terminal and could overwrite
    // each other.
    bool SharedTerminal = false;
};

// One place over the whole range; a chart also gets the day on either side. jobPart, when the
// job's length is known, is the share of the job done before this place and the share it
// takes itself.
void ComputePlace(const TPlace& place, int placeNumber, const TCommandOptions& options,
                  TRunState& run, std::optional<std::pair<double, double>> jobPart) {
    WarnOfDistantZone(place, options.First, run.Streams.Err);
    const bool chart = IsChart(options.Format);
    const int margin = chart ? 1 : 0;
    // Counting in sys_days lets the margin cross the end of a month or year. A chart of one date
    // covers three days here, so total is 3.
    const sys_days first = sys_days{options.First} - days{margin};
    const sys_days last = sys_days{options.Last} + days{margin};
    const long long total = (last - first).count() + 1;
    run.Writer->BeginPlace(place);
    long long done = 0;
    // The loop also stops once the output stream has failed, so a long range is not computed for a
    // reader that has gone.
    for (sys_days date = first; date <= last && run.Streams.Out; date += days{1}) {
        if (!run.Writer->Needs(date)) {
            // Skipped dates count as done too; otherwise the progress would never reach total.
            ++done;
            continue;
        }
        TSunDay day = ComputeSunDay(place, year_month_day{date});
        if (!chart) {
            // Has to happen before the writer sees the day, since it removes events from it.
            run.DroppedEvents += DropEventsPastLastDate(day);
        }
        if (run.SharedTerminal) {
            // Erases the progress line first, so report text does not start in the middle of it.
            run.Progress.Clear();
        }
        run.Writer->Day(place, day);
        ++done;
        std::optional<double> jobDone;
        if (jobPart) {
            // A place that starts at 0.25 of the job and takes 0.10 of it stands at 0.30 when half
            // its days are done.
            jobDone = jobPart->first + jobPart->second * double(done) / double(total);
        }
        run.Progress.Update(done, total, placeNumber, jobDone);
    }
}

// "No such file or directory" as it reads inside a message: "no such file or directory".
std::string Reason(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

// The places file opened for reading, or the reason it cannot be, as the system words it.
std::optional<std::string> OpenPlacesFile(const std::string& path, std::ifstream& file) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) {
        return Reason(error.message());
    }
    // Some systems open a folder as a file and fail only on the first read, so folders are refused
    // beforehand.
    if (std::filesystem::is_directory(status)) {
        return "it is a folder";
    }
    // Cleared so that a value left by an earlier call is not reported as the reason.
    errno = 0;
    file.open(path, std::ios::binary);
    if (!file.is_open()) {
        return errno != 0 ? Reason(std::generic_category().message(errno)) : "cannot open it";
    }
    return std::nullopt;
}

// The size of a regular file, to count the job's progress in bytes read.
std::optional<double> FileSize(const std::string& path) {
    std::error_code error;
    // A pipe or device has no length to measure against, and a size of zero would later be a
    // divisor, so both give no size.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0) {
        return std::nullopt;
    }
    return static_cast<double>(size);
}

} // namespace

int RunCommand(const TCommandOptions& options, TCommandStreams& streams) {
    if (options.Action != TCommandAction::Times) {
        return RunNowCommand(options, streams);
    }
    if (options.Format == TOutputFormat::Png && streams.OutIsTerminal) {
        streams.Err << "daylit: --format png: will not write a picture's bytes to a terminal; "
                       "expected the output sent to a file or a program (> chart.png)\n";
        return 2;
    }
    std::ifstream file;
    // Points to standard input or to the file above; null means the single place from the options.
    std::istream* places = nullptr;
    std::string source;
    std::optional<double> placesSize;
    if (options.PlacesPath) {
        if (*options.PlacesPath == "-") {
            places = &streams.In;
            source = "stdin";
        } else {
            if (const auto reason = OpenPlacesFile(*options.PlacesPath, file)) {
                streams.Err << "daylit: --places " << QuotedInput(*options.PlacesPath)
                            << ": cannot open it: " << SafeText(*reason)
                            << "; expected a CSV file of places, or - for standard input\n";
                return 2;
            }
            places = &file;
            source = SafeText(*options.PlacesPath);
            placesSize = FileSize(*options.PlacesPath);
        }
    }

    const bool shared = streams.OutSharesErrTerminal;
    TProgress progress(streams.Err, streams.ErrIsTerminal, std::chrono::steady_clock::now,
                       [&streams, shared] {
                           if (shared) {
                               streams.Out.flush();
                           }
                       });
    TRunState run{streams, progress, nullptr, 0, shared};
    int status = 0;
    if (!places) {
        run.Writer = MakeWriter(options, streams);
        // The single place is the whole job: it starts at 0 and its share is 1.
        ComputePlace(*options.Place, 0, options, run, std::pair{0.0, 1.0});
    } else {
        TPlacesReader reader(*places, options.Zone);
        TPlaceRow row;
        int placeNumber = 0;
        std::unordered_map<std::string, int> calendarPlaces; // key to the line that gave it
        double readBefore = 0;
        while (reader.Next(row)) {
            if (row.Place && options.Format == TOutputFormat::Ics) {
                // emplace leaves an existing entry alone, so a third copy is still reported
                // against the first line that gave the place.
                const auto [seen, added] =
                    calendarPlaces.emplace(CalendarPlaceKey(*row.Place), row.Line);
                if (!added) {
                    row.Error = "the same name and coordinates as line " +
                                std::to_string(seen->second) +
                                ", whose events would share their UIDs in one calendar; expected "
                                "each place once";
                    // Without its place the row is handled below like any other bad row.
                    row.Place.reset();
                }
            }
            // A bad row is reported and skipped; the remaining places are still computed, but the
            // run ends with status 1.
            if (!row.Place) {
                progress.Clear();
                streams.Err << "daylit: " << source << ":" << row.Line << ": " << row.Error << '\n';
                status = 1;
                continue;
            }
            // Made at the first usable place and kept, so all places go into one report.
            if (!run.Writer) {
                run.Writer = MakeWriter(options, streams);
            }
            std::optional<std::pair<double, double>> jobPart;
            if (placesSize) {
                // Asking the buffer directly still works after the last line has set the
                // end-of-file flag, when tellg would return -1.
                const auto at = file.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
                const double readAfter = at < 0 ? *placesSize : std::min(double(at), *placesSize);
                // In a file of 2000 bytes, going from byte 500 to byte 700 gives the pair 0.25 and
                // 0.10. Bytes of bad rows and blank lines fall to the next good place, because
                // readBefore moves only here.
                jobPart =
                    std::pair{readBefore / *placesSize, (readAfter - readBefore) / *placesSize};
                readBefore = readAfter;
            }
            ComputePlace(*row.Place, ++placeNumber, options, run, jobPart);
        }
        // A list whose header is missing or wrong has written nothing at all.
        if (!run.Writer && reader.HeaderRead()) {
            // A valid header without a usable row still gets a writer, so Finish can complete an
            // empty report, such as "[]" in JSON.
            run.Writer = MakeWriter(options, streams);
        }
    }
    progress.Clear();
    if (run.DroppedEvents > 0) {
        streams.Err << "daylit: " << run.DroppedEvents
                    << " event(s) after 9999-12-31 (local time or UTC) are left out: no "
                       "four-digit date can write them\n";
    }
    // After a failed write no closing text is attempted; FlushedStatus then turns the failure into
    // status 1.
    if (run.Writer && streams.Out) {
        run.Writer->Finish();
    }
    return FlushedStatus(streams, status);
}

int FlushedStatus(TCommandStreams& streams, int status) {
    // Buffered text may fail only when it is pushed out, so the stream is tested after the flush.
    streams.Out.flush();
    if (!streams.Out) {
        // A reader that went away (a pipe into head) needs no message.
        if (errno != EPIPE) {
            streams.Err << "daylit: cannot write the output: "
                        << std::generic_category().message(errno) << '\n';
        }
        return 1;
    }
    return status;
}

} // namespace daylit
