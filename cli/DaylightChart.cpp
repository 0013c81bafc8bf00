/*
 * Draws a range of dates as an SVG chart, with dates across and local time upwards. Days pass
 * through a window of three, and the middle one becomes a column, because light of the
 * neighbouring days can reach into its date. For the columns to match the dates, days must arrive
 * in order from the day before the first to the day after the last. Equal neighbouring columns are
 * gathered into runs and written as rectangles, and Svg puts the collected paths, labels and
 * legend together. The report class feeds the chart and hands over the finished text at the end.
 */
#include "DaylightChart.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "TextJoin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr int Width = 820;
constexpr int Height = 520;
constexpr int PlotLeft = 62;
constexpr int PlotTop = 62;
// The plot ends at 62 + 738 = 800, which leaves 20 pixels on the right, and at 62 + 360 = 422,
// which leaves 98 below for tick labels and the legend.
constexpr int PlotWidth = 738;
constexpr int PlotHeight = 360; // a quarter pixel per minute
constexpr int MinutesPerDay = 1440;

// The bands from the dimmest light to the brightest: each is drawn over the one before.
struct TBand {
    // The CSS class of the band's path; it must match a class in the style element that Svg
    // writes.
    const char* Style;
    double TSunEvents::*Dawn;
    double TSunEvents::*Dusk;
    double Threshold;
};
// The index of a band here is also its index in Runs and BandPaths.
constexpr std::array<TBand, 4> Bands = {{
    {"a", &TSunEvents::AstronomicalDawn, &TSunEvents::AstronomicalDusk, AstronomicalAltitude},
    {"n", &TSunEvents::NauticalDawn, &TSunEvents::NauticalDusk, NauticalAltitude},
    {"c", &TSunEvents::CivilDawn, &TSunEvents::CivilDusk, CivilAltitude},
    {"d", &TSunEvents::Sunrise, &TSunEvents::Sunset, SunriseAltitude},
}};

constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// When the Sun is at or above the band's altitude around this day's noon, as day numbers. A
// missing dusk means the dusk scan ran a whole day past noon in that light, a missing dawn
// that the dawn scan ran a whole day before it.
std::optional<std::pair<double, double>> LitSpan(const TSunDay& day, const TBand& band) {
    // This test has to come first: a Sun that stays below the threshold may have no dusk either,
    // and the next test would read that as light all round the clock.
    if (day.HighestAltitude < band.Threshold) {
        return std::nullopt;
    }
    const double dawn = day.Events.*band.Dawn;
    const double dusk = day.Events.*band.Dusk;
    const double noon = day.Events.Noon;
    // The span of two days is wider than any date; MinuteOfDay cuts it to the one being drawn.
    if (dusk == NoEvent) {
        return std::pair{noon - 1.0, noon + 1.0};
    }
    return std::pair{dawn == NoEvent ? noon - 1.0 : dawn, dusk};
}

// Rounds to the nearest minute and clamps to the date. A quarter of a day after the start gives
// 360, and a time two hours before the start gives 0 instead of -120.
int MinuteOfDay(double dayNumber, double dayStart) {
    const double minutes = std::nearbyint((dayNumber - dayStart) * MinutesPerDay);
    return static_cast<int>(std::clamp(minutes, 0.0, double(MinutesPerDay)));
}

// Keeps one decimal and drops a zero one to shorten the paths: 62.0 becomes "62", while 62.5 stays
// as it is.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) {
        s.resize(s.size() - 2);
    }
    return s;
}

std::string XmlText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        // The cast matters where char is signed: bytes of UTF-8 sequences would be negative there
        // and would be replaced like control characters. Line breaks become spaces as well.
        default:
            // Control characters are not allowed in XML 1.0.
            escaped += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? ' ' : c;
        }
    }
    return escaped;
}

} // namespace

// Both end dates get a column, so 1 January to 31 December 2002 gives 364 + 1 = 365.
TDaylightChart::TDaylightChart(const TPlace& place, year_month_day first, year_month_day last)
    : Place(place), First(first), Last(last),
      ColumnCount(static_cast<int>((sys_days{last} - sys_days{first}).count()) + 1) {}

