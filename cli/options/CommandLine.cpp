/*
 * Turns the words of a command line into TCommandOptions, or throws a TUsageError that says what
 * was expected. ParseCommandLine takes off the action's word, lets CLI11 collect the option texts
 * into TGivenOptions, settles the zone and hands over to the function for the action. Phases,
 * eclipses, path, align and horizon refuse options that are not theirs by the option table; now,
 * wait and the sun times share a route that first works out which model their events need. The
 * order of the checks decides which message is shown. RunDates turns the parsed dates into those
 * of the run.
 */
#include "CommandLine.h"

#include "ActivityWindows.h"
#include "BodySights.h"
#include "DateText.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "HelpText.h"
#include "HorizonText.h"
#include "InputText.h"
#include "InstantText.h"
#include "Landmark.h"
#include "ManualPage.h"
#include "OptionTable.h"
#include "PlaceZone.h"
#include "RisingAltitude.h"
#include "SafeText.h"
#include "ShellCompletion.h"
#include "TextJoin.h"
#include "ZoneDatabase.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr std::string_view Synopsis = "daylit [now | wait EVENT | phases | path] --lat DEG --lon "
                                      "DEG [--date YYYY-MM-DD] [--zone +HH:MM | "
                                      "--tz NAME] [--format FORMAT]";
// The common shape of a refusal: the option, the quoted value, the form expected. Being noreturn,
// it lets callers use a parsed value right after the check, and lets a function that returns a
// value end with a call to it.
[[noreturn]] void Reject(std::string_view option, std::string_view given, std::string_view form) {
    throw TUsageError(std::string(option) + " " + QuotedInput(given) + ": expected " +
                      std::string(form));
}

// Rejects the value in the option's own words.
[[noreturn]] void Reject(std::string_view option, std::string_view given) {
    // The option must be in the option table, since its Form there is the expected text.
    Reject(option, given, OptionNamed(option).Form);
}

std::string_view FormOf(std::string_view name) {
    return OptionNamed(name).Form;
}

// Sets the values given from what CLI11 collected, each once.
void SetGivenValues(const std::vector<std::pair<const TOptionEntry*, CLI::Option*>>& options,
                    TGivenOptions& given) {
    // Works on texts alone: what a value means is checked later, by the function that needs it. An
    // option without Repeats that was mentioned twice is refused even if both values are equal;
    // one with Repeats keeps the whole list in the order given.
    for (const auto& [option, collected] : options) {
        const std::string name(option->Name);
        const auto& results = collected->results();
        if (option->Repeats != nullptr) {
            for (const std::string& result : results) {
                // More than two characters are asked for, so a bare -- does not count as the name
                // of another option. A value such as -30,0 starts with one dash and passes.
                if (result.rfind("--", 0) == 0 && result.size() > 2) {
                    throw TUsageError(name + " has no value: expected " +
                                      std::string(FormOf(name)));
                }
            }
            given.*(option->Repeats) = results;
        }
        if (results.size() > 1 && option->Repeats == nullptr) {
            throw TUsageError(name + " is given more than once: expected it once, as " +
                              std::string(FormOf(name)));
        }
        if (!results.empty()) {
            // CLI11 hands an option's name to the option before it when that one has no
            // value ("--lat --lon 5").
            if (results.front().rfind("--", 0) == 0 && results.front().size() > 2) {
                throw TUsageError(name + " has no value: expected " + std::string(FormOf(name)));
            }
            // For a repeatable option this sets the single field too, to the first value of the
            // list.
            given.*std::get<TGivenValue>(option->Sets) = results.front();
        }
    }
}

year_month_day DateOption(std::string_view name, const std::string& text) {
    const auto date = ParseDate(text);
    if (!date) {
        Reject(name, text);
    }
    return *date;
}

TOutputFormat FormatOption(const std::string& text, const TCommandDefaults& defaults) {
    // What this build can write: a picture format needs PNG support and a map format needs the
    // geodesics. The same test picks the names listed in the refusal below, so the list offers no
    // format that the build would refuse in turn.
    const auto built = [&defaults](const TFormatEntry& entry) {
        return (!entry.Picture || defaults.PngAvailable) &&
               (!entry.MapLines || defaults.GeodesicsAvailable);
    };
    for (const TFormatEntry& entry : Formats) {
        // A known name that the build lacks gets a message with the reason; a name that is not in
        // the table falls through to the plain refusal after the loop.
        if (text == entry.Name) {
            if (!built(entry)) {
                throw TUsageError("--format " + QuotedInput(text) + ": this build cannot write " +
                                  (entry.Picture ? std::string("PNG")
                                                 : "map overlays (it has no GeographicLib)") +
                                  "; expected one of " + FormatNames(built, ", ", ", "));
            }
            return entry.Format;
        }
    }
    Reject("--format", text);
}

std::vector<double> AltitudesOption(const std::string& text) {
    std::vector<double> altitudes;
    std::size_t start = 0;
    for (;;) {
        // For -4,10 the first comma is at 2 and gives -4; the search from 3 finds none, and substr
        // clamps the huge length to the rest of the text, 10. The list is returned only after that
        // last item has been checked.
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma - start);
        const auto degrees = ParseDecimal(item);
        if (!degrees || *degrees < -90.0 || *degrees > 90.0) {
            throw TUsageError("--altitude " + QuotedInput(text) + ": " + QuotedInput(item) +
                              " is not an altitude; expected " + std::string(FormOf("--altitude")));
        }
        for (const double known : altitudes) {
            // Two values that come out under the same AltitudeName count as the same altitude,
            // even where they are written differently, such as 10 and 10.0.
            if (AltitudeName(known) == AltitudeName(*degrees)) {
                throw TUsageError("--altitude " + QuotedInput(text) + ": " + QuotedInput(item) +
                                  " is given twice; expected each altitude once");
            }
        }
        altitudes.push_back(*degrees);
        if (comma == std::string::npos) {
            return altitudes;
        }
        start = comma + 1;
    }
}

// Whether the comma-separated names hold one of the Moon's principal phases.
// Whether the comma-separated names name an event of the columns.
bool NamesAnEventOf(std::string_view names, const std::vector<TValueColumn>& columns) {
    for (const TValueColumn& column : columns) {
        // The min turns npos into the length, so the last name ends with the text and start then
        // passes the length, which ends the loop. For a,b of length 3 the names are taken at 0 and
        // at 2, and start becomes 4.
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t comma = std::min(names.find(',', start), names.size());
            if (names.substr(start, comma - start) == column.Name) {
                return true;
            }
            start = comma + 1;
        }
    }
    return false;
}

// The two offsets of --shooting-offsets, "-30,0".
std::pair<int, int> ShootingOffsetsOption(const std::string& text) {
    const std::size_t comma = text.find(',');
    // Reads one side of the comma. The sign is taken off before ParseCount and a minus is put back
    // at the end, so the limit holds for both directions: -30,0 gives -30 and 0. A refusal quotes
    // the whole text and not the side alone.
    const auto minutes = [&](std::string_view item) {
        const bool negative = item.starts_with('-');
        const auto count = ParseCount(item.substr(negative || item.starts_with('+') ? 1 : 0));
        if (!count || *count > MostWindowMinutes) {
            Reject("--shooting-offsets", text);
        }
        return negative ? -*count : *count;
    };
    if (comma == std::string::npos) {
        Reject("--shooting-offsets", text);
    }
    return {minutes(std::string_view(text).substr(0, comma)),
            minutes(std::string_view(text).substr(comma + 1))};
}

