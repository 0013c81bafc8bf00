/*
 * Describes the command-line options as data: what each is called, the member of TGivenOptions it
 * sets, its help, the form of its value and the actions it serves. MakeOptionTable builds the list
 * on the first call of OptionTable, which keeps it for the rest of the program; lookups, checks of
 * what was given and choices all work from its entries. The usage lines are built and kept in the
 * same way. Choices come from small provider functions with one signature, so that an entry can
 * point to one of them.
 */
#include "OptionTable.h"

#include "ActivityWindows.h"
#include "DateText.h"
#include "DayModel.h"
#include "DayRecord.h"
#include "EventKinds.h"
#include "Formats.h"
#include "InputText.h"
#include "InstantText.h"
#include "TextJoin.h"
#include "ZoneDatabase.h"

#include <algorithm>
#include <stdexcept>

namespace daylit {

namespace {

// Shared by --date, --from, --to and --days, so that the four describe their use in the same
// words. It views a string literal, which lives as long as the program, so entries may refer to it
// without a copy.
constexpr std::string_view DateUse = "the dates of the sun times";

// Spelled out action by action: one added to TCommandAction gains --lat, --lon, --zone, --tz,
// --completion, --version and --manual only when it is listed here too.
constexpr TActionSet Every{TCommandAction::Times,   TCommandAction::Now,     TCommandAction::Wait,
                           TCommandAction::Phases,  TCommandAction::Path,    TCommandAction::Align,
                           TCommandAction::Horizon, TCommandAction::Eclipses};
// For the options that say what align lines up with and how closely: --toward, --azimuth, --body
// and --tolerance.
constexpr TActionSet AlignOnly{TCommandAction::Align};
// --model, --window and --shooting-offsets share this set. Options with nearly the same reach,
// such as --horizon, which leaves out path, spell out their own list, so a change here moves those
// three alone.
constexpr TActionSet ModelUsers{TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                                TCommandAction::Path};
// The actions that take --from, --to and --days. Path and horizon are left out: they take --date
// but no range, as their usage lines show.
constexpr TActionSet RangeUsers{TCommandAction::Times, TCommandAction::Phases,
                                TCommandAction::Align, TCommandAction::Eclipses};
// Carried by --places, --events, --windows and --ray-length.
constexpr TActionSet TimesOnly{TCommandAction::Times};
// Used for --at, which stands in for the current moment that these two actions start from.
constexpr TActionSet NowAndWait{TCommandAction::Now, TCommandAction::Wait};

// Cuts at each comma and copies the pieces, so the result does not depend on the life of list.
// Nothing is trimmed or dropped: "a,,b" gives "a", "" and "b", and an empty list gives one empty
// word, not none.
std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> words;
    // The bound is <= so that text ending in a comma yields its last, empty word: for "a," the
    // second turn starts at 2, equal to the size, where find and substr are still valid.
    for (std::size_t start = 0; start <= list.size();) {
        // find gives npos when no comma is left; min turns that into the end of the text, so that
        // comma + 1 passes the size and ends the loop instead of wrapping round to 0.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        words.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return words;
}

// The one provider here whose answer depends on the action. It asks for a comma both between the
// names and before the last one, because Split knows no other separator.
std::vector<std::string> FormatChoices(TCommandAction action) {
    return Split(FormatNamesOf(action, ",", ","));
}

// The two special words come first, then the named zones. Each name is moved out of what
// NamedZoneNames returns, which is right only while that call hands over a list of its own; moving
// from a shared one would spoil it for the next caller.
std::vector<std::string> ZoneChoices(TCommandAction /*action*/) {
    std::vector<std::string> names = {"auto", "local"};
    for (std::string& name : NamedZoneNames()) {
        names.push_back(std::move(name));
    }
    return names;
}

// Gives EventChoices, which takes no action, the signature that the Choices member of an entry
// calls for.
std::vector<std::string> EventListChoices(TCommandAction /*action*/) {
    return EventChoices();
}

// Takes the names from IsTests, then adds the two skyline tests, which stand apart because a
// TIsTest is filled with either a light phase or the Moon's state. Window names, which --is also
// takes according to its help, are not among them.
std::vector<std::string> IsChoices(TCommandAction /*action*/) {
    std::vector<std::string> names;
    for (const TIsTest& test : IsTests()) {
        names.emplace_back(test.Name);
    }
    // Against the skyline of --horizon.
    names.emplace_back(SunlitTest);
    names.emplace_back(ShadedTest);
    return names;
}

std::vector<std::string> ModelChoices(TCommandAction /*action*/) {
    return {ModelNames.begin(), ModelNames.end()};
}

// Only the built-in windows: those defined with --window are not known when the table is built.
// The order of BuiltInWindows carries over into the help and the form of --windows.
std::vector<std::string> WindowChoices(TCommandAction /*action*/) {
    std::vector<std::string> names;
    for (const TWindowDefinition& window : BuiltInWindows()) {
        names.push_back(window.Name);
    }
    return names;
}

// The Help and Form of --body spell these words out themselves, so a new body means changing all
// three.
std::vector<std::string> BodyChoices(TCommandAction /*action*/) {
    return {"both", "sun", "moon"};
}

// The Form of --completion is built from this list, but its Help and the last usage line name the
// shells by hand, so a new shell means changing those too.
std::vector<std::string> ShellChoices(TCommandAction /*action*/) {
    return {"bash", "zsh"};
}

// Joins words for a sentence, with last in place of separator before the final word. Three words
// with ", " and " or " read "a, b or c", two read "a or b", and no words give an empty text.
std::string Listed(const std::vector<std::string>& words, std::string_view separator,
                   std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The test for the first word comes before the test for the last, so a single word, which
        // is both, gets nothing in front of it.
        text += i == 0 ? "" : i + 1 == words.size() ? last : separator;
        text += words[i];
    }
    return text;
}

// Texts shared between entries, or between the Help and Form of one entry, are made first, so that
// a limit reads the same wherever it is quoted. Nothing called from here may call OptionTable: its
// static is still being initialised at that point, and entering the initialisation again on the
// same thread is undefined behaviour.
std::vector<TOptionEntry> MakeOptionTable() {
    std::string formatHelp = FormatNamesOf(TCommandAction::Times, ", ", " or ");
    // Puts the words right behind the first name: a four-letter name has them inserted at index 4,
    // before the first separator. This holds only while the list for times opens with the name in
    // Formats[0]; another order could cut a name in two or mark the wrong place.
    formatHelp.insert(Formats[0].Name.size(), " (default)");
    // The slashes are chrono's date operators, not division, and read as year/month/day only
    // because the constant is a std::chrono::year. With a plain int in its place the same
    // expression would still compile, but as day/month/year.
    const std::string lastDate = DateText(LastCalendarYear / std::chrono::December / 31);
    const std::string dates =
        DateText(FirstCalendarYear / std::chrono::January / 1) + " to " + lastDate;
    // std::to_string writes an integer plainly, but a floating-point value can come out with six
    // decimals, such as 5.000000. The constants quoted here and in the entries below should
    // therefore stay integers.
    const std::string elevations = "0 to " + std::to_string(MostElevationMetres);
    // The negation needs a signed constant; an unsigned one at least as wide as int would wrap
    // round to a huge number.
    const std::string offsets =
        std::to_string(-MostOffsetMinutes) + " to " + std::to_string(MostOffsetMinutes);
    const std::string jobs = "1 to " + std::to_string(MostJobs);
    const std::string steps =
        std::to_string(FewestStepMinutes) + " to " + std::to_string(MostStepMinutes);
    // Kept apart from elevations because --elevation has two meanings: a height above the
    // surrounding terrain for the sun times, and a height above sea level for horizon, which can
    // lie below zero.
    const std::string grounds =
        std::to_string(LowestGroundMetres) + " to " + std::to_string(HighestGroundMetres);
    // Zero itself is outside the range, so the text says so in words instead of giving a lowest
    // value. It is worded to follow "kilometres" in both the Help and the Form of --dem-radius.
    const std::string radii = "more than 0, up to " + std::to_string(MostDemRadiusKm);
    const std::string eyes = "0 to " + std::to_string(MostEyeHeightMetres);
    // The manual page prints the entries in this order after a --help of its own, so an entry for
    // --help here would appear there twice. Entries without a Value are flags; they have no Form,
    // and the page prints their name alone. Designated initialisers must follow the order in which
    // TOptionEntry declares its members, and a member left out takes its default. Where a Form
    // calls a provider directly, the action is passed only because the signature asks for one: the
    // providers called that way ignore it.
    return {
        {.Name = "--lat",
         .Value = "DEG",
         .Sets = &TGivenOptions::Lat,
         .Help = "latitude in decimal degrees, north positive (-90 to 90)",
         .Form = std::string(LatitudeForm),
         .Actions = Every},
        {.Name = "--lon",
         .Value = "DEG",
         .Sets = &TGivenOptions::Lon,
         .Help = "longitude in decimal degrees, east positive (-180 to 180)",
         .Form = std::string(LongitudeForm),
         .Actions = Every},
        {.Name = "--date",
         .Value = "YYYY-MM-DD",
         .Sets = &TGivenOptions::Date,
         .Help = "the date, " + dates + " (default: today at the place)",
         .Form = std::string(DateForm),
         .Actions = {TCommandAction::Times, TCommandAction::Phases, TCommandAction::Path,
                     TCommandAction::Horizon, TCommandAction::Eclipses},
         .Use = DateUse},
        {.Name = "--zone",
         .Value = "+HH:MM",
         .Sets = &TGivenOptions::Zone,
         .Help = "a fixed offset from UTC, -12:00 to +14:00",
         .Form = std::string(ZoneForm),
         .Actions = Every},
        {.Name = "--tz",
         .Value = "NAME",
         .Sets = &TGivenOptions::Tz,
         .Help = "a time zone by name (Europe/Helsinki), auto: the place's own zone from its "
                 "coordinates (the default), or local: this machine's zone",
         .Form = "a zone name such as Europe/Helsinki, auto (the place's own zone) or local (this "
                 "machine's)",
         .Actions = Every,
         .Choices = ZoneChoices},
        {.Name = "--format",
         .Value = "FORMAT",
         .Sets = &TGivenOptions::Format,
         .Help = formatHelp,
         .Form = "one of " + FormatNamesOf(TCommandAction::Times, ", ", ", "),
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Phases,
                     TCommandAction::Path, TCommandAction::Align, TCommandAction::Horizon,
                     TCommandAction::Eclipses},
         .Use = "the output's format",
         .Choices = FormatChoices},
        {.Name = "--from",
         .Value = "YYYY-MM-DD",
         .Sets = &TGivenOptions::From,
         .Help = "first date of a range (with --to or --days), " + dates,
         .Form = std::string(DateForm),
         .Actions = RangeUsers,
         .Use = DateUse},
        {.Name = "--to",
         .Value = "YYYY-MM-DD",
         .Sets = &TGivenOptions::To,
         .Help = "last date of a range, inclusive, up to " + lastDate,
         .Form = std::string(DateForm),
         .Actions = RangeUsers,
         .Use = DateUse},
        {.Name = "--days",
         .Value = "N",
         .Sets = &TGivenOptions::Days,
         .Help = "a range of N dates from --date (or --from, or today), 1 or more, ending by " +
                 lastDate,
         .Form = "a whole number of days from 1, such as 365",
         .Actions = RangeUsers,
         .Use = DateUse},
        {.Name = "--places",
         .Value = "FILE",
         .Sets = &TGivenOptions::Places,
         .Help = "CSV of places with columns name,lat,lon and an optional zone; - reads standard "
                 "input",
         .Form = "a CSV file of places, or - for standard input",
         .Actions = TimesOnly,
         .Use = "the places of the sun times",
         .Completion = TValueCompletion::Files},
        {.Name = "--events",
         .Value = "LIST",
         .Sets = &TGivenOptions::Events,
         .Help = "events written to ics, comma-separated (default: sunrise,sunset); geojson, "
                 "gpx and kml draw those that carry an azimuth (default: sunrise,sunset, with "
                 "--moon also moonrise,moonset)",
         .Form = "a comma-separated list of events",
         .Actions = TimesOnly,
         .Use = "the events of a calendar",
         .Choices = EventListChoices,
         .Completion = TValueCompletion::EventList},
        {.Name = "--name",
         .Value = "TEXT",
         .Sets = &TGivenOptions::Name,
         .Help = "a name for the place of --lat and --lon, shown in every format (chart title, "
                 "calendar, CSV and JSON name); align: the landmark's name",
         .Form = "a name for the place given by --lat and --lon, such as Sydney",
         .Actions = {TCommandAction::Times, TCommandAction::Align},
         .Use = "the name shown with the sun times"},
        {.Name = "--model",
         .Value = "MODEL",
         .Sets = &TGivenOptions::Model,
         .Help = "almanac (default: times to the second, day length, golden and blue hour) or "
                 "window (the window program's own times)",
         .Form = Listed(ModelChoices(TCommandAction::Times), ", ", " or "),
         .Actions = ModelUsers,
         .Choices = ModelChoices},
        {.Name = "--elevation",
         .Value = "METRES",
         .Sets = &TGivenOptions::Elevation,
         .Help = "the observer's height above the surrounding terrain, " + elevations +
                 " (default 0); almanac model only; align: the ground's height above sea level; "
                 "horizon: the ground's height above sea level at the place, " +
                 grounds + " (default: read from the elevation data)",
         .Form = "a height in metres above the surrounding terrain, from " + elevations +
                 ", such as 120",
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                     TCommandAction::Path, TCommandAction::Align, TCommandAction::Horizon,
                     TCommandAction::Eclipses}},
        {.Name = "--altitude",
         .Value = "DEG[,DEG...]",
         .Sets = &TGivenOptions::Altitude,
         .Help = "also report when the Sun's centre rises and sets through these altitudes, -90 "
                 "to 90 (almanac model only); align: the apparent altitude of --azimuth's "
                 "direction (default: the horizon)",
         .Form = "comma-separated altitudes in degrees from -90 to 90, such as 10 or -2.5,6",
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                     TCommandAction::Align}},
        {.Name = "--windows",
         .Value = "NAME[,NAME...]",
         .Sets = &TGivenOptions::Windows,
         .Help = "also report these activity windows, each a period with a start and an end: " +
                 Listed(WindowChoices(TCommandAction::Times), ", ", " and ") +
                 " (almanac model only)",
         .Form = "comma-separated windows, each one of " +
                 Listed(WindowChoices(TCommandAction::Times), ", ", " or "),
         .Actions = TimesOnly},
        {.Name = "--window",
         .Value = "NAME=EVENT+MIN..EVENT+MIN",
         .Sets = &TGivenOptions::Window,
         .Help = "also report a window of your own from one of the Sun's events to another, "
                 "each moved by minutes, such as fishing=sunrise-60..sunrise+90; may be given "
                 "more than once (almanac model only)",
         .Form = "NAME=EVENT+MINUTES..EVENT+MINUTES, such as fishing=sunrise-60..sunrise+90",
         .Actions = ModelUsers,
         .Repeats = &TGivenOptions::WindowDefinitions},
        {.Name = "--shooting-offsets",
         .Value = "BEFORE,AFTER",
         .Sets = &TGivenOptions::ShootingOffsets,
         .Help = "the shooting hours from sunrise plus BEFORE to sunset plus AFTER minutes "
                 "(default -30,30)",
         .Form = "two whole numbers of minutes from -1440 to 1440, such as -30,0",
         .Actions = ModelUsers},
        {.Name = "--horizon",
         .Value = "AZ:ALT,...|FILE",
         .Sets = &TGivenOptions::Horizon,
         .Help = "the skyline: its apparent altitude in degrees at azimuths in degrees east of "
                 "true north, as AZ:ALT pairs or a CSV file of azimuth,altitude rows, going round "
                 "the circle with no gap over 90 degrees; adds the visible sunrise and sunset, "
                 "the sunlit periods and their hours, and with --moon the visible moonrise and "
                 "moonset (almanac model only)",
         .Form = "AZ:ALT pairs in degrees, such as 0:2,90:5.5,180:1,270:3, or a CSV file of "
                 "azimuth,altitude rows",
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait},
         .Use = "the skyline",
         .Completion = TValueCompletion::Files},
        {.Name = "--at",
         .Value = "DATETIME",
         .Sets = &TGivenOptions::At,
         .Help = "now and wait: the moment taken as now, " + dates +
                 ", such as 2024-06-21T22:30:00+02:00 (wait then chooses the event; it ends at "
                 "the moment it prints, by this machine's clock, at once if that has passed)",
         .Form = std::string(InstantForm),
         .Actions = NowAndWait,
         .Use = "the moment of now and wait"},
        {.Name = "--is",
         .Value = "PHASE",
         .Sets = &TGivenOptions::Is,
         .Help = "now: exit 0 if the light is day, civil, nautical, astronomical or night, or the "
                 "Moon is up (moon_up) or down (moon_down), the moment is in the window of "
                 "that name (shooting_hours, a --window's), or with --horizon the Sun's centre "
                 "stands above the skyline (sunlit) or behind it (shaded), else 1; prints nothing",
         .Form = "one of " + Listed(IsChoices(TCommandAction::Now), ", ", ", "),
         .Actions = {TCommandAction::Now},
         .Use = "the test of now",
         .Choices = IsChoices},
        {.Name = "--offset",
         .Value = "MINUTES",
         .Sets = &TGivenOptions::Offset,
         .Help = "wait: minutes after (or, negative, before) the event, " + offsets,
         .Form = "a whole number of minutes from " + offsets + ", such as -15",
         .Actions = {TCommandAction::Wait},
         .Use = "the offset of wait"},
        {.Name = "--not-before",
         .Value = "HH:MM",
         .Sets = &TGivenOptions::NotBefore,
         .Help = "wait: a wait that would end earlier in its day (local time at the place) ends "
                 "at this time instead",
         .Form = "a local time HH:MM from 00:00 to 23:59, such as 07:30",
         .Actions = {TCommandAction::Wait},
         .Use = "the earliest end of wait"},
        {.Name = "--not-after",
         .Value = "HH:MM",
         .Sets = &TGivenOptions::NotAfter,
         .Help = "wait: a wait that would end later in its day (local time at the place) is "
                 "skipped for the next date's event",
         .Form = "a local time HH:MM from 00:00 to 23:59, such as 22:00",
         .Actions = {TCommandAction::Wait},
         .Use = "the latest end of wait"},
        {.Name = "--late-limit",
         .Value = "SECONDS",
         .Sets = &TGivenOptions::LateLimit,
         .Help = "wait: on waking more than this many seconds past the moment (the machine "
                 "slept), wait for the next event instead (default: end, however late)",
         .Form = "a whole number of seconds from 0 to " + std::to_string(MostLateLimitSeconds) +
                 ", such as 300",
         .Actions = {TCommandAction::Wait},
         .Use = "the late limit of wait"},
        {.Name = "--step",
         .Value = "MINUTES",
         .Sets = &TGivenOptions::Step,
         .Help = "path: minutes between rows, " + steps + " (default " +
                 std::to_string(DefaultStepMinutes) + ")",
         .Form = "a whole number of minutes from " + steps + ", such as 30",
         .Actions = {TCommandAction::Path},
         .Use = "the step of path"},
        {.Name = "--ray-length",
         .Value = "KM",
         .Sets = &TGivenOptions::RayLength,
         .Help = "geojson, gpx and kml: the length of each line from the place toward an "
                 "event's azimuth, above 0 and up to " +
                 std::to_string(MostRayKilometres) + " (default " +
                 std::to_string(DefaultRayKilometres) + ")",
         .Form = "a length in kilometres above 0 and up to " + std::to_string(MostRayKilometres) +
                 ", such as 25",
         .Actions = TimesOnly,
         .Use = "the lines of a map overlay"},
        {.Name = "--toward",
         .Value = "LAT,LON[,M]",
         .Sets = &TGivenOptions::Toward,
         .Help = "align: the landmark lined up with, its latitude and longitude and its top's "
                 "height above sea level (default 0), within 1000 km",
         .Form = "a landmark's latitude and longitude in degrees and its height in metres above "
                 "sea level, such as 46.558,7.835 or 46.558,7.835,4158",
         .Actions = AlignOnly,
         .Use = "the target of align"},
        {.Name = "--azimuth",
         .Value = "DEG",
         .Sets = &TGivenOptions::Azimuth,
         .Help = "align: the direction lined up with, degrees east of true north (0 to 360)",
         .Form = "an azimuth in degrees east of true north from 0 to 360, such as 285.3",
         .Actions = AlignOnly,
         .Use = "the target of align"},
        {.Name = "--body",
         .Value = "BODY",
         .Sets = &TGivenOptions::Body,
         .Help = "align: sun, moon or both (default)",
         .Form = "sun, moon or both",
         .Actions = AlignOnly,
         .Use = "the bodies of align",
         .Choices = BodyChoices},
        {.Name = "--tolerance",
         .Value = "DEG",
         .Sets = &TGivenOptions::Tolerance,
         .Help = "align: the widest miss counted, above 0 to 10 degrees (default: the body's "
                 "apparent radius at the time)",
         .Form = "degrees above 0 and at most 10, such as 0.5",
         .Actions = AlignOnly,
         .Use = "the tolerance of align"},
        {.Name = "--dem",
         .Value = "FILE[,FILE...]",
         .Sets = &TGivenOptions::Dem,
         .Help = "horizon: elevation data round the place, comma-separated files: SRTM .hgt tiles "
                 "(N46E007.hgt) or, on Linux, any raster GDAL reads in latitude and longitude "
                 "(GeoTIFF...)",
         .Form = "comma-separated elevation files, such as N46E007.hgt,N46E008.hgt",
         .Actions = {TCommandAction::Horizon},
         .Use = "the elevation data of horizon",
         .Completion = TValueCompletion::Files},
        {.Name = "--dem-radius",
         .Value = "KM",
         .Sets = &TGivenOptions::DemRadius,
         .Help = "horizon: how far the skyline is looked for, kilometres, " + radii + " (default " +
                 std::to_string(DefaultDemRadiusKm) + ")",
         .Form = "kilometres " + radii +
                 " (farther ground stands below the horizon of any mountain and would take "
                 "gigabytes of data), such as 30",
         .Actions = {TCommandAction::Horizon},
         .Use = "the radius of horizon"},
        {.Name = "--eye-height",
         .Value = "METRES",
         .Sets = &TGivenOptions::EyeHeight,
         .Help = "align and horizon: the eye's height above the ground, " + eyes + " (default 1.7)",
         .Form = "metres above the ground from " + eyes + ", such as 1.7",
         .Actions = {TCommandAction::Align, TCommandAction::Horizon},
         .Use = "the eye's height of align and horizon"},
        {.Name = "--jobs",
         .Value = "N",
         .Sets = &TGivenOptions::Jobs,
         .Help = "threads that compute a range or a list of places, " + jobs +
                 " (default: the number of cores); the output is the same for any N",
         .Form = "a whole number of threads from " + jobs + ", such as 2"},
        {.Name = "--completion",
         .Value = "SHELL",
         .Sets = &TGivenOptions::Completion,
         .Help = "print the completion script for bash or zsh and exit (the build installs "
                 "both)",
         .Form = Listed(ShellChoices(TCommandAction::Times), ", ", " or "),
         .Actions = Every,
         .Choices = ShellChoices},
        {.Name = "--version",
         .Sets = &TGivenOptions::Version,
         .Help = "print the version and exit",
         .Actions = Every},
        {.Name = "--manual",
         .Sets = &TGivenOptions::Manual,
         .Help = "print the manual page, in troff for man, and exit",
         .Actions = Every},
        {.Name = "--dry-run",
         .Sets = &TGivenOptions::DryRun,
         .Help = "wait: print the instant it would wait until, and exit",
         .Actions = {TCommandAction::Wait}},
        {.Name = "--moon",
         .Sets = &TGivenOptions::Moon,
         .Help = "also the Moon: moonrise, transit, moonset, illumination and phase; path: its "
                 "azimuth and altitude (almanac model only); horizon: its path on the panorama",
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                     TCommandAction::Path, TCommandAction::Horizon}},
        {.Name = "--azimuths",
         .Sets = &TGivenOptions::Azimuths,
         .Help = "a range's text: under each date's row, each event's direction in whole "
                 "degrees (azimuth; at noon and the Moon's transit, altitude; almanac model "
                 "only)",
         .Actions = {TCommandAction::Times}},
        {.Name = "--seasons",
         .Sets = &TGivenOptions::Seasons,
         .Help = "phases: also the equinoxes, solstices, perihelion and aphelion, in time order "
                 "with the phases",
         .Actions = {TCommandAction::Phases}},
        {.Name = "--lunar",
         .Sets = &TGivenOptions::Lunar,
         .Help = "eclipses: the lunar eclipses only (the default: lunar and solar)",
         .Actions = {TCommandAction::Eclipses}},
        {.Name = "--solar",
         .Sets = &TGivenOptions::Solar,
         .Help = "eclipses: the solar eclipses only (the default: lunar and solar); with a place, "
                 "those seen there with the Sun up",
         .Actions = {TCommandAction::Eclipses}},
    };
}

