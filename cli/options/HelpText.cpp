/*
 * Builds the fixed prose of the command's help: a one-sentence summary, a footer of examples and
 * notes, and the usage lines that stand in for CLI11's own. HelpFooter draws on HelpExamples and
 * HelpNotes and sets their layout, so the entries themselves carry no indents or line ends. Event
 * and season names are fetched when the notes are built, while the other figures and option names
 * are typed into the text and must be edited along with the behaviour they describe.
 * WithUsageLines edits help that is already rendered, so it runs last. The example list is the one
 * thing kept between calls.
 */
#include "HelpText.h"

#include "DayModel.h"
#include "OptionTable.h"
#include "TextJoin.h"

namespace daylit {

namespace {

// "a,b,c" as "a, b, c".
std::string Spaced(std::string_view list) {
    // An empty list gives an empty text. A space is added after each comma whatever follows, so
    // "a, b" would come out with two spaces; callers pass lists joined by bare commas.
    std::string text;
    for (const char c : list) {
        // The one-character view points at the loop's own copy of the character, which is enough
        // because += copies it into the text before the next turn.
        text += c == ',' ? std::string_view(", ") : std::string_view(&c, 1);
    }
    return text;
}

} // namespace

std::string CommandSummary() {
    // Adjacent literals are joined with nothing between them, so each piece but the last ends in
    // its own space; without it two words would run together. The result holds no newline.
    return "sun times for any place: astronomical, nautical and civil dawn, sunrise, noon, "
           "sunset, and civil, nautical and astronomical dusk; daylit now: the Sun at this "
           "moment and its next event; daylit wait EVENT: sleep until the next such event; "
           "daylit phases: the Moon's new moons, first quarters, full moons and last quarters "
           "over the dates; daylit path: the Sun's azimuth and altitude through a date, at a "
           "step; daylit align: when the Sun or the Moon lines up with a landmark or a "
           "direction; daylit horizon: the skyline of elevation data round a place, and the "
           "date's Sun over it; daylit eclipses: the lunar and solar eclipses over the dates, and "
           "how each looks "
           "from a place.";
}

// Built one by one: a list of long texts, each in pieces, reads to a checker as commas left out.
std::vector<std::string> MakeHelpExamples() {
    std::vector<std::string> examples;
    examples.emplace_back("daylit --lat -33.9 --lon 151 --date 2002-10-04 --zone +10:00");
    examples.emplace_back(
        "daylit --lat 51.5 --lon 0 --from 2024-01-01 --to 2024-12-31 --format csv");
    examples.emplace_back("daylit --places places.csv --days 7 --format json");
    // 2024 is a leap year, so 366 days from 1 January end on 31 December.
    examples.emplace_back("daylit --lat 60.2 --lon 24.9 --from 2024-01-01 --days 366 --zone "
                          "+02:00 --format svg > chart.svg");
    examples.emplace_back("daylit --lat 60.2 --lon 24.9 --date 2024-06-21 --moon --format kml > "
                          "sun-and-moon.kml");
    examples.emplace_back("daylit now --lat 60.2 --lon 24.9 --tz Europe/Helsinki");
    // With --is the command prints nothing and answers by its exit status, so the shell reaches
    // echo only on status 0, when it is night.
    examples.emplace_back("daylit now --lat 60.2 --lon 24.9 --is night && echo dark");
    // The offset is in minutes and negative means before the event: the wait ends ten minutes
    // ahead of sunset, and && runs the next command only if it ended with status 0.
    examples.emplace_back("daylit wait sunset --offset -10 --lat 60.2 --lon 24.9 && close-blinds");
    examples.emplace_back(
        "daylit phases --tz Europe/Helsinki --from 2025-01-01 --to 2025-12-31 --format ics");
    examples.emplace_back("daylit path --lat 60.2 --lon 24.9 --date 2024-06-21 --step 30 --moon");
    examples.emplace_back("daylit align --lat 46.6 --lon 8.0 --toward 46.558,7.835,4158 --name "
                          "Eiger --format ics > eiger.ics");
    // An .hgt file is named for its south-west corner, so latitude 46.02 lies in N46E007, only
    // 0.02 degrees north of its southern edge. N45E007 supplies the ground for the southern part
    // of the skyline.
    examples.emplace_back("daylit horizon --lat 46.02 --lon 7.75 --dem N45E007.hgt,N46E007.hgt "
                          "--date 2024-12-21 --format png > skyline.png");
    examples.emplace_back(
        "daylit eclipses --lat 60.2 --lon 24.9 --from 2025-01-01 --to 2029-12-31 --format json");
    return examples;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Initialisation of a local static is thread-safe.
const std::vector<std::string>& HelpExamples() {
    static const std::vector<std::string> examples = MakeHelpExamples();
    return examples;
}

// Builds the notes afresh on each call, in the order they are printed.
std::vector<std::string> HelpNotes() {
    std::vector<std::string> notes;
    // The Moon's events follow the Sun's and the phases in the list with them.
    const std::string sunAndPhases = EventNamesList();
    // Cuts the leading names off the longer list to leave the Moon's alone, the + 1 dropping the
    // comma between: with "a,b" and "a,b,c,d" the cut is at 4 and leaves "c,d". This needs the
    // longer list to begin with exactly the shorter one; were the two equal, the position would
    // lie past the end and substr would throw std::out_of_range.
    const std::string moon = EventNamesList(MoonValueColumns()).substr(sunAndPhases.size() + 1);
    notes.emplace_back(Joined("Events: ", Spaced(sunAndPhases), "; with --moon also ", Spaced(moon),
                              " (wait takes them without --moon)."));
    std::string seasons;
    // Joined with bare commas first, the form Spaced expects; the empty test keeps a comma from
    // leading the list.
    for (const TValueColumn& column : SeasonValueColumns()) {
        Append(seasons, seasons.empty() ? "" : ",", column.Name);
    }
    notes.emplace_back(Joined("Seasons: ", Spaced(seasons),
                              " are events for --events and wait as well, and phases --seasons "
                              "lists them among the Moon's phases."));
    notes.emplace_back("Phases: --date, --lat and --lon as for the sun times; without --to or "
                       "--days, 30 days after the first date.");
    notes.emplace_back("Today: without --date or --from, the dates start at today's date at the "
                       "place, in the zone its times are shown in (each place of --places its "
                       "own).");
    notes.emplace_back(
        "A date the place's clocks skip (Samoa's 2011-12-30) is written as such, with no events.");
    notes.emplace_back("JSON: noon_altitude and lowest_altitude are null when the Sun's upper or "
                       "lower transit does not fall within the date (a date the clocks shorten, "
                       "or a zone far from the place's solar time).");
    notes.emplace_back("Directions (almanac model): each rise, set and crossing of an altitude "
                       "carries the azimuth of the body's centre at its instant, degrees east of "
                       "true north, and noon and the Moon's transit its altitude, to 0.01 degree: "
                       "JSON \"azimuth\" or \"altitude\" in the event's object; CSV columns "
                       "EVENT_azimuth (noon_altitude, moon_transit_altitude) and "
                       "EVENT_also_azimuth after every other; the single date's text after each "
                       "time; the calendar in each event's description.");
    notes.emplace_back("Map overlays (geojson, gpx, kml; almanac model): a point for each place "
                       "with its times, and from it a line along the geodesic on the WGS84 "
                       "ellipsoid toward the azimuth of each event of --events that rises or sets "
                       "(default sunrise and sunset, with --moon also moonrise and moonset), "
                       "--ray-length km long; a date without the event draws no line.");
    // The figure is the usual 34 arcminutes of refraction at the horizon plus about 16 for the
    // Sun's radius: 50 / 60 = 0.83 degrees.
    notes.emplace_back("now: the altitudes are geometric, of the disc's centre, without "
                       "refraction: at sunrise the Sun shows about -0.83 degrees.");
    notes.emplace_back(
        "path: from the date's 00:00 to its end, a row each step of elapsed time "
        "(across a change of the clocks the rows follow the clock); altitude as "
        "now gives it, apparent_altitude with the standard refraction of "
        "Bennett's formula as Meeus gives it, solved for the geometric altitude; "
        "below -1 degree held at its value there and tapering to none at the nadir. The almanac "
        "model only: --model window is refused.");
    notes.emplace_back(
        "align: without --from, the 365 dates from today at the place. A target above the "
        "horizon gives a passage at each closest approach of the body's apparent centre within "
        "the tolerance (default: the body's apparent radius); one on the horizon (--azimuth "
        "without --altitude, or a landmark seen there) each rise and set whose azimuth lies "
        "within it. --toward reads the landmark's bearing and distance from the WGS84 geodesic "
        "and its apparent altitude over the curved Earth with terrestrial refraction 0.13, the "
        "eye --eye-height above ground --elevation metres above sea level.");
    // A ray every 0.25 degrees makes 1440 round the circle; three more between two neighbours
    // bring the spacing there to 0.0625 degrees.
    notes.emplace_back(
        "horizon: a ray every 0.25 degrees of azimuth (and three more between two whose "
        "altitudes differ by over a degree) out to --dem-radius, from an eye --eye-height above "
        "the ground, whose height is the data's at the place or --elevation; the Earth's "
        "curvature and standard terrestrial refraction (coefficient 0.13) taken in. Each row: "
        "the highest apparent altitude along the ray and the distance of the ground that makes "
        "it. Samples without a height are filled from their neighbours, and the output says how "
        "many; a place outside every file is refused.");
    notes.emplace_back(
        "eclipses: each eclipse whose greatest instant falls in the dates (by default the 30 "
        "days from the date, as phases), up to 1000 years; kind, greatest eclipse and umbral "
        "and penumbral magnitudes, in UTC or the zone of --zone or --tz. With --lat and --lon "
        "each contact (penumbral, partial and total phases' beginnings and ends) with the "
        "Moon's azimuth and altitude, up (above the horizon as for moonrise) or down, and the "
        "share of each phase seen; ics spans the part seen. The Earth's shadow is cast by its "
        "mean radius and 88 km of atmosphere (Danjon's enlargement of the Earth, with "
        "Astronomy Engine's figure).");
    notes.emplace_back(
        "Exit status: 0 done, also when a reader stops early (| head); 1 something "
        "was left out (a place row that cannot be "
        "used, a date that cannot be computed, each named on standard error, every "
        "other written), the output could not be written or a calendar would hold "
        "no event, or for now --is: the light is another, or the Moon is not as "
        "asked; 2 the command cannot run as given (a bad option, a "
        "places file that cannot be opened or read, elevation files that cannot be used, a "
        "zone of --tz or for "
        "--lat and --lon on a machine without the zone database).");
    return notes;
}

std::string HelpFooter() {
    std::string footer = "Examples:\n";
    for (const std::string& example : HelpExamples()) {
        Append(footer, "  ", example, "\n");
    }
    const std::vector<std::string> notes = HelpNotes();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The newline goes before each note but the first, which already starts a line because the
        // last example ended one. The footer therefore ends without a newline.
        Append(footer, i == 0 ? "" : "\n", notes[i]);
    }
    return footer;
}

// Takes the help by value, edits that copy and returns it.
std::string WithUsageLines(std::string help) {
    // Must match what CLI11 prints to the character, newline included: if the program's name or
    // CLI11's wording changes, the search finds nothing and the help goes out with CLI11's line.
    constexpr std::string_view Cli11Usage = "Usage: daylit [OPTIONS]\n";
    std::string usage;
    for (const std::string& line : UsageLines()) {
        // The seven spaces are as wide as "Usage: ", so later forms line up under the first. Each
        // line ends in a newline, which makes up for the one removed with CLI11's line.
        Append(usage, usage.empty() ? "Usage: " : "       ", line, "\n");
    }
    const std::size_t at = help.find(Cli11Usage);
    // Only the first occurrence is replaced; without one the help is returned unchanged, not
    // treated as an error.
    if (at != std::string::npos) {
        help.replace(at, Cli11Usage.size(), usage);
    }
    return help;
}

} // namespace daylit