// The items of a comma-separated list, empty ones included.
std::vector<std::string> CommaItems(const std::string& list) {
    std::vector<std::string> items;
    // start may equal the length, so an empty list gives one empty item and a trailing comma gives
    // an empty item at the end: a, becomes a and an empty text. DemOption and ListedWindows count
    // on this to notice a gap in a list.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

bool HasWindow(const std::vector<TWindowDefinition>& windows, std::string_view name) {
    return std::any_of(windows.begin(), windows.end(),
                       [&](const TWindowDefinition& window) { return window.Name == name; });
}

// Points into the vector given, so the result is good as long as that vector is neither changed
// nor destroyed; null when no window has the name.
const TWindowDefinition* WindowNamed(const std::vector<TWindowDefinition>& windows,
                                     std::string_view name) {
    const auto found =
        std::find_if(windows.begin(), windows.end(),
                     [&](const TWindowDefinition& window) { return window.Name == name; });
    return found == windows.end() ? nullptr : &*found;
}

// The built-in windows of --windows, in its order.
std::vector<TWindowDefinition> ListedWindows(const std::string& names,
                                             const std::vector<TWindowDefinition>& builtIn) {
    std::vector<TWindowDefinition> windows;
    for (const std::string& name : CommaItems(names)) {
        const TWindowDefinition* window = WindowNamed(builtIn, name);
        if (window == nullptr) {
            throw TUsageError("--windows " + QuotedInput(names) + ": " + QuotedInput(name) +
                              " is not a window; expected " + std::string(FormOf("--windows")));
        }
        if (HasWindow(windows, name)) {
            throw TUsageError("--windows " + QuotedInput(names) + ": " + QuotedInput(name) +
                              " is given twice; expected each window once");
        }
        // Copied, as window points into builtIn, which belongs to the caller.
        windows.push_back(*window);
    }
    return windows;
}

// A window of --window, with a name of its own among the windows before it and the events.
TWindowDefinition UserWindow(const std::string& text,
                             const std::vector<TWindowDefinition>& before) {
    TWindowDefinition window;
    // A malformed definition arrives as invalid_argument and leaves as a usage error with the
    // option and its text in front, so that it ends the program like other mistakes on the command
    // line.
    try {
        window = ParsedWindow(text);
    } catch (const std::invalid_argument& error) {
        throw TUsageError("--window " + QuotedInput(text) + ": " + SafeText(error.what()));
    }
    if (EventKindNamed(window.Name, MoonValueColumns()) ||
        EventKindNamed(window.Name, PhaseValueColumns())) {
        throw TUsageError("--window " + QuotedInput(text) + ": " + QuotedInput(window.Name) +
                          " is the name of an event; expected a name of its own");
    }
    // before holds the windows of --windows and the earlier --window definitions, so a repeat of
    // either is refused.
    if (HasWindow(before, window.Name)) {
        throw TUsageError("--window " + QuotedInput(text) + ": " + QuotedInput(window.Name) +
                          " is given twice; expected each window once");
    }
    return window;
}

// The names of windows that wait (its start or its end), now --is or --events may give.
std::vector<std::string> NamedWindows(const TGivenOptions& given, TCommandAction action,
                                      const std::vector<std::string>& extras) {
    if (action == TCommandAction::Wait && !extras.empty()) {
        const std::string& name = extras.front();
        // To wait for NAME_end is to wait for the end of the window NAME, so the name without its
        // last four characters is offered as well. Both are returned, because what is a window is
        // not known here; WindowsOption passes over a name that no built-in window has.
        return {name, name.ends_with("_end") ? name.substr(0, name.size() - 4) : name};
    }
    if (action == TCommandAction::Now && given.Is) {
        return {*given.Is};
    }
    // The items may be events as well as windows, misspelt names included. WindowsOption passes
    // over what is not a window, and EventsOption later refuses what is neither.
    if (action == TCommandAction::Times && given.Events) {
        return CommaItems(*given.Events);
    }
    return {};
}

// The windows the days carry: those of --windows in its order, then the user's own of --window,
// then the built-in ones that wait, now --is or --events name without --windows.
std::vector<TWindowDefinition> WindowsOption(const TGivenOptions& given, TCommandAction action,
                                             const std::vector<std::string>& extras) {
    // The offsets go into the built-in definitions before a window is looked up, so
    // --shooting-offsets takes effect whether a window comes from --windows or is named by wait,
    // --is or --events.
    auto [before, after] = std::pair{DefaultShootingBeforeMinutes, DefaultShootingAfterMinutes};
    if (const auto& offsets = given.ShootingOffsets) {
        std::tie(before, after) = ShootingOffsetsOption(*offsets);
    }
    const std::vector<TWindowDefinition> builtIn = BuiltInWindows(before, after);
    std::vector<TWindowDefinition> windows =
        given.Windows ? ListedWindows(*given.Windows, builtIn) : std::vector<TWindowDefinition>{};
    // The list is passed in as it grows, so that a definition is checked against those before it.
    for (const std::string& text : given.WindowDefinitions) {
        windows.push_back(UserWindow(text, windows));
    }
    for (const std::string& name : NamedWindows(given, action, extras)) {
        // A window already in the list stays as it is: a --window definition under a built-in name
        // is not joined by the built-in one, and a window named by both --windows and --events
        // appears once.
        if (const TWindowDefinition* window = WindowNamed(builtIn, name);
            window && !HasWindow(windows, name)) {
            windows.push_back(*window);
        }
    }
    return windows;
}

// The ground's height above sea level that --elevation gives align and horizon, in metres.
double GroundOption(const std::string& text, std::string_view command) {
    // Another quantity than the one ElevationOption reads, though the option is the same: the
    // ground above sea level and not the observer's height for the horizon dip. It therefore has
    // limits and an expected text of its own, with the command's name in it.
    const auto metres = ParseDecimal(text);
    if (!metres || !(*metres >= LowestGroundMetres && *metres <= HighestGroundMetres)) {
        Reject("--elevation", text,
               "the ground's height above sea level at the place for daylit " +
                   std::string(command) + ", from " + std::to_string(LowestGroundMetres) + " to " +
                   std::to_string(HighestGroundMetres) + " metres, such as 1200");
    }
    return *metres;
}

// The observer's height of --elevation, in metres.
double ElevationOption(const std::string& text) {
    const auto metres = ParseDecimal(text);
    // Beyond 100 km the horizon dip formula no longer describes a terrain-bound observer.
    if (!metres || !(*metres >= 0.0 && *metres <= MostElevationMetres)) {
        Reject("--elevation", text);
    }
    return *metres;
}

// The skyline of --horizon: AZ:ALT pairs when the value starts as a number does and holds a
// colon, else the name of a CSV file of them.
std::shared_ptr<const terrain::THorizonProfile> HorizonOption(const std::string& text) {
    const std::string prefix = "--horizon " + QuotedInput(text) + ": ";
    const bool list = text.find(':') != std::string::npos && !text.empty() &&
                      std::string_view("0123456789+-.").find(text.front()) != std::string::npos;
    try {
        if (list) {
            return std::make_shared<const terrain::THorizonProfile>(terrain::HorizonOfList(text));
        }
        // Opened in binary mode, so the bytes reach HorizonOfCsv as they are in the file, line
        // ends included.
        std::ifstream file(text, std::ios::binary);
        if (!file) {
            throw TUsageError(prefix + "cannot open the file; expected " +
                              std::string(FormOf("--horizon")));
        }
        std::ostringstream content;
        content << file.rdbuf();
        return std::make_shared<const terrain::THorizonProfile>(
            terrain::HorizonOfCsv(content.str()));
    } catch (const std::invalid_argument& error) {
        throw TUsageError(prefix + SafeText(error.what(), '?', 200));
    }
}

// The model of --model, --elevation and --altitude; with the Moon's values for the Moon's
// events, with its principal phases or the seasons as events when one of them is waited for or
// written, with the windows' periods after them, and with the skyline's values when there is one.
std::shared_ptr<const TDayModel>
ModelOption(const TGivenOptions& given, bool moon, std::string_view phaseUser,
            std::string_view seasonUser = "", std::vector<TWindowDefinition> windows = {},
            std::shared_ptr<const terrain::THorizonProfile> horizon = nullptr) {
    // Once set, this turns the rest of the function into a row of refusals: what the window model
    // cannot give is named together with the option that asked for it, and WindowModel is returned
    // if nothing was asked in vain. A new feature of the almanac model needs its refusal here too,
    // or it would be dropped without a word.
    bool window = false;
    if (const auto& kind = given.Model) {
        if (*kind == WindowModelName) {
            window = true;
        } else if (*kind != AlmanacModelName) {
            Reject("--model", *kind);
        }
    }
    double elevationMetres = 0.0;
    if (const auto& elevation = given.Elevation) {
        const double metres = ElevationOption(*elevation);
        // An elevation of 0 passes with the window model, since it asks for nothing that the model
        // lacks.
        if (window && metres != 0.0) {
            throw TUsageError("--elevation " + QuotedInput(*elevation) +
                              ": the window model has no observer height; expected it with "
                              "--model almanac");
        }
        elevationMetres = metres;
    }
    std::vector<double> altitudes;
    if (const auto& altitudeText = given.Altitude) {
        // Read before the window model is considered, so that a malformed altitude is reported as
        // such and not as a clash of options.
        altitudes = AltitudesOption(*altitudeText);
        if (window) {
            throw TUsageError("--altitude " + QuotedInput(*altitudeText) +
                              ": the window model has its nine events only; expected it with "
                              "--model almanac");
        }
    }
    if (window && horizon) {
        throw TUsageError("--horizon: the window model has no skyline; expected it with --model "
                          "almanac");
    }
    if (window && moon) {
        throw TUsageError("--moon: the window model has no Moon; expected it with --model almanac");
    }
    // phaseUser is a flag and a text in one: empty means that no phases are needed, otherwise it
    // holds the words that asked for them and opens the message. seasonUser works the same way.
    if (window && !phaseUser.empty()) {
        throw TUsageError(std::string(phaseUser) +
                          ": the window model has no Moon; expected it with --model almanac");
    }
    if (window && !seasonUser.empty()) {
        throw TUsageError(std::string(seasonUser) +
                          ": the window model has no seasons; expected it with --model almanac");
    }
    if (window && !windows.empty()) {
        throw TUsageError("--model window: the windows come from the almanac model; expected "
                          "them without --model window");
    }
    if (window) {
        return WindowModel();
    }
    // The model so far is handed on from step to step by the moves: the Moon, the phases, the
    // seasons, the windows and last the skyline, which is also told whether the Moon is there.
    // Steps that nobody asked for are left out, and their values are then missing from the model's
    // columns, where later functions look names up.
    std::shared_ptr<const TDayModel> model = AlmanacModel(elevationMetres, std::move(altitudes));
    if (moon) {
        model = WithMoon(std::move(model), elevationMetres);
    }
    if (!phaseUser.empty()) {
        model = WithPhases(std::move(model));
    }
    if (!seasonUser.empty()) {
        model = WithSeasons(std::move(model));
    }
    if (!windows.empty()) {
        model = WithWindows(std::move(model), std::move(windows));
    }
    return horizon ? WithSkyline(std::move(model), std::move(horizon), moon, elevationMetres)
                   : model;
}

// The test of now --is NAME.
const TIsTest& IsTestNamed(const std::string& name) {
    for (const TIsTest& test : IsTests()) {
        if (test.Name == name) {
            return test;
        }
    }
    Reject("--is", name);
}

// Tells whether --is needs the Moon's values, before there is a model to ask. A name that is no
// test gives false here and is refused later, by IsTestNamed.
bool IsMoonTest(const std::string& name) {
    const auto& tests = IsTests();
    return std::any_of(tests.begin(), tests.end(), [&](const TIsTest& test) {
        return test.MoonUp.has_value() && test.Name == name;
    });
}

// Refuses a format the action has no writer for.
void CheckFormatWritten(TOutputFormat format, std::string_view given, TCommandAction action) {
    // FormatOption settles whether the build can write a format; this settles whether the action
    // can, and lists the action's own formats when it cannot.
    if (!FormatEntry(format).WrittenBy(action)) {
        Reject("--format", given,
               FormatNamesOf(action, ", ", " or ") + " for daylit " +
                   std::string(ActionWord(action)));
    }
}

constexpr std::string_view PeriodsModelNote =
    "golden and blue hour come from the almanac model; expected them without --model window";

// The event number of each name of the list, in the order of the numbers.
std::vector<std::size_t> EventsOption(const std::string& text,
                                      const std::vector<TValueColumn>& values) {
    const std::string accepted = EventNamesList(values, TSeasonNames::Listed);
    // One flag for each event number instead of a list: an event named twice sets the same flag,
    // and reading the flags from the front gives ascending numbers. So sunset,sunrise,sunset gives
    // two numbers, in the catalogue's order.
    std::vector<bool> chosen(EventNumberCount(values), false);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma - start);
        const auto index = EventKindNamed(name, values);
        // The model's columns did not have the name. The wider sets of columns are tried to tell a
        // known event that needs another option from a word that is no event, so that the message
        // can name the option. The order matters where a name stands in both sets: the skyline's
        // hint wins.
        if (!index && EventKindNamed(name, SkylineValueColumns(true))) {
            throw TUsageError("--events " + QuotedInput(text) + ": " + QuotedInput(name) +
                              " needs the skyline (with --moon for the Moon's); expected it with "
                              "--horizon");
        }
        if (!index && EventKindNamed(name, MoonValueColumns())) {
            throw TUsageError("--events " + QuotedInput(text) + ": " + QuotedInput(name) +
                              " is the Moon's and needs --moon; expected it with --moon");
        }
        if (!index) {
            throw TUsageError("--events " + QuotedInput(text) + ": " + QuotedInput(name) +
                              " is not an event; expected a comma-separated list of " + accepted +
                              ", without blanks");
        }
        chosen[*index] = true;
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    std::vector<std::size_t> events;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i]) {
            events.push_back(i);
        }
    }
    return events;
}