// The manual page prints these in this order, a paragraph each: the two forms for sun times, the
// other actions, then the options that print something and exit. Five of the lines come from
// functions of their own, which can also be called singly; the rest are put together here.
std::vector<std::string> MakeUsageLines() {
    // Both pieces start with a space so that they can follow an option directly. They are
    // std::string because + cannot join two literals, and here they supply the string that the
    // expressions below need.
    const std::string zone = " [--zone +HH:MM | --tz NAME|auto|local]";
    const std::string range = " [--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD | "
                              "--from YYYY-MM-DD --days N]";
    // The vector holds copies, so the lines do not refer back to the statics inside PhasesUsage
    // and its neighbours.
    return {
        "daylit --lat DEG --lon DEG" + range + zone + " [--format FORMAT] [OPTIONS]",
        "daylit --places FILE|-" + range + zone + " [--format FORMAT] [OPTIONS]",
        "daylit now --lat DEG --lon DEG" + zone + " [--at DATETIME] [--is PHASE] [--format " +
            FormatNamesOf(TCommandAction::Now, "|", "|") + "] [--moon] [--horizon AZ:ALT,...|FILE]",
        "daylit wait EVENT --lat DEG --lon DEG" + zone +
            " [--offset MINUTES] [--not-before HH:MM] [--not-after HH:MM] [--late-limit SECONDS] "
            "[--at DATETIME] [--dry-run] [--horizon AZ:ALT,...|FILE]",
        PhasesUsage(),
        PathUsage(),
        AlignUsage(),
        HorizonUsage(),
        EclipsesUsage(),
        "daylit --help | --version | --manual | --completion bash|zsh",
    };
}

} // namespace