void TDaylightChart::Add(const TSunDay& day) {
    Window.push_back(day);
    if (Window.size() > 3) {
        Window.erase(Window.begin());
    }
    // Nothing is drawn until the third day arrives, and days past the last column are ignored.
    if (Window.size() == 3 && Column < ColumnCount) {
        DrawColumn(Window[0], Window[1], Window[2]);
        ++Column;
    }
}

// Writes each piece of the run as a closed rectangle in units of columns and minutes, which Svg
// scales to pixels. A run of 5 columns from column 10 with light from minute 360 to 1080 gives
// "M10 360V1080h5V360z". The reset at the end means that a second flush adds nothing.
void TDaylightChart::FlushRun(std::size_t band) {
    TBandRun& run = Runs[band];
    for (const auto& [from, to] : run.Pieces) {
        Append(BandPaths[band], "M", std::to_string(run.StartColumn), " ", std::to_string(from),
               "V", std::to_string(to), "h", std::to_string(run.Columns), "V", std::to_string(from),
               "z");
    }
    run = TBandRun{};
}

void TDaylightChart::DrawColumn(const TSunDay& before, const TSunDay& day, const TSunDay& after) {
    const double start = day.DayNumber;
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        std::vector<std::pair<int, int>> pieces;
        // If the day before has its dusk at 00:30, its span clamps to minutes 0 to 30 of this
        // date, a piece that this day's own events would not show.
        for (const TSunDay* source : {&before, &day, &after}) {
            const auto span = LitSpan(*source, Bands[b]);
            if (!span) {
                continue;
            }
            const int from = MinuteOfDay(span->first, start);
            const int to = MinuteOfDay(span->second, start);
            // A span wholly outside the date has both ends clamped to the same edge and is dropped
            // here.
            if (from < to) {
                pieces.emplace_back(from, to);
            }
        }
        // Sorting by start lets a single pass join pieces that overlap or touch: 0 to 30 and 30 to
        // 1080 become 0 to 1080. The maximum keeps the end of a piece that contains the next one.
        // The merged form also makes equal light compare equal below.
        std::sort(pieces.begin(), pieces.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& piece : pieces) {
            if (!merged.empty() && piece.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, piece.second);
            } else {
                merged.push_back(piece);
            }
        }
        TBandRun& run = Runs[b];
        // A fresh run has no pieces and would equal a day without light, so the column count is
        // tested too. Days without light form runs as well, which write nothing when flushed.
        if (run.Columns > 0 && run.Pieces == merged) {
            ++run.Columns;
            continue;
        }
        // The old run must be written before its start and pieces are replaced.
        FlushRun(b);
        run.Pieces = std::move(merged);
        run.StartColumn = Column;
        run.Columns = 1;
    }

    const double xScale = double(PlotWidth) / ColumnCount;
    const double noonMinute =
        std::clamp((day.Events.Noon - start) * MinutesPerDay, 0.0, double(MinutesPerDay));
    // The noon point sits in the middle of its column. SVG's y grows downwards, so the minutes are
    // subtracted from the bottom edge: minute 720 lands at 62 + 360 - 180 = 242.
    const double x = PlotLeft + (Column + 0.5) * xScale;
    const double y = PlotTop + PlotHeight - noonMinute * PlotHeight / MinutesPerDay;
    // A jump of half a day or more means that noon has passed midnight and come back at the other
    // edge; a new subpath avoids a line across the whole plot.
    const bool joined = LastNoonMinute && std::abs(*LastNoonMinute - noonMinute) < 720.0;
    Append(NoonPath, joined ? "L" : "M", Number(x), " ", Number(y));
    LastNoonMinute = noonMinute;

    // Axis marks: every month's first day for ranges of months, every year's for longer ones,
    // and every week for short ranges.
    const year_month_day date = day.Date;
    std::string label;
    if (ColumnCount <= 93) {
        if (Column % 7 == 0) {
            char text[8];
            std::snprintf(text, sizeof text, "%02u-%02u", static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()));
            label = text;
        }
    } else if (ColumnCount <= 1100) {
        // The first column is labelled even in mid-month and carries the year: a range from 15
        // March 2002 starts with "Mar 2002", followed by "Apr".
        if (date.day() == std::chrono::day{1} || Column == 0) {
            label = MonthNames[static_cast<unsigned>(date.month()) - 1];
            if (date.month() == January || Column == 0) {
                Append(label, " ", std::to_string(static_cast<int>(date.year())));
            }
        }
    } else {
        // Widens the step so that about a dozen labels remain. A century of 36525 columns gives
        // 100 / 12 + 1 = 9 in whole numbers, so the years divisible by 9 are labelled.
        const int yearStep = std::max(1, ColumnCount / 365 / 12 + 1);
        if (date.month() == January && date.day() == std::chrono::day{1} &&
            static_cast<int>(date.year()) % yearStep == 0) {
            label = std::to_string(static_cast<int>(date.year()));
        }
    }
    if (!label.empty()) {
        // Ticks stand at the left edge of the column, where the date begins.
        const std::string tickX = Number(PlotLeft + Column * xScale);
        Append(Ticks, "M", tickX, " ", std::to_string(PlotTop + PlotHeight), "v5");
        Append(TickLabels, "<text x=\"", tickX, "\" y=\"",
               std::to_string(PlotTop + PlotHeight + 18), "\">", label, "</text>");
    }
}