// A map overlay draws a line toward each chosen event's azimuth: noon, the periods and the
// phases carry none.
void CheckEventsHaveAzimuths(const std::string& text, const TDayModel& model,
                             const std::vector<std::size_t>& events) {
    for (const std::size_t kind : events) {
        // Judges by the angle an event carries and not by its name, so the value columns of the
        // model are covered too. The model must be the one whose columns numbered the events in
        // EventsOption, or the numbers would mean other events.
        if (EventAngleOf(kind, model.ValueColumns()) != TEventAngle::Azimuth) {
            throw TUsageError("--events " + QuotedInput(text) + ": " +
                              QuotedInput(EventName(model, kind)) +
                              " has no azimuth to draw; expected events where the Sun or the "
                              "Moon rises or sets, such as sunrise,civil_dusk,moonrise");
        }
    }
}

void CheckExtras(const std::vector<std::string>& extras) {
    if (extras.empty()) {
        return;
    }
    const std::string& first = extras.front();
    // A lone dash and a negative number are not option names: -5 is reported as an unexpected
    // argument, -x as an unknown option.
    const bool looksLikeOption = first.size() > 1 && first[0] == '-' && !ParseDecimal(first);
    throw TUsageError(std::string(looksLikeOption ? "unknown option " : "unexpected argument ") +
                      QuotedInput(first) + ": expected " + std::string(Synopsis) + " (see --help)");
}

// Accepted are no date option at all, --date, --days alone or with --date, and --from with --to or
// --days. Clashes are refused before a date is read, so they are reported even when one of the
// dates is malformed. First, Last, FromToday and IsRange are set together here, and SpanLunation
// and ChooseAlign build on them.
void ChooseDates(const TGivenOptions& given, const TCommandDefaults& defaults,
                 TCommandOptions& options) {
    const auto& from = given.From;
    const auto& to = given.To;
    const auto& date = given.Date;
    const auto& daysText = given.Days;
    if (from && date) {
        throw TUsageError("--from and --date both give the first date: expected one of them");
    }
    if (to && !from) {
        throw TUsageError("--to needs --from: expected --from YYYY-MM-DD --to YYYY-MM-DD");
    }
    if (to && daysText) {
        throw TUsageError("--to and --days both give the end of the range: expected one of them");
    }
    if (from && !to && !daysText) {
        throw TUsageError("--from needs --to or --days: expected --from YYYY-MM-DD --to "
                          "YYYY-MM-DD or --days N");
    }
    options.First = from   ? DateOption("--from", *from)
                    : date ? DateOption("--date", *date)
                           : defaults.Today;
    // Tells RunDates that the first date was assumed and not given, so that it may be moved to
    // today at the place. With --days alone this is true as well.
    options.FromToday = !from && !date;
    options.Last = options.First;
    if (to) {
        options.Last = DateOption("--to", *to);
        // Equal dates pass, as a range may hold a single date.
        if (sys_days{options.Last} < sys_days{options.First}) {
            throw TUsageError("--to " + QuotedInput(*to) + ": expected a date on or after --from " +
                              QuotedInput(*from));
        }
    }
    if (daysText) {
        const auto count = ParseCount(*daysText);
        // A run of digits that ParseCount refuses is taken for a number too large for it and not
        // for a malformed one, so it gets the message about the end of the calendar. count is
        // empty then, which is why tooMany is tested before count is used below.
        const bool tooMany = !count && !daysText->empty() &&
                             daysText->find_first_not_of("0123456789") == std::string::npos;
        if (!tooMany && (!count || *count < 1)) {
            Reject("--days", *daysText);
        }
        const sys_days lastDay = sys_days{LastCalendarYear / December / 31};
        if (tooMany || sys_days{options.First} + days{*count - 1} > lastDay) {
            throw TUsageError("--days " + QuotedInput(*daysText) +
                              ": the range would end after 9999-12-31; expected a number of days "
                              "that ends it by then");
        }
        // The first date counts: 10 days from 2024-06-01 end on 2024-06-10.
        options.Last = year_month_day{sys_days{options.First} + days{*count - 1}};
    }
    // Follows the options given and not the length, so --days 1 is a range of one date.
    options.IsRange = from.has_value() || daysText.has_value();
}