// An empty result means that the option has no fixed choices to offer, not that it accepts no
// value. The action makes a difference for --format alone.
std::vector<std::string> TOptionEntry::ChoicesFor(TCommandAction action) const {
    return Choices == nullptr ? std::vector<std::string>() : Choices(action);
}

// Follows the member pointer in Sets into given: a flag counts when it is true, a value when its
// optional holds something, even an empty text. IsFlag must agree with the alternative held in
// Sets, or std::get throws std::bad_variant_access. Repeats is not looked at, so --window counts
// as given only if Window is set as well as WindowDefinitions.
bool TOptionEntry::IsGiven(const TGivenOptions& given) const {
    return IsFlag() ? given.*std::get<TGivenFlag>(Sets)
                    : (given.*std::get<TGivenValue>(Sets)).has_value();
}

// The first call builds the table, and if several threads arrive together one builds it while the
// others wait. Later calls return the same vector, so references to its entries, such as those
// from OptionNamed, stay valid until the program's statics are destroyed. Building on demand also
// avoids depending on the order in which globals of other source files are initialised.
const std::vector<TOptionEntry>& OptionTable() {
    static const std::vector<TOptionEntry> table = MakeOptionTable();
    return table;
}

// Adjacent literals are joined before any + is applied, and the std::string from FormatNamesOf
// makes both additions valid. Passing "|" for both separators shows the formats as alternatives,
// in the notation of the rest of the line. The coordinates share brackets with --tz and --zone
// because a place brings its own zone.
const std::string& PhasesUsage() {
    static const std::string usage =
        "daylit phases [--from YYYY-MM-DD --to YYYY-MM-DD | --days N] [--tz NAME | --zone +HH:MM | "
        "--lat DEG --lon DEG] [--format " +
        FormatNamesOf(TCommandAction::Phases, "|", "|") + "]";
    return usage;
}

