#include "TimesCommand.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"
#include "IcsCalendar.h"
#include "InputText.h"
#include "PlacesFile.h"
#include "Progress.h"
#include "SafeText.h"
#include "TextJoin.h"
#include "Utf8Program.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace daylit {

using namespace std::chrono;

namespace {

bool IsChart(TOutputFormat format) {
    return FormatEntry(format).Chart;
}

std::unique_ptr<TReportWriter> MakeWriter(const TCommandOptions& options,
                                          TCommandStreams& streams) {
    const bool named = options.PlacesPath.has_value() || !options.Place->Name.empty();
    const TReportShape shape{options.IsRange || options.PlacesPath.has_value(),
                             named,
                             options.First,
                             options.Last,
                             &options.Model->Traits(),
                             options.Model->Altitudes(),
                             options.Model->ValueColumns(),
                             options.Azimuths};
    return FormatEntry(options.Format)
        .Make({streams.Out, shape, options.Place ? &*options.Place : nullptr,
               options.CalendarEvents, streams.Now, options.RayKilometres * 1000.0});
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

// The first and last dates of a place: those asked for, or as many from today at the place.
std::pair<year_month_day, year_month_day> PlaceDates(const TCommandOptions& options,
                                                     const TPlace& place, sys_seconds now) {
    if (!options.FromToday) {
        return {options.First, options.Last};
    }
    const sys_days today = floor<days>(now + seconds{place.Zone.OffsetAt(now)});
    return {year_month_day{today},
            year_month_day{today + (sys_days{options.Last} - sys_days{options.First})}};
}

// The work of the whole run, for the progress line and the notes at its end.
struct TRunState {
    TCommandStreams& Streams;
    TProgress& Progress;
    std::unique_ptr<TReportWriter> Writer;
    int DroppedEvents = 0;
    bool SharedTerminal = false;
};

// Dates computed together on one worker: enough to make handing them out cheap, few enough
// that the blocks in flight stay small. A block holds a run of one place's dates or, where the
// places have fewer dates each, the dates of several places one after another.
constexpr std::size_t BlockLength = 256;

// A date as a worker left it: its record, or for a writer of texts the end of its text in the
// block's; nothing for a date the writer does not need; or why it could not be computed. The
// record lies apart, so that the calling thread reads a block's dates a cache line each.
struct TComputedDay {
    bool Needed = false;
    std::unique_ptr<TDayRecord> Day;
    std::size_t TextEnd = 0;
    int DroppedEvents = 0;
    std::string Error;
};

// A block's dates in order, and for a writer of texts their texts one after another.
struct TComputedBlock {
    std::vector<TComputedDay> Days;
    std::string Texts;
};

// The blocks' buffers, handed back by the writing thread for the workers to fill again: fresh
// ones for every block would cost the system page faults, and a block's dates a mapping of
// their own, for every few records.
class TBlockBuffers {
  public:
    TComputedBlock Take() {
        const std::lock_guard<std::mutex> guard(Lock);
        if (Free.empty()) {
            return {};
        }
        TComputedBlock block = std::move(Free.back());
        Free.pop_back();
        block.Days.clear();
        block.Texts.clear();
        return block;
    }

    void Give(TComputedBlock block) {
        const std::lock_guard<std::mutex> guard(Lock);
        Free.push_back(std::move(block));
    }

  private:
    std::mutex Lock;
    std::vector<TComputedBlock> Free;
};

// A place's share of a block: its next Count dates of the block's. The place is held by the
// stretches waiting to be written, which wait for their block to be computed.
struct TPlaceShare {
    const TPlace* Place = nullptr;
    std::size_t Count = 0;
};

// What a worker computes for a block: the places' shares in order, and their dates
// (sys_days::min() for one the writer does not need).
struct TBlockWork {
    std::vector<TPlaceShare> Shares;
    std::vector<sys_days> Dates;
};

// Computes a block's dates, and for a writer of texts makes their texts too, so that the
// workers share that work as well.
TComputedBlock ComputeBlock(const TBlockWork& work, const TDayModel& model,
                            const TRecordWriter* records, bool chart, TBlockBuffers& buffers) {
    TComputedBlock block = buffers.Take();
    block.Days.resize(work.Dates.size());
    std::size_t i = 0;
    for (const TPlaceShare& share : work.Shares) {
        const TPlace& place = *share.Place;
        const TPlaceTexts placeTexts = records ? records->PlaceTexts(place) : TPlaceTexts{};
        for (const std::size_t end = i + share.Count; i < end; ++i) {
            TComputedDay& computed = block.Days[i];
            if (work.Dates[i] == sys_days::min()) {
                continue;
            }
            // One date that cannot be computed leaves the others to be written, and nothing of
            // its own in the texts.
            const std::size_t textBefore = block.Texts.size();
            try {
                TDayRecord day = model.Day(place, year_month_day{work.Dates[i]});
                if (!chart) {
                    computed.DroppedEvents = DropEventsPastLastDate(day);
                }
                if (records) {
                    records->AppendRecord(block.Texts, placeTexts, day);
                    computed.TextEnd = block.Texts.size();
                } else {
                    computed.Day = std::make_unique<TDayRecord>(std::move(day));
                }
                computed.Needed = true;
            } catch (const std::exception& error) {
                computed.Error = error.what();
                block.Texts.resize(textBefore);
            }
        }
    }
    return block;
}

// A block handed to the workers, and how far the calling thread has written it.
struct TBlock {
    std::future<TComputedBlock> Result;
    std::optional<TComputedBlock> Computed;
    std::size_t DaysWritten = 0;
    std::size_t TextsTaken = 0; // the end of the texts taken for writing

    TComputedBlock& Get() {
        if (!Computed) {
            Computed = Result.get();
        }
        return *Computed;
    }
};

// Dates of one place that could not be computed, consecutive and for the same reason: one note
// for them all.
struct TLeftOutDates {
    std::shared_ptr<const TPlace> Place;
    sys_days First{};
    long long Count = 0;
    std::string Reason;
};

// A stretch of one place's dates in a block, computed on a worker and written on the calling
// thread in the order the stretches were made; or a place row that could not be used, reported
// in its turn.
struct TDayRun {
    std::shared_ptr<const TPlace> Place; // none for an unusable row
    int PlaceNumber = 0;
    sys_days First{};         // the place's first date, its chart margin included
    sys_days Last{};          // the place's last date asked for; any after it is a margin
    long long DoneBefore = 0; // dates of the place in earlier stretches
    long long Total = 0;      // dates of the place in all
    std::optional<std::pair<double, double>> JobPart;
    std::shared_ptr<TBlock> Block;
    std::size_t Count = 0; // dates of the place in this stretch
    std::string Error;
};

// Computes the places' dates on the workers and writes them in order, keeping a bounded number
// of dates in flight so that memory does not grow with the range or the list. Messages about a
// place come when its first dates are written, so that they keep their order among the rows'
// messages.
class TDayRuns {
  public:
    TDayRuns(const TCommandOptions& options, int jobs, TRunState& run)
        : Options(options), Run(run),
          MostInFlight(4 * static_cast<std::size_t>(jobs) * BlockLength),
          Pool(jobs > 1 ? jobs : 0) {}

    // One place over the whole range; a chart also gets the day on either side. jobPart, when
    // the job's length is known, is the share of the job done before this place and the share
    // it takes itself.
    void AddPlace(const std::shared_ptr<const TPlace>& place, int placeNumber,
                  std::optional<std::pair<double, double>> jobPart) {
        const int margin = IsChart(Options.Format) ? 1 : 0;
        const auto [placeFirst, placeLast] = PlaceDates(Options, *place, Run.Streams.Now);
        const sys_days first = sys_days{placeFirst} - days{margin};
        const bool dayAfter = margin == 1 || (Run.Writer->WantsDayAfter() &&
                                              placeLast < LastCalendarYear / December / 31);
        const sys_days last = sys_days{placeLast} + days{dayAfter ? 1 : 0};
        const long long total = (last - first).count() + 1;
        for (long long done = 0; done < total && Run.Streams.Out;) {
            if (!Open) {
                Open = std::make_shared<TBlock>();
            }
            const auto room = static_cast<long long>(BlockLength - OpenWork.Dates.size());
            const long long count = std::min(total - done, room);
            TDayRun run;
            run.Place = place;
            run.PlaceNumber = placeNumber;
            run.First = first;
            run.Last = placeLast;
            run.DoneBefore = done;
            run.Total = total;
            run.JobPart = jobPart;
            run.Block = Open;
            run.Count = static_cast<std::size_t>(count);
            for (sys_days date = first + days{done}; date < first + days{done + count};
                 date += days{1}) {
                OpenWork.Dates.push_back(Run.Writer->Needs(date) ? date : sys_days::min());
            }
            OpenWork.Shares.push_back({place.get(), run.Count});
            done += count;
            if (OpenWork.Dates.size() == BlockLength) {
                SubmitOpen();
            }
            Add(std::move(run));
        }
    }

    void AddError(std::string message) {
        TDayRun run;
        run.Error = std::move(message);
        Add(std::move(run));
    }

    // Writes every run still in flight; the number of unusable rows and dates left out.
    int Finish() {
        SubmitOpen();
        WriteUntil(0);
        NoteLeftOut();
        return Errors;
    }

  private:
    // Hands the block being filled to the workers.
    void SubmitOpen() {
        if (!Open) {
            return;
        }
        Open->Result = Pool.Submit(
            [work = std::move(OpenWork), &model = *Options.Model, records = Run.Writer->Records(),
             chart = IsChart(Options.Format),
             &buffers = Buffers] { return ComputeBlock(work, model, records, chart, buffers); });
        Open.reset();
        OpenWork = {};
    }

    // An unusable row counts as a date, so that a list of them stays bounded too.
    static std::size_t DatesOf(const TDayRun& run) { return run.Place ? run.Count : 1; }

    void Add(TDayRun run) {
        InFlightDates += DatesOf(run);
        InFlight.push_back(std::move(run));
        WriteUntil(MostInFlight);
    }

    void WriteUntil(std::size_t left) {
        while (InFlightDates > left && !InFlight.empty()) {
            if (InFlight.front().Block == Open) {
                SubmitOpen();
            }
            Write(InFlight.front());
            InFlightDates -= DatesOf(InFlight.front());
            InFlight.pop_front();
        }
    }

    void Write(TDayRun& part) {
        if (!part.Place) {
            NoteLeftOut();
            WriteOutput();
            Run.Progress.Clear();
            Run.Streams.Err << part.Error;
            ++Errors;
            return;
        }
        const TPlace& place = *part.Place;
        const int margin = IsChart(Options.Format) ? 1 : 0;
        TRecordWriter* const records = Run.Writer->Records();
        if (part.DoneBefore == 0) {
            NoteLeftOut();
            // A model that searches each local date's own span loses nothing to a distant zone.
            if (!Options.Model->Traits().SearchesWholeDate) {
                WriteOutput();
                WarnOfDistantZone(place, year_month_day{part.First + days{margin}},
                                  Run.Streams.Err);
            }
            // A writer of texts has the workers make its place's texts instead.
            if (!records) {
                Run.Writer->BeginPlace(place);
            }
        }
        long long done = part.DoneBefore;
        TBlock& block = *part.Block;
        TComputedBlock& computedBlock = block.Get();
        const std::string_view texts(computedBlock.Texts);
        const std::size_t end = block.DaysWritten + part.Count;
        for (; block.DaysWritten < end; ++block.DaysWritten) {
            TComputedDay& computed = computedBlock.Days[block.DaysWritten];
            if (!Run.Streams.Out) {
                Unwritten = {};
                return;
            }
            const sys_days date = part.First + days{done};
            ++done;
            if (date > part.Last && !IsChart(Options.Format)) {
                // Only to end the last date's evening: a date that cannot be computed there
                // was not asked for.
                if (computed.Error.empty() && computed.Needed) {
                    Run.Writer->DayAfter(place, *computed.Day);
                }
                continue;
            }
            if (!computed.Error.empty()) {
                WriteOutput();
                LeftOut(part.Place, date, std::move(computed.Error));
                continue;
            }
            if (!computed.Needed) {
                continue;
            }
            NoteLeftOut();
            Run.DroppedEvents += computed.DroppedEvents;
            if (Run.SharedTerminal) {
                Run.Progress.Clear();
            }
            if (records) {
                // The texts of the records since the last write lie one after another.
                const char* const from =
                    Unwritten.empty() ? texts.data() + block.TextsTaken : Unwritten.data();
                Unwritten = std::string_view(
                    from, static_cast<std::size_t>(texts.data() + computed.TextEnd - from));
                block.TextsTaken = computed.TextEnd;
                // A progress line may come between any two records.
                if (Run.Streams.ErrIsTerminal) {
                    WriteOutput();
                }
            } else {
                Run.Writer->Day(place, *computed.Day);
            }
            std::optional<double> jobDone;
            if (part.JobPart) {
                jobDone =
                    part.JobPart->first + part.JobPart->second * double(done) / double(part.Total);
            }
            Run.Progress.Update(done, part.Total, part.PlaceNumber, jobDone);
        }
        // The block's texts go in as few writes as its places allow, and its buffers back once
        // they are all written.
        if (block.DaysWritten == computedBlock.Days.size()) {
            WriteOutput();
            Buffers.Give(std::move(computedBlock));
        }
    }

    // Writes the records gathered so far: many records to a write, but all of them before
    // anything else is written, a message on standard error included.
    void WriteOutput() {
        if (!Unwritten.empty()) {
            Run.Writer->Records()->WriteRecords(Unwritten);
            Unwritten = {};
        }
    }

    void LeftOut(const std::shared_ptr<const TPlace>& place, sys_days date, std::string reason) {
        TLeftOutDates& open = Pending;
        if (open.Place == place && open.Reason == reason && open.First + days{open.Count} == date) {
            ++open.Count;
            return;
        }
        NoteLeftOut();
        Pending = TLeftOutDates{place, date, 1, std::move(reason)};
    }

    // The note for the dates left out so far, on standard error in its turn among the rows.
    void NoteLeftOut() {
        if (Pending.Count == 0) {
            return;
        }
        WriteOutput();
        Run.Progress.Clear();
        std::ostream& err = Run.Streams.Err;
        err << "daylit: " << PlaceInMessage(*Pending.Place) << ": "
            << DateText(year_month_day{Pending.First});
        if (Pending.Count > 1) {
            err << " to " << DateText(year_month_day{Pending.First + days{Pending.Count - 1}})
                << " (" << Pending.Count << " dates)";
        }
        err << ": cannot be computed, left out: " << Pending.Reason << '\n';
        ++Errors;
        Pending = TLeftOutDates{};
    }

    const TCommandOptions& Options;
    TRunState& Run;
    TLeftOutDates Pending;
    const std::size_t MostInFlight; // dates
    std::deque<TDayRun> InFlight;
    std::size_t InFlightDates = 0;
    // The block being filled, not yet handed to the workers.
    std::shared_ptr<TBlock> Open;
    TBlockWork OpenWork;
    int Errors = 0;
    // Records not yet written, which WriteOutput writes: texts of the block being written.
    std::string_view Unwritten;
    TBlockBuffers Buffers;
    // Last, so that it stops its threads before the runs they fill go away.
    TWorkerPool Pool;
};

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
    const auto status = std::filesystem::status(PathFromUtf8(path), error);
    if (error) {
        return Reason(error.message());
    }
    if (std::filesystem::is_directory(status)) {
        return "it is a folder";
    }
    errno = 0;
    file.open(PathFromUtf8(path), std::ios::binary);
    if (!file.is_open()) {
        return errno != 0 ? Reason(std::generic_category().message(errno)) : "cannot open it";
    }
    return std::nullopt;
}

// The next row of the list; false at its end, or where it cannot be read: then the reason, as
// the system words it, in unreadable.
bool ReadPlace(TPlacesReader& reader, TPlaceRow& row, std::string& unreadable) {
    try {
        return reader.Next(row);
    } catch (const TPlacesUnreadable& error) {
        unreadable = SafeText(Reason(error.what()));
        return false;
    }
}

// The size of a regular file, to count the job's progress in bytes read.
std::optional<double> FileSize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(PathFromUtf8(path), error);
    if (error || size == 0) {
        return std::nullopt;
    }
    return static_cast<double>(size);
}

} // namespace