// "--" ends the options; daylit takes no other arguments, so nothing may follow it.
int ArgumentsBeforeEnd(int argc, const char* const* argv) {
    // Starts after the program's name. The result is the number of arguments that CLI11 gets to
    // see: for daylit --moon -- it is 2, which leaves the closing dashes out.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            if (i + 1 < argc) {
                throw TUsageError("unexpected argument " + QuotedInput(argv[i + 1]) +
                                  " after --: expected only options, as " + std::string(Synopsis) +
                                  " (see --help)");
            }
            return i;
        }
    }
    return argc;
}

// --zone, --tz or the default, for every place.
TZoneChoice ZoneOption(const TGivenOptions& given, const TCommandDefaults& defaults) {
    const auto& zone = given.Zone;
    const auto& tz = given.Tz;
    if (zone && tz) {
        throw TUsageError("--zone and --tz both give the zone: expected one of them");
    }
    if (zone) {
        const auto parsed = ParseZone(*zone);
        if (!parsed) {
            Reject("--zone", *zone);
        }
        return *parsed;
    }
    if (!tz) {
        return defaults.Zone;
    }
    // Takes the reason from the lookup that failed, for the one refusal at the end. The word local
    // has a lookup of its own and does not reach ParseZoneChoice.
    std::string error;
    if (*tz == "local") {
        if (const auto local = MachineLocalZone(&error)) {
            return TZoneChoice(*local);
        }
    } else if (const auto choice = ParseZoneChoice(*tz, &error)) {
        return *choice;
    }
    throw TUsageError("--tz " + QuotedInput(*tz) + ": " + error);
}

// Options that belong to some actions only. Options that set the same thing are checked
// together.
void CheckActionOptions(const TGivenOptions& given, TCommandAction action) {
    std::vector<TOptionEntry> table;
    // Flags are left out; ParseCommandLine checks --seasons, --azimuths, --dry-run, --lunar and
    // --solar one by one.
    std::copy_if(OptionTable().begin(), OptionTable().end(), std::back_inserter(table),
                 [](const TOptionEntry& option) { return !option.IsFlag(); });
    for (std::size_t first = 0; first < table.size(); ++first) {
        const auto earlier = table.begin() + static_cast<std::ptrdiff_t>(first);
        // A group begins at the first entry with its Use; a later entry of the group is passed
        // over, since the inner loop has been through it. What is refused first therefore follows
        // the table and not the order on the command line.
        if (std::any_of(table.begin(), earlier,
                        [&](const TOptionEntry& other) { return other.Use == earlier->Use; })) {
            continue;
        }
        for (auto option = earlier; option != table.end(); ++option) {
            if (option->Use != earlier->Use || option->Actions.Has(action) ||
                !option->IsGiven(given)) {
                continue;
            }
            const TActionSet& actions = option->Actions;
            // The first match wins, so the wider descriptions have to stand before the narrower:
            // an option that both now and wait take must be met before the test for now alone. An
            // option that none of the tests match is described as one of wait.
            const std::string_view where =
                actions.Has(TCommandAction::Times) ? "daylit without now or wait"
                : actions.Has(TCommandAction::Now) && actions.Has(TCommandAction::Wait)
                    ? "daylit now or daylit wait"
                : actions.Has(TCommandAction::Now)     ? "daylit now"
                : actions.Has(TCommandAction::Path)    ? "daylit path"
                : actions.Has(TCommandAction::Align)   ? "daylit align"
                : actions.Has(TCommandAction::Horizon) ? "daylit horizon"
                                                       : "daylit wait EVENT";
            throw TUsageError(std::string(option->Name) + " sets " + std::string(option->Use) +
                              ": expected it with " + std::string(where));
        }
    }
}

// "07:30" as the minute of the day.
std::optional<int> ClockMinute(std::string_view text) {
    // The fixed length and the colon's place ask for two characters on either side: 7:30 is
    // refused, 07:30 gives 7 * 60 + 30 = 450, and 24:00 fails the limit of the hour.
    if (text.size() != 5 || text[2] != ':') {
        return std::nullopt;
    }
    const auto hour = ParseCount(text.substr(0, 2));
    const auto minute = ParseCount(text.substr(3, 2));
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    return *hour * 60 + *minute;
}

// The local times wait may end within, and how late it may wake.
void ChooseWaitBounds(const TGivenOptions& given, TCommandOptions& options) {
    if (const auto& text = given.NotBefore) {
        // An empty minute after this means a bad text, and Reject throws, so past this block an
        // empty NotBeforeMinute means that the option was not given.
        options.NotBeforeMinute = ClockMinute(*text);
        if (!options.NotBeforeMinute) {
            Reject("--not-before", *text);
        }
    }
    if (const auto& text = given.NotAfter) {
        options.NotAfterMinute = ClockMinute(*text);
        if (!options.NotAfterMinute) {
            Reject("--not-after", *text);
        }
    }
    // Equal minutes pass. Both are minutes of one day, so a span over midnight is refused: 23:00
    // to 01:00 compares 1380 with 60.
    if (options.NotBeforeMinute && options.NotAfterMinute &&
        *options.NotBeforeMinute > *options.NotAfterMinute) {
        throw TUsageError("--not-before " + QuotedInput(*given.NotBefore) +
                          " is after --not-after " + QuotedInput(*given.NotAfter) +
                          ": expected the earliest end of the wait no later than the latest");
    }
    if (const auto& text = given.LateLimit) {
        const auto count = ParseCount(*text);
        if (!count || *count > MostLateLimitSeconds) {
            Reject("--late-limit", *text);
        }
        options.LateLimitSeconds = *count;
    }
}

// extras is taken by value because the event waited for is removed from it; what remains must be
// empty at the end. The model and the skyline in options must be set before the call, as names are
// looked up in the model's columns.
void ChooseMoment(const TGivenOptions& given, std::vector<std::string> extras,
                  TCommandOptions& options) {
    if (const auto& at = given.At) {
        options.At = ParseInstant(*at);
        if (!options.At) {
            Reject("--at", *at);
        }
    }
    // The two tests against the skyline need --horizon and are settled first. Another name is
    // tried below as a window and then as one of the plain tests, which refuses it if it is
    // neither.
    if (const auto& is = given.Is; is && (*is == SunlitTest || *is == ShadedTest)) {
        if (!options.Horizon) {
            throw TUsageError("--is " + *is +
                              " tests the Sun against the skyline; expected it "
                              "with --horizon");
        }
        options.IsSunlit = *is == SunlitTest;
    } else if (is) {
        // WindowsOption has put a built-in window named by --is into the model, so it is found
        // among the value columns. The kind is checked too, because other values have names there
        // as well. IsWindow keeps the index of the column, which is good for this model alone.
        const auto window = EventKindNamed(*is, options.Model->ValueColumns());
        const bool isWindow =
            window && EventPlaceOf(*window).Source == TEventSource::Value &&
            options.Model->ValueColumns()[EventPlaceOf(*window).Index].Kind == TValueKind::Period;
        if (isWindow) {
            options.IsWindow = EventPlaceOf(*window).Index;
        } else {
            const TIsTest& test = IsTestNamed(*is);
            options.Is = test.Light;
            options.IsMoonUp = test.MoonUp;
        }
    }
    if (const auto& offset = given.Offset) {
        // Takes off one leading sign for ParseCount; a minus is put back below. So -15 gives -15,
        // +15 and 15 both give 15, and the limit holds in both directions.
        const std::string_view digits = std::string_view(*offset).substr(
            !offset->empty() && (offset->front() == '-' || offset->front() == '+') ? 1 : 0);
        const auto count = ParseCount(digits);
        if (!count || *count > MostOffsetMinutes) {
            Reject("--offset", *offset);
        }
        options.OffsetMinutes = offset->front() == '-' ? -*count : *count;
    }
    if (options.Action == TCommandAction::Now) {
        CheckFormatWritten(options.Format, *given.Format, options.Action);
    }
    if (options.Action == TCommandAction::Wait) {
        // Options that CLI11 did not know stay in extras, so one of them may stand first; a word
        // with a leading dash is not taken for an event.
        if (extras.empty() || extras.front().rfind('-', 0) == 0) {
            throw TUsageError("wait needs the event to wait for: expected daylit wait EVENT, an "
                              "event one of " +
                              EventNamesList(MoonValueColumns(), TSeasonNames::Listed));
        }
        // The word is tried as an event or a period by its own name first, then as the end of a
        // period. Both lookups give an event number, so the rest of the function need not tell
        // them apart.
        auto index = EventKindNamed(extras[0], options.Model->ValueColumns());
        if (!index) {
            index = PeriodEndKindNamed(extras[0], options.Model->ValueColumns());
        }
        // Reached by names that the model's columns lack. A known event of the skyline gets the
        // hint about --horizon instead of the general refusal that follows.
        if (!index && !options.Horizon && EventKindNamed(extras[0], SkylineValueColumns(true))) {
            throw TUsageError("wait " + QuotedInput(extras[0]) +
                              ": the event is seen against the skyline; expected it with "
                              "--horizon (and --moon for the Moon's)");
        }
        if (!index) {
            throw TUsageError("wait " + QuotedInput(extras[0]) + ": expected an event, one of " +
                              EventNamesList(MoonValueColumns(), TSeasonNames::Listed));
        }
        // SearchesWholeDate stands for the almanac model here. A period's name is known without
        // it, so the lookup above succeeds and the refusal has to be made separately.
        if (IsPeriodKind(*index) && !options.Model->Traits().SearchesWholeDate) {
            throw TUsageError("wait " + QuotedInput(extras[0]) + ": " +
                              std::string(PeriodsModelNote));
        }
        options.WaitEvent = *index;
        // Takes the event off, so that CheckExtras refuses just what follows it.
        extras.erase(extras.begin());
        ChooseWaitBounds(given, options);
    }
    CheckExtras(extras);
}