// Flushes the open runs in a copy, so the chart itself stays unchanged and can take more days
// afterwards.
std::string TDaylightChart::Svg() const {
    // Runs still open when the last column was drawn.
    auto chart = *this;
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        chart.FlushRun(b);
    }
    const auto n = [](int value) { return std::to_string(value); };
    const int plotBottom = PlotTop + PlotHeight;

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Append(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", n(Width), "\" height=\"",
           n(Height), "\" viewBox=\"0 0 ", n(Width), " ", n(Height),
           "\" font-family=\"DejaVu Sans,Arial,sans-serif\" font-size=\"12\">\n");
    // The legend repeats these fills and the night colour as literals, so a change of colour has
    // to be made in both places.
    Append(svg, "<style>.a{fill:#2c3f73}.n{fill:#4d6fb0}.c{fill:#8fb3e3}.d{fill:#ffe7a0}",
           ".g{stroke:#fff;stroke-opacity:.25;fill:none}.k{stroke:#333;fill:none}",
           ".x{text-anchor:middle}.y{text-anchor:end}</style>\n");
    Append(svg, "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n");

    std::string title = "Daylight";
    if (!Place.Name.empty()) {
        Append(title, " at ", Place.Name);
    }
    Append(title, ": ", FormatDegMin(LatitudeKind, Place.Latitude), " ",
           FormatDegMin(LongitudeKind, Place.Longitude), ", zone ",
           ZoneWithOffsets(Place.Zone, Place.Zone.OffsetsBetween(First, Last)));
    // The title is escaped once, as a whole, because the place's name may hold characters that are
    // special in XML.
    Append(svg, "<text x=\"", n(Width / 2), "\" y=\"24\" class=\"x\" font-size=\"16\">",
           XmlText(title), "</text>\n");
    Append(svg, "<text x=\"", n(Width / 2), "\" y=\"44\" class=\"x\">", DateText(First), " to ",
           DateText(Last), "</text>\n");

    // The plot: night underneath, then each band of more light over it, in days across and
    // minutes up.
    Append(svg, "<rect x=\"", n(PlotLeft), "\" y=\"", n(PlotTop), "\" width=\"", n(PlotWidth),
           "\" height=\"", n(PlotHeight), "\" fill=\"#101a33\"/>\n");
    // The negative y factor turns the axis, so that minutes grow upwards from the bottom edge. For
    // 365 columns the text is "scale(2.02192 -0.25)".
    char scale[64];
    std::snprintf(scale, sizeof scale, "scale(%.6g %.6g)", double(PlotWidth) / ColumnCount,
                  -double(PlotHeight) / MinutesPerDay);
    Append(svg, "<g transform=\"translate(", n(PlotLeft), " ", n(plotBottom), ") ", scale,
           "\" shape-rendering=\"crispEdges\">\n");
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        if (!chart.BandPaths[b].empty()) {
            Append(svg, "<path class=\"", Bands[b].Style, "\" d=\"", chart.BandPaths[b], "\"/>\n");
        }
    }
    svg += "</g>\n";

    // Hour lines and labels every three hours.
    std::string grid;
    std::string hourLabels;
    // Both midnights get a line. Hour 6 lies 90 pixels above the bottom, at y = 332.
    for (int hour = 0; hour <= 24; hour += 3) {
        const std::string y = Number(plotBottom - hour * 60.0 * PlotHeight / MinutesPerDay);
        Append(grid, "M", n(PlotLeft), " ", y, "h", n(PlotWidth));
        char text[8];
        std::snprintf(text, sizeof text, "%02d:00", hour);
        Append(hourLabels, "<text x=\"", n(PlotLeft - 6), "\" y=\"", y, "\" dy=\"4\">", text,
               "</text>");
    }
    // The grid, the noon line and the frame follow the bands because later SVG elements cover
    // earlier ones.
    Append(svg, "<path class=\"g\" d=\"", grid, "\"/>\n");
    Append(svg, "<path d=\"", NoonPath,
           "\" stroke=\"#e0662b\" stroke-width=\"1.5\" fill=\"none\"/>\n");
    Append(svg, "<rect class=\"k\" x=\"", n(PlotLeft), "\" y=\"", n(PlotTop), "\" width=\"",
           n(PlotWidth), "\" height=\"", n(PlotHeight), "\"/>\n");
    if (!Ticks.empty()) {
        Append(svg, "<path class=\"k\" d=\"", Ticks, "\"/>\n");
    }
    Append(svg, "<g class=\"y\">", hourLabels, "</g>\n");
    Append(svg, "<g class=\"x\">", TickLabels, "</g>\n");
    Append(svg, "<text transform=\"translate(16 ", n(PlotTop + PlotHeight / 2),
           ") rotate(-90)\" class=\"x\">local time (zone ", XmlText(ZoneText(Place.Zone)),
           ")</text>\n");

    // Legend.
    const struct {
        const char* Fill;
        const char* Caption;
    } legend[] = {{"#101a33", "night"},
                  {"#2c3f73", "astronomical twilight"},
                  {"#4d6fb0", "nautical twilight"},
                  {"#8fb3e3", "civil twilight"},
                  {"#ffe7a0", "day"}};
    int x = PlotLeft;
    const int y = Height - 22;
    svg += "<g>";
    for (const auto& entry : legend) {
        Append(svg, "<rect x=\"", n(x), "\" y=\"", n(y - 10),
               "\" width=\"12\" height=\"12\" fill=\"", entry.Fill,
               "\" stroke=\"#333\"/><text x=\"", n(x + 17), "\" y=\"", n(y), "\">", entry.Caption,
               "</text>");
        // Estimates the caption's width at 7 pixels a character, as no font metrics are at hand:
        // "night" moves the next entry by 30 + 35 = 65 pixels.
        x += 30 + static_cast<int>(std::string_view(entry.Caption).size()) * 7;
    }
    Append(svg, "<path d=\"M", n(x), " ", n(y - 4),
           "h14\" stroke=\"#e0662b\" stroke-width=\"2\"/><text x=\"", n(x + 19), "\" y=\"", n(y),
           "\">noon</text>");
    svg += "</g>\n</svg>\n";
    return svg;
}

TChartReport::TChartReport(const TPlace& place, year_month_day first, year_month_day last,
                           std::function<void(const std::string&)> emit)
    : Chart(place, first, last), Emit(std::move(emit)) {}

// The place is ignored because the chart keeps the one given at construction, so a report serves a
// single place.
void TChartReport::Day(const TPlace& /*place*/, const TSunDay& day) {
    Chart.Add(day);
}

// The text is built and handed over only here, so this call has to follow the last Day.
void TChartReport::Finish() {
    Emit(Chart.Svg());
}

} // namespace daylit