int RunTimesCommand(const TCommandOptions& given, TCommandStreams& streams) {
    // A single place's dates are known before anything is written: the output says them.
    TCommandOptions options = given;
    if (options.Place) {
        std::tie(options.First, options.Last) = PlaceDates(given, *options.Place, streams.Now);
        options.FromToday = false;
    }
    if (PictureRefusedAtTerminal(streams, FormatEntry(options.Format).Picture)) {
        return 2;
    }
    std::ifstream file;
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
    const int jobs = options.Jobs > 0
                         ? options.Jobs
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    TDayRuns runs(options, jobs, run);
    int status = 0;
    if (!places) {
        run.Writer = MakeWriter(options, streams);
        runs.AddPlace(std::make_shared<const TPlace>(*options.Place), 0, std::pair{0.0, 1.0});
    } else {
        TPlacesReader reader(*places, options.Zone);
        std::string unreadable;
        TPlaceRow row;
        int placeNumber = 0;
        std::unordered_map<std::string, int> calendarPlaces; // key to the line that gave it
        double readBefore = 0;
        while (ReadPlace(reader, row, unreadable)) {
            if (row.Place && options.Format == TOutputFormat::Ics) {
                const auto [seen, added] =
                    calendarPlaces.emplace(CalendarPlaceKey(*row.Place), row.Line);
                if (!added) {
                    row.Error = "the same name and coordinates as line " +
                                std::to_string(seen->second) +
                                ", whose events would share their UIDs in one calendar; expected "
                                "each place once";
                    row.Place.reset();
                }
            }
            if (!row.Place) {
                runs.AddError(Joined("daylit: ", source, ":", std::to_string(row.Line), ": ",
                                     row.Error, "\n"));
                continue;
            }
            if (!run.Writer) {
                run.Writer = MakeWriter(options, streams);
            }
            std::optional<std::pair<double, double>> jobPart;
            if (placesSize) {
                const double readAfter = std::min(double(reader.BytesRead()), *placesSize);
                jobPart =
                    std::pair{readBefore / *placesSize, (readAfter - readBefore) / *placesSize};
                readBefore = readAfter;
            }
            runs.AddPlace(std::make_shared<const TPlace>(std::move(*row.Place)), ++placeNumber,
                          jobPart);
        }
        // A list whose header is missing or wrong has written nothing at all.
        if (!run.Writer && reader.HeaderRead()) {
            run.Writer = MakeWriter(options, streams);
        }
        if (!unreadable.empty()) {
            runs.AddError(
                Joined("daylit: --places ", QuotedInput(*options.PlacesPath), ": cannot read ",
                       *options.PlacesPath == "-" ? "standard input" : "it", ": ", unreadable,
                       "; expected a CSV file of places, or - for standard input\n"));
            status = 2;
        }
    }
    if (runs.Finish() > 0) {
        status = std::max(status, 1);
    }
    progress.Clear();
    NoteEventsPastLastDate(streams, run.DroppedEvents);
    if (run.Writer && streams.Out) {
        run.Writer->Finish();
    }
    return FlushedStatus(streams, status);
}

} // namespace daylit