// The dates, the calendar's events, the place's name and the places file of the sun times.
void ChooseTimes(const TGivenOptions& given, const TCommandDefaults& defaults,
                 const std::vector<std::string>& extras, TCommandOptions& result) {
    const bool hasPlace = given.Lat || given.Lon;
    const bool mapLines = FormatEntry(result.Format).MapLines;
    if (mapLines && !result.Model->Traits().SearchesWholeDate) {
        throw TUsageError("--format " + std::string(FormatEntry(result.Format).Name) +
                          ": the window model's events carry no directions; expected it with "
                          "--model almanac");
    }
    ChooseDates(given, defaults, result);
    if (const auto& events = given.Events) {
        // Names are looked up in the model's columns, so one of the Moon, the phases, the seasons
        // or the windows is found if ParseCommandLine has built the model with it.
        result.CalendarEvents = EventsOption(*events, result.Model->ValueColumns());
        const bool periods =
            std::any_of(result.CalendarEvents.begin(), result.CalendarEvents.end(), IsPeriodKind);
        if (periods && !result.Model->Traits().SearchesWholeDate) {
            throw TUsageError("--events " + QuotedInput(*events) + ": " +
                              std::string(PeriodsModelNote));
        }
        if (result.Format != TOutputFormat::Ics && !mapLines) {
            throw TUsageError("--events " + QuotedInput(*events) +
                              ": chooses the events of --format ics, geojson, gpx or kml; "
                              "expected it with those formats only");
        }
        if (mapLines) {
            CheckEventsHaveAzimuths(*events, *result.Model, result.CalendarEvents);
        }
    } else if (mapLines && EventKindNamed("moonrise", result.Model->ValueColumns())) {
        // Without --events a map shows the Moon's rise and set as soon as the model has the Moon;
        // a calendar keeps to the Sun's two events.
        result.CalendarEvents =
            EventsOption("sunrise,sunset,moonrise,moonset", result.Model->ValueColumns());
    } else {
        // No value columns are needed, as these two names are the Sun's, and EventPlaceOf reads
        // where an event comes from out of the number alone.
        result.CalendarEvents = EventsOption("sunrise,sunset", {});
    }
    if (const auto& length = given.RayLength) {
        // Zero is refused and the upper limit itself accepted. The length is read before the
        // format is considered, so a malformed one is reported as such.
        const auto kilometres = ParseDecimal(*length);
        if (!kilometres || !(*kilometres > 0.0 && *kilometres <= MostRayKilometres)) {
            Reject("--ray-length", *length);
        }
        if (!mapLines) {
            throw TUsageError("--ray-length " + QuotedInput(*length) +
                              ": sets the lines of --format geojson, gpx or kml; expected it "
                              "with those formats only");
        }
        result.RayKilometres = *kilometres;
    }
    CheckExtras(extras);

    const auto& name = given.Name;
    // Refuses a name of which SafeText leaves nothing but blanks, or nothing at all: an empty name
    // means a place without one, and such a value would quietly count as not given.
    if (name && SafeText(*name).find_first_not_of(' ') == std::string::npos) {
        Reject("--name", *name);
    }
    // With a file, the place of the options stays unset and PlacesPath tells ParseCommandLine to
    // stop before it asks for --lat. A name, coordinates or a chart each belong to a single place
    // and are refused beside it.
    if (const auto& places = given.Places) {
        if (name) {
            throw TUsageError("--name " + QuotedInput(*name) +
                              ": the places file names its places; expected --name with --lat "
                              "and --lon only");
        }
        if (hasPlace) {
            throw TUsageError("--places " + QuotedInput(*places) +
                              ": the places come from the file; expected it without --lat and "
                              "--lon");
        }
        if (places->empty()) {
            Reject("--places", *places);
        }
        if (FormatEntry(result.Format).Chart) {
            throw TUsageError("--places " + QuotedInput(*places) +
                              ": a chart shows one place; expected --lat and --lon with --format " +
                              std::string(FormatEntry(result.Format).Name));
        }
        result.PlacesPath = *places;
    }
}

// The place of --lat and --lon, in the zone chosen for it. A missing --lat is refused with
// `otherwise`: what may stand in for it.
TPlace PlaceOption(const TGivenOptions& given, const TZoneChoice& zone,
                   std::string_view otherwise) {
    const auto& lat = given.Lat;
    const auto& lon = given.Lon;
    if (!lat) {
        throw TUsageError("--lat is missing: expected " + std::string(FormOf("--lat")) +
                          std::string(otherwise));
    }
    if (!lon) {
        throw TUsageError("--lon is missing: expected " + std::string(FormOf("--lon")));
    }
    TPlace place;
    const auto& name = given.Name;
    place.Name = name ? SafeText(*name) : "";
    place.LatitudeText = *lat;
    place.LongitudeText = *lon;
    // Dereferenced without a test, because ParseCommandLine has refused unreadable coordinates
    // before it calls the function of an action. A new caller has to keep to that order.
    place.Latitude = *ParseLatitude(*lat);
    place.Longitude = *ParseLongitude(*lon);
    try {
        // Comes after both coordinates, since the zone may have to be found from them.
        place.Zone = ZoneForPlace(zone, place.Latitude, place.Longitude);
    } catch (const TZoneUnavailable& error) {
        // As for --tz NAME: the command cannot run as given on this machine.
        throw TUsageError(error.what());
    }
    return place;
}

// A command of its own (phases, eclipses, path, align, horizon) takes only its options, as the
// option table lists them: the first other option given is named; then its format, if given,
// must be one it writes.
void ChooseOnlyOptionsOf(TCommandAction action, std::string_view command, const std::string& usage,
                         const TGivenOptions& given, const TCommandDefaults& defaults,
                         TCommandOptions& result) {
    // Options with a value are named before flags.
    for (const bool flags : {false, true}) {
        for (const TOptionEntry& option : OptionTable()) {
            if (option.IsFlag() == flags && !option.Actions.Has(action) && option.IsGiven(given)) {
                throw TUsageError(std::string(option.Name) + ": daylit " + std::string(command) +
                                  " does not take it; expected " + usage);
            }
        }
    }
    // Without --format the value that result came with stays. With it, the build is asked first
    // and the action second.
    if (const auto& format = given.Format) {
        result.Format = FormatOption(*format, defaults);
        CheckFormatWritten(result.Format, *format, action);
    }
}

// A single date stands for the lunation from it: each phase at least once.
void SpanLunation(TCommandOptions& result) {
    constexpr days DefaultSpan{30};
    const sys_days lastDay = sys_days{LastCalendarYear / December / 31};
    if (!result.IsRange) {
        // Thirty days after the first date, with both ends counted, make 31 dates, and a lunation
        // is shorter than 30 days: from 2024-06-01 the span ends on 2024-07-01. The min stops it
        // at the end of the calendar, where it may be shorter.
        result.Last = year_month_day{std::min(sys_days{result.First} + DefaultSpan, lastDay)};
        // From here on the span counts like one that was asked for. ChooseDates must have run
        // before, as it sets both First and IsRange.
        result.IsRange = true;
    }
}