// Path covers a single --date: --from, --to and --days do not have it among their actions, so no
// range is shown.
const std::string& PathUsage() {
    static const std::string usage =
        "daylit path --lat DEG --lon DEG [--date YYYY-MM-DD] [--step MINUTES] [--zone +HH:MM | "
        "--tz NAME|auto|local] [--elevation METRES] [--format " +
        FormatNamesOf(TCommandAction::Path, "|", "|") + "] [--moon]";
    return usage;
}

// Round brackets mark a choice that must be made, --toward or --azimuth, where square ones mark
// what may be left out. --altitude sits beside --azimuth because it completes that direction. No
// --date is shown, as its entry does not list align.
const std::string& AlignUsage() {
    static const std::string usage =
        "daylit align --lat DEG --lon DEG (--toward LAT,LON[,M] | --azimuth DEG [--altitude DEG]) "
        "[--from YYYY-MM-DD --to YYYY-MM-DD | --days N] [--body sun|moon|both] [--tolerance DEG] "
        "[--elevation METRES] [--eye-height METRES] [--zone +HH:MM | --tz NAME|auto|local] "
        "[--name TEXT] [--format " +
        FormatNamesOf(TCommandAction::Align, "|", "|") + "]";
    return usage;
}

// --dem stands without brackets because the skyline is worked out from its files, while
// --dem-radius and --eye-height have defaults to fall back on.
const std::string& HorizonUsage() {
    static const std::string usage =
        "daylit horizon --lat DEG --lon DEG --dem FILE[,FILE...] [--dem-radius KM] [--eye-height "
        "METRES] [--elevation METRES] [--date YYYY-MM-DD] [--zone +HH:MM | --tz NAME|auto|local] "
        "[--format " +
        FormatNamesOf(TCommandAction::Horizon, "|", "|") + "] [--moon]";
    return usage;
}