// The Moon's principal phases over dates, on the clocks of a zone: of --zone or --tz, or else
// of the place of --lat and --lon.
void ChoosePhases(const TGivenOptions& given, const TCommandDefaults& defaults,
                  const std::vector<std::string>& extras, TCommandOptions& result) {
    ChooseOnlyOptionsOf(TCommandAction::Phases, "phases", PhasesUsage(), given, defaults, result);
    CheckExtras(extras);
    ChooseDates(given, defaults, result);
    SpanLunation(result);
    // An automatic zone has to be found from a place, so --lat and --lon are required then, and
    // PlaceOption's message offers a fixed zone instead. With a fixed zone the place stays blank
    // and serves to carry the zone.
    if (given.Lat || given.Lon || result.Zone.Auto) {
        result.Place = PlaceOption(given, result.Zone,
                                   " (or --tz NAME or --zone +HH:MM, the zone of the phases)");
    } else {
        result.Place = TPlace{};
        result.Place->Zone = result.Zone.Zone;
    }
    result.Seasons = given.Seasons;
    result.Model = given.Seasons ? WithSeasons(PhasesOnly()) : PhasesOnly();
}

// The eclipses over dates: seen from the place of --lat and --lon, on its clocks; or without a
// place the list on the clocks of --zone or --tz, UTC without either. The dates default as
// daylit phases's do.
void ChooseEclipses(const TGivenOptions& given, const TCommandDefaults& defaults,
                    const std::vector<std::string>& extras, TCommandOptions& result) {
    ChooseOnlyOptionsOf(TCommandAction::Eclipses, "eclipses", EclipsesUsage(), given, defaults,
                        result);
    CheckExtras(extras);
    if (given.Lunar && given.Solar) {
        throw TUsageError("--lunar and --solar each list one kind of eclipse, both are listed "
                          "without either: expected one of them at most");
    }
    // Crossed over: a kind is listed unless the other alone was asked for, so without either flag
    // both are true.
    result.LunarEclipses = !given.Solar;
    result.SolarEclipses = !given.Lunar;
    ChooseDates(given, defaults, result);
    SpanLunation(result);
    // The search's own limit, and some 2,300 lunar eclipses.
    constexpr days LongestSpan{365'242};
    // Both ends are searched, so the largest difference that passes, 365241 days, covers 365242
    // dates, about 1000 years. It is tested after SpanLunation, when Last is final.
    if (sys_days{result.Last} - sys_days{result.First} >= LongestSpan) {
        throw TUsageError("daylit eclipses searches up to 1000 years at once: expected a shorter "
                          "range of dates");
    }
    // One coordinate is enough to come here, so that PlaceOption refuses the missing other one
    // instead of the list silently leaving the place out.
    if (given.Lat || given.Lon) {
        result.Place = PlaceOption(given, result.Zone, "");
        if (const auto& elevation = given.Elevation) {
            result.ElevationMetres = ElevationOption(*elevation);
        }
        result.EclipsesSeen = true;
        return;
    }
    if (given.Elevation) {
        throw TUsageError("--elevation sets the observer's height: expected it with --lat and "
                          "--lon");
    }
    // The automatic choice is also what no zone option at all may give, and that is allowed; an
    // automatic zone asked for by --tz is refused, since there is no place to find it from.
    if (given.Tz && result.Zone.Auto) {
        throw TUsageError("--tz auto is the zone of the place: expected it with --lat and --lon, "
                          "or --tz NAME or --zone +HH:MM");
    }
    result.Place = TPlace{};
    if (!result.Zone.Auto) {
        result.Place->Zone = result.Zone.Zone;
    }
}

// Minutes between the rows of daylit path.
int StepOption(const std::string& text) {
    const auto count = ParseCount(text);
    if (!count || *count < FewestStepMinutes || *count > MostStepMinutes) {
        Reject("--step", text);
    }
    return *count;
}

// The Sun's (and with --moon the Moon's) path through one date at the place of --lat and --lon.
// The window model is refused: its Sun is sampled for its own events, and it has no Moon.
void ChoosePath(const TGivenOptions& given, const TCommandDefaults& defaults,
                const std::vector<std::string>& extras, TCommandOptions& result) {
    ChooseOnlyOptionsOf(TCommandAction::Path, "path", PathUsage(), given, defaults, result);
    if (const auto& step = given.Step) {
        result.StepMinutes = StepOption(*step);
    }
    CheckExtras(extras);
    ChooseDates(given, defaults, result);
    // Asked before ModelOption, which accepts the window model as long as nothing else is wanted
    // of it.
    if (given.Model && *given.Model == WindowModelName) {
        throw TUsageError("--model window: daylit path follows the almanac model's Sun only; "
                          "expected it with --model almanac");
    }
    result.Model = ModelOption(given, given.Moon, "");
    result.Place = PlaceOption(given, result.Zone, "");
}

// The elevation files of --dem, in the order given.
std::vector<std::string> DemOption(const std::string& text) {
    std::vector<std::string> files = CommaItems(text);
    // An empty item comes from an empty value or from a doubled or trailing comma, and would stand
    // for a file without a name.
    if (std::find(files.begin(), files.end(), std::string()) != files.end()) {
        Reject("--dem", text);
    }
    return files;
}

// A decimal within [lowest, highest], or (with lowestExcluded) above lowest, or the option
// refused in its own words.
double DecimalOption(std::string_view option, const std::string& text, double lowest,
                     double highest, bool lowestExcluded = false) {
    const auto value = ParseDecimal(text);
    // Written as negations so that a NaN, which fails the comparisons inside, is refused too. With
    // lowestExcluded a --dem-radius of 0 is refused; without it an --eye-height of 0 passes.
    if (!value || !(*value <= highest) || !(lowestExcluded ? *value > lowest : *value >= lowest)) {
        Reject(option, text);
    }
    return *value;
}

// The landmark of --toward LAT,LON[,M], seen from the observer's eye.
void TowardOption(const std::string& text, const TPlace& place, TAlignRequest& request) {
    const std::vector<std::string> parts = CommaItems(text);
    if (parts.size() < 2 || parts.size() > 3) {
        Reject("--toward", text);
    }
    const auto latitude = ParseLatitude(parts[0]);
    const auto longitude = ParseLongitude(parts[1]);
    // Without the third part the height is 0 metres. Wrapping that in an optional lets the one
    // test below cover both forms.
    const auto height = parts.size() == 3 ? ParseDecimal(parts[2]) : std::optional<double>(0.0);
    if (!latitude || !longitude || !height ||
        !(*height >= LowestGroundMetres && *height <= HighestGroundMetres)) {
        Reject("--toward", text);
    }
    if (!geo::GeodesicsAvailable()) {
        throw TUsageError("--toward " + QuotedInput(text) +
                          ": this build has no geodesics to find a landmark's bearing; expected "
                          "--azimuth DEG instead");
    }
    try {
        // The eye stands at the ground's height plus its own height above the ground, so
        // ChooseAlign must have set both in the request before this call, and the tolerance, which
        // is read further down.
        request.Landmark = align::LandmarkViewOf({place.Latitude, place.Longitude},
                                                 request.GroundMetres + request.EyeHeightMetres,
                                                 {*latitude, *longitude}, *height);
    } catch (const std::invalid_argument& error) {
        throw TUsageError("--toward " + QuotedInput(text) + ": " + error.what() +
                          "; expected a landmark away from --lat and --lon, within 1000 km");
    }
    request.TowardText = text;
    request.Target.Azimuth = request.Landmark->Bearing;
    request.Target.ApparentAltitude = request.Landmark->ApparentAltitude;
    // A landmark on the skyline: the bodies rise and set behind it rather than pass it.
    const double dip = sky::HorizonDip(request.EyeHeightMetres);
    const double within = request.Tolerance.value_or(align::SunSemidiameter);
    // The sea horizon lies at minus the dip, so altitude plus dip is how far the landmark's top
    // stands from it. With a dip of 0.04 and a limit of 0.27, an altitude of 0.1 gives 0.14 and
    // counts as on the horizon; one of 1.5 does not.
    request.Target.OnHorizon = std::abs(request.Landmark->ApparentAltitude + dip) <= within;
}

// When the Sun or the Moon lines up with a landmark or a direction from the place of --lat and
// --lon, over dates as phases takes them: without a range, a year from the first date.
void ChooseAlign(const TGivenOptions& given, const TCommandDefaults& defaults,
                 const std::vector<std::string>& extras, TCommandOptions& result) {
    ChooseOnlyOptionsOf(TCommandAction::Align, "align", AlignUsage(), given, defaults, result);
    CheckExtras(extras);
    ChooseDates(given, defaults, result);
    if (!result.IsRange) {
        const sys_days lastDay = sys_days{LastCalendarYear / December / 31};
        // The first date counts, hence the minus one: the span holds DefaultAlignDays dates unless
        // the end of the calendar cuts it short.
        result.Last =
            year_month_day{std::min(sys_days{result.First} + days{DefaultAlignDays - 1}, lastDay)};
        result.IsRange = true;
    }
    const auto& name = given.Name;
    if (name && SafeText(*name).find_first_not_of(' ') == std::string::npos) {
        Reject("--name", *name);
    }
    TAlignRequest& request = result.Align;
    if (const auto& body = given.Body) {
        if (*body != "sun" && *body != "moon" && *body != "both") {
            Reject("--body", *body);
        }
        // Each flag is off just when the other body alone was named, so both turns the two on.
        // Without --body the request keeps its defaults.
        request.Sun = *body != "moon";
        request.Moon = *body != "sun";
    }
    if (const auto& tolerance = given.Tolerance) {
        const auto degrees = ParseDecimal(*tolerance);
        if (!degrees || !(*degrees > 0.0 && *degrees <= MostToleranceDegrees)) {
            Reject("--tolerance", *tolerance);
        }
        request.Tolerance = *degrees;
    }
    if (const auto& ground = given.Elevation) {
        request.GroundMetres = GroundOption(*ground, "align");
    }
    request.EyeHeightMetres = DefaultEyeHeightMetres;
    if (const auto& eye = given.EyeHeight) {
        request.EyeHeightMetres = DecimalOption("--eye-height", *eye, 0.0, MostEyeHeightMetres);
    }
    result.Place = PlaceOption(given, result.Zone, "");
    // The name is the landmark's, not the observer's place's.
    request.TargetName = result.Place->Name;
    result.Place->Name.clear();
    const auto& toward = given.Toward;
    const auto& azimuth = given.Azimuth;
    if (toward && azimuth) {
        throw TUsageError("--toward and --azimuth both give the target: expected one of them");
    }
    if (!toward && !azimuth) {
        throw TUsageError("daylit align needs a target: expected --toward LAT,LON[,M] or "
                          "--azimuth DEG");
    }
    if (toward) {
        if (const auto& altitude = given.Altitude) {
            throw TUsageError("--altitude " + QuotedInput(*altitude) +
                              ": the landmark of --toward gives the altitude; expected "
                              "--altitude with --azimuth only");
        }
        TowardOption(*toward, *result.Place, request);
        return;
    }
    const double degrees = DecimalOption("--azimuth", *azimuth, 0.0, 360.0);
    // 360 and 0 are one direction; folding them together leaves the azimuth from 0 up to but not
    // including 360.
    request.Target.Azimuth = degrees == 360.0 ? 0.0 : degrees;
    // Without an altitude the target is the horizon in that direction; with one it is a point in
    // the sky, even if the altitude is 0.
    request.Target.OnHorizon = !given.Altitude.has_value();
    if (const auto& altitude = given.Altitude) {
        // Read as one number and not by AltitudesOption: here --altitude is the height of the
        // target and not a list of crossings.
        const auto value = ParseDecimal(*altitude);
        if (!value || !(*value >= -90.0 && *value <= 90.0)) {
            throw TUsageError("--altitude " + QuotedInput(*altitude) +
                              ": expected one apparent altitude in degrees from -90 to 90 for "
                              "daylit align, such as 2.5");
        }
        request.Target.ApparentAltitude = *value;
    }
}

// The skyline of the elevation files round the place of --lat and --lon, with the date's Sun
// (and with --moon the Moon) drawn over it in a picture.
void ChooseHorizon(const TGivenOptions& given, const TCommandDefaults& defaults,
                   const std::vector<std::string>& extras, TCommandOptions& result) {
    ChooseOnlyOptionsOf(TCommandAction::Horizon, "horizon", HorizonUsage(), given, defaults,
                        result);
    CheckExtras(extras);
    ChooseDates(given, defaults, result);
    const auto& dem = given.Dem;
    if (!dem) {
        throw TUsageError("--dem is missing: expected " + std::string(FormOf("--dem")) +
                          " round the place");
    }
    // Splits the list and refuses gaps in it; no file is opened while the command line is read.
    result.DemFiles = DemOption(*dem);
    if (const auto& radius = given.DemRadius) {
        result.DemRadiusKm = DecimalOption("--dem-radius", *radius, 0.0, MostDemRadiusKm, true);
    }
    if (const auto& eye = given.EyeHeight) {
        result.EyeHeightMetres = DecimalOption("--eye-height", *eye, 0.0, MostEyeHeightMetres);
    }
    if (const auto& elevation = given.Elevation) {
        result.GroundMetres = GroundOption(*elevation, "horizon");
    }
    // The Moon is added for an observer at height 0, because --elevation means the ground here and
    // goes to GroundMetres and not into the model.
    result.Model = given.Moon ? WithMoon(AlmanacModel(), 0.0) : AlmanacModel();
    result.Place = PlaceOption(given, result.Zone, "");
}

} // namespace

std::string_view DaylitVersion() {
    // Static, as the result is a view: the string has to outlive the call. It is put together at
    // the first call and kept.
    static const std::string version =
        std::string(DAYLIT_VERSION) + " (time zones: " + ZoneDatabaseVersion() + ")";
    return version;
}

TCommandLine ParseCommandLine(int argc, const char* const* argv, const TCommandDefaults& defaults) {
    if (argc <= 1) {
        throw TUsageError("no place given: expected --lat (a latitude from -90 to 90) and --lon, "
                          "or --places FILE; see daylit --help");
    }
    TCommandLine command;
    TCommandOptions& result = command.Options;
    // The action's word ("now", "wait", "phases", "path") comes first; the rest is parsed as for
    // the sun times.
    std::vector<const char*> arguments(argv, argv + argc);
    // Taken from argv and not from the copied list, whose second entry may be erased in the loop.
    // The check of argc above makes sure that there is one.
    const std::string_view actionName = argv[1];
    for (const TCommandAction action : CommandActions) {
        // The sun times have the empty word, so without the first test an empty first argument
        // would be taken for it and dropped.
        if (action != TCommandAction::Times && actionName == ActionWord(action)) {
            result.Action = action;
            arguments.erase(arguments.begin() + 1);
        }
    }
    const int count = ArgumentsBeforeEnd(static_cast<int>(arguments.size()), arguments.data());
    CLI::App app{"daylit " + std::string(DaylitVersion()) + ": " + CommandSummary(), "daylit"};
    // Words that CLI11 does not know stay in remaining(). The event of wait is one of them;
    // CheckExtras refuses the others in the program's own words.
    app.allow_extras();
    app.footer(HelpFooter());
    TGivenOptions given;
    // Pairs an entry of the option table with CLI11's option, for SetGivenValues and for the
    // message about a missing value. The entries must stay where they are until this function
    // returns.
    std::vector<std::pair<const TOptionEntry*, CLI::Option*>> options;
    for (const auto& option : OptionTable()) {
        if (option.IsFlag()) {
            // Bound to a bool, which makes CLI11 refuse a value given to it ("--moon=x").
            app.add_flag(std::string(option.Name), given.*std::get<TGivenFlag>(option.Sets),
                         option.Help);
        } else {
            // Takes one value for each mention and collects repeated mentions instead of refusing
            // them or keeping the last, so that SetGivenValues can judge them by the table.
            options.emplace_back(&option,
                                 app.add_option(std::string(option.Name), option.Help)
                                     ->type_name(std::string(option.Value))
                                     ->expected(1)
                                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
        }
    }

    try {
        // CLI11 reports a request for help by throwing CallForHelp, which derives from ParseError.
        // Its handler therefore has to stand first, or --help would come out as a usage error.
        app.parse(count, arguments.data());
    } catch (const CLI::CallForHelp&) {
        command.HelpRequested = true;
        command.HelpText = WithUsageLines(app.help());
        return command;
    } catch (const CLI::ParseError& error) {
        const std::string what = error.what();
        for (const auto& [option, collected] : options) {
            const std::string name(option->Name);
            // CLI11 opens its message about a missing value with the option's name and a colon.
            // Such a message is replaced by the form that the option table gives.
            if (what.rfind(name + ":", 0) == 0) {
                throw TUsageError(name + " has no value: expected " + std::string(FormOf(name)));
            }
        }
        // CLI11's own words may quote the argument as it came.
        throw TUsageError(SafeText(what, '?', 200) + ": expected " + std::string(Synopsis) +
                          " (see --help)");
    }

    // Answered before the values are set and checked, so --version and the manual still work
    // beside values that would be refused, and without a place.
    if (given.Version) {
        command.HelpRequested = true;
        command.HelpText = "daylit " + std::string(DaylitVersion()) + "\n";
        return command;
    }
    if (given.Manual) {
        command.HelpRequested = true;
        command.HelpText = ManualPage(DaylitVersion(), DAYLIT_VERSION_DATE);
        return command;
    }
    const bool dryRun = given.DryRun;
    bool moon = given.Moon;
    SetGivenValues(options, given);
    if (const auto& shell = given.Completion) {
        // The script leaves by the same way as the help: main prints HelpText and stops. An empty
        // script stands for a shell that is not known.
        command.HelpRequested = true;
        command.HelpText = CompletionScript(*shell);
        if (command.HelpText.empty()) {
            Reject("--completion", *shell);
        }
        return command;
    }

    const auto& lat = given.Lat;
    const auto& lon = given.Lon;
    // Checked once for the actions that follow, whether or not they use the place. PlaceOption
    // relies on this when it dereferences the parsed coordinates.
    if (lat && !ParseLatitude(*lat)) {
        Reject("--lat", *lat);
    }
    if (lon && !ParseLongitude(*lon)) {
        Reject("--lon", *lon);
    }
    // Has to come before the actions part ways, as their functions read result.Zone to find the
    // place's zone.
    result.Zone = ZoneOption(given, defaults);
    // The five commands with an option list of their own leave from here on, one after another.
    // What follows them serves now, wait and the sun times.
    if (result.Action == TCommandAction::Phases) {
        ChoosePhases(given, defaults, app.remaining(), result);
        return command;
    }
    if (result.Action == TCommandAction::Eclipses) {
        ChooseEclipses(given, defaults, app.remaining(), result);
        return command;
    }
    if (result.Action == TCommandAction::Path) {
        ChoosePath(given, defaults, app.remaining(), result);
        return command;
    }
    if (result.Action == TCommandAction::Align) {
        ChooseAlign(given, defaults, app.remaining(), result);
        return command;
    }
    if (result.Action == TCommandAction::Horizon) {
        ChooseHorizon(given, defaults, app.remaining(), result);
        return command;
    }
    // Waiting for a Moon event, or testing whether the Moon is up, takes the Moon's values
    // without --moon.
    const auto waitedKind = result.Action == TCommandAction::Wait && !app.remaining().empty()
                                ? EventKindNamed(app.remaining().front(), MoonValueColumns())
                                : std::nullopt;
    // The Moon's visible rising and setting are the skyline's values of the Moon.
    const bool waitsForMoonOverSkyline =
        result.Action == TCommandAction::Wait && !app.remaining().empty() &&
        EventKindNamed(app.remaining().front(), SkylineValueColumns(true)) &&
        !EventKindNamed(app.remaining().front(), SkylineValueColumns(false));
    // With the Moon's columns EventKindNamed finds the Sun's events too, so the source decides:
    // for wait sunrise a kind is found, but it does not come from a value column, and the Moon is
    // left out.
    const bool waitsForMoon =
        (waitedKind && EventPlaceOf(*waitedKind).Source == TEventSource::Value) ||
        waitsForMoonOverSkyline;
    const auto& is = given.Is;
    moon = moon || waitsForMoon || (is && IsMoonTest(*is));
    // Waiting for a principal phase, or writing one to a calendar, takes the phases as events.
    // The seasons likewise.
    const auto userOf = [&](const std::vector<TValueColumn>& columns) {
        // Gives the words that asked for one of these events, for use at the start of a message,
        // or an empty text if nothing did. It looks at the raw names, because the model that could
        // number them has yet to be built.
        if (result.Action == TCommandAction::Wait && !app.remaining().empty() &&
            NamesAnEventOf(app.remaining().front(), columns)) {
            return "wait " + QuotedInput(app.remaining().front());
        }
        if (const auto& events = given.Events;
            events && result.Action == TCommandAction::Times && NamesAnEventOf(*events, columns)) {
            return "--events " + QuotedInput(*events);
        }
        return std::string();
    };
    const std::string phaseUser = userOf(PhaseValueColumns());
    if (const auto& horizon = given.Horizon) {
        // The same check runs again below. It is made here as well so that a misplaced option is
        // refused before a skyline file is opened and read.
        CheckActionOptions(given, result.Action);
        result.Horizon = HorizonOption(*horizon);
    }
    // Needs what was worked out above: the Moon, the users of phases and seasons, the windows and
    // the skyline. The functions called further down find events by the columns of this model, so
    // it must be complete before them.
    result.Model =
        ModelOption(given, moon, phaseUser, userOf(SeasonValueColumns()),
                    WindowsOption(given, result.Action, app.remaining()), result.Horizon);
    if (given.Seasons) {
        throw TUsageError("--seasons sets what daylit phases lists: expected it with daylit "
                          "phases");
    }
    if (given.Azimuths && result.Action != TCommandAction::Times) {
        throw TUsageError("--azimuths sets what a range's text shows: expected it with daylit "
                          "without now or wait");
    }
    if (given.Azimuths && !result.Model->Traits().SearchesWholeDate) {
        throw TUsageError("--azimuths: the window model's events carry no directions: expected "
                          "it with --model almanac");
    }
    result.Azimuths = given.Azimuths;
    if (const auto& format = given.Format) {
        result.Format = FormatOption(*format, defaults);
    }
    CheckActionOptions(given, result.Action);
    if (dryRun && result.Action != TCommandAction::Wait) {
        throw TUsageError("--dry-run sets that wait only says when: expected it with daylit wait "
                          "EVENT");
    }
    result.DryRun = dryRun;
    if (given.Lunar || given.Solar) {
        throw TUsageError(std::string(given.Lunar ? "--lunar" : "--solar") +
                          " chooses the eclipses listed: expected it with daylit eclipses");
    }
    if (result.Action != TCommandAction::Times) {
        ChooseMoment(given, app.remaining(), result);
    } else {
        ChooseTimes(given, defaults, app.remaining(), result);
        // A chart marks new and full moons from its days' records, on ranges short enough for the
        // marks to stand apart; no other format writes the phases unasked.
        const long long dates = (sys_days{result.Last} - sys_days{result.First}).count() + 1;
        // An empty phaseUser means that the phases are not in the model yet, which keeps them from
        // being added twice.
        if (moon && phaseUser.empty() && dates <= FormatEntry(result.Format).MoonPhasesMarkedUpTo) {
            result.Model = WithPhases(std::move(result.Model));
        }
    }
    if (const auto& jobs = given.Jobs) {
        const auto count = ParseCount(*jobs);
        if (!count || *count < 1 || *count > MostJobs) {
            Reject("--jobs", *jobs);
        }
        result.Jobs = *count;
    }
    // The places come from the file, so there are no --lat and --lon to ask for here.
    if (result.PlacesPath) {
        return command;
    }
    result.Place = PlaceOption(given, result.Zone,
                               result.Action == TCommandAction::Times ? " (or --places FILE)" : "");
    return command;
}

TRunDates RunDates(const TCommandOptions& options, sys_seconds now) {
    // Dates that were given stand as they are, whatever the clock says at the place.
    if (!options.FromToday) {
        return {options.First, options.Last};
    }
    const TPlace& place = *options.Place;
    // The calendar date on the place's clock at the moment of the run: 22:30 UTC on 2024-06-21 is
    // 01:30 on the 22nd with an offset of +03:00. options.Place must be set when this point is
    // reached.
    const sys_days today = floor<days>(now + seconds{place.Zone.OffsetAt(now)});
    // Moves the span as a whole and keeps its length: seven dates assumed from the 21st to the
    // 27th become the 22nd to the 28th.
    return {year_month_day{today},
            year_month_day{today + (sys_days{options.Last} - sys_days{options.First})}};
}

} // namespace daylit