// The place may be left out, and --elevation is nested in its brackets because a height needs a
// place to apply to. --lunar and --solar exclude each other in this notation; with neither, both
// kinds are meant.
const std::string& EclipsesUsage() {
    static const std::string usage =
        "daylit eclipses [--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD | --from "
        "YYYY-MM-DD --days N] [--lat DEG --lon DEG [--elevation METRES]] [--zone +HH:MM | --tz "
        "NAME|auto|local] [--lunar | --solar] [--format " +
        FormatNamesOf(TCommandAction::Eclipses, "|", "|") + "]";
    return usage;
}

// Built on the first call and kept, like the option table, so callers can loop over the reference
// without holding a copy.
const std::vector<std::string>& UsageLines() {
    static const std::vector<std::string> lines = MakeUsageLines();
    return lines;
}

// Compares the whole name, dashes included and with case significant: "--tz" is found, "tz" is
// not. A miss throws instead of returning a null or an empty entry, so callers need no check, but
// they must ask only for names that the table holds. The reference points into the table and
// outlives the call.
const TOptionEntry& OptionNamed(std::string_view name) {
    for (const TOptionEntry& option : OptionTable()) {
        if (option.Name == name) {
            return option;
        }
    }
    throw std::logic_error("no option " + std::string(name));
}

// Each test fills exactly one of its two optionals: a light phase, or whether the Moon must be up.
// The one that is set tells the kind of test, so a new entry should keep to that.
const std::vector<TIsTest>& IsTests() {
    static const std::vector<TIsTest> tests = [] {
        std::vector<TIsTest> all;
        // The phases are written out from lightest to darkest, and that order reaches the choices
        // and the form of --is. A phase added to TPhase is not picked up by itself.
        for (const TPhase phase :
             {TPhase::Day, TPhase::Civil, TPhase::Nautical, TPhase::Astronomical, TPhase::Night}) {
            all.push_back({LightPhaseName(phase), phase, std::nullopt});
        }
        // False is a real value here, not a missing one: a Moon test is recognised by has_value,
        // and only then does the bool say up or down.
        all.push_back({"moon_up", std::nullopt, true});
        all.push_back({"moon_down", std::nullopt, false});
        return all;
    }();
    return tests;
}

// Splitting the text of EventNamesList keeps the choices in step with it, in both names and order.
// It relies on no event name containing a comma, since Split would break such a name in two.
std::vector<std::string> EventChoices() {
    return Split(EventNamesList(MoonValueColumns(), TSeasonNames::Listed));
}

// Joins names in a fixed order: event kinds, periods, phases, the other events in values and, if
// asked for, the seasons. The argument values can only add names: with an empty vector the kinds,
// periods and phases are still listed.
std::string EventNamesList(const std::vector<TValueColumn>& values, TSeasonNames seasons) {
    std::string names;
    for (const auto& kind : EventKinds) {
        // Only this loop checks whether a comma is due. The later ones write one before each name,
        // which is right as long as EventKinds has put at least one name in front.
        names += names.empty() ? "" : ",";
        names += kind.Name;
    }
    for (const auto& kind : PeriodKinds) {
        Append(names, ",", kind.Name);
    }
    // The phases come before the model's own events and the seasons after them, whether or not
    // the model carries them.
    const auto listedApart = [](const TValueColumn& column) {
        // Columns are matched by name alone, whatever else may differ between the two.
        const auto named = [&](const TValueColumn& other) { return other.Name == column.Name; };
        const auto& phases = PhaseValueColumns();
        const auto& seasonColumns = SeasonValueColumns();
        return std::any_of(phases.begin(), phases.end(), named) ||
               std::any_of(seasonColumns.begin(), seasonColumns.end(), named);
    };
    for (const auto& column : PhaseValueColumns()) {
        Append(names, ",", column.Name);
    }
    for (const TValueColumn& column : values) {
        // An empty name would leave two commas in a row, which Split turns into an empty choice.
        // Phases and seasons carried by values are passed over here; otherwise a phase, already
        // added above, would be listed twice.
        if (column.Kind == TValueKind::Event && !column.Name.empty() && !listedApart(column)) {
            Append(names, ",", column.Name);
        }
    }
    // Without Listed the seasons stay out even if values carries them, because the loop above has
    // passed them over. The caller's argument decides, not the model's columns.
    if (seasons == TSeasonNames::Listed) {
        for (const TValueColumn& column : SeasonValueColumns()) {
            Append(names, ",", column.Name);
        }
    }
    return names;
}

} // namespace daylit
