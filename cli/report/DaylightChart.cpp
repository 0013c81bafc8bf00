#include "DaylightChart.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"
#include "DecimalText.h"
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
constexpr int PlotWidth = 738;
constexpr int PlotHeight = 360; // a quarter pixel per minute
constexpr int MinutesPerDay = 1440;

// The bands from the dimmest light to the brightest: each is drawn over the one before.
struct TBand {
    const char* Style;
    TEventKindIndex Dawn;
    TEventKindIndex Dusk;
    double Threshold;
};
constexpr std::array<TBand, 4> Bands = {{
    {"a", AstronomicalDawnKind, AstronomicalDuskKind, AstronomicalAltitude},
    {"n", NauticalDawnKind, NauticalDuskKind, NauticalAltitude},
    {"c", CivilDawnKind, CivilDuskKind, CivilAltitude},
    {"d", SunriseKind, SunsetKind, SunriseAltitude},
}};

constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An event where the date's search found it, NoEvent where it did not.
double SearchDayNumber(const TEventSlot& event) {
    return event ? event->SearchDayNumber : NoEvent;
}

// When the Sun is at or above the band's altitude around this day's noon, as day numbers. A
// missing dusk means the dusk scan ran a whole day past noon in that light, a missing dawn
// that the dawn scan ran a whole day before it.
std::optional<std::pair<double, double>> LitSpan(const TDayRecord& day, const TBand& band) {
    if (day.Skipped || day.HighestAltitude < band.Threshold) {
        return std::nullopt;
    }
    const double dawn = SearchDayNumber(day.Events[band.Dawn]);
    const double dusk = SearchDayNumber(day.Events[band.Dusk]);
    const double noon = SearchDayNumber(day.Events[NoonKind]);
    if (dusk == NoEvent) {
        return std::pair{noon - 1.0, noon + 1.0};
    }
    return std::pair{dawn == NoEvent ? noon - 1.0 : dawn, dusk};
}

int MinuteOfDay(double dayNumber, double dayStart) {
    const double minutes = std::nearbyint((dayNumber - dayStart) * MinutesPerDay);
    return static_cast<int>(std::clamp(minutes, 0.0, double(MinutesPerDay)));
}

std::string Number(double value) {
    std::string s = FixedDecimal(value, 1);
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
        default:
            // Control characters are not allowed in XML 1.0.
            escaped += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? ' ' : c;
        }
    }
    return escaped;
}

// The pieces sorted, with those that touch or overlap joined.
std::vector<std::pair<int, int>> Merged(std::vector<std::pair<int, int>> pieces) {
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& piece : pieces) {
        if (!merged.empty() && piece.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, piece.second);
        } else {
            merged.push_back(piece);
        }
    }
    return merged;
}

// The axis marks under the plot as SVG path and text: every week for short ranges, every
// month's first day for ranges of months, every few years' first day for longer ones.
std::pair<std::string, std::string> AxisMarks(year_month_day first, year_month_day last) {
    const sys_days firstDay{first};
    const int columns = static_cast<int>((sys_days{last} - firstDay).count()) + 1;
    std::string ticks;
    std::string labels;
    const auto mark = [&](sys_days date, const std::string& label) {
        const std::string x =
            Number(PlotLeft + (date - firstDay).count() * double(PlotWidth) / columns);
        Append(ticks, "M", x, " ", std::to_string(PlotTop + PlotHeight), "v5");
        Append(labels, "<text x=\"", x, "\" y=\"", std::to_string(PlotTop + PlotHeight + 18), "\">",
               label, "</text>");
    };
    if (columns <= 93) {
        for (int column = 0; column < columns; column += 7) {
            const year_month_day date{firstDay + days{column}};
            char text[8];
            std::snprintf(text, sizeof text, "%02u-%02u", static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()));
            mark(sys_days{date}, text);
        }
    } else if (columns <= 1100) {
        for (year_month month = first.year() / first.month(); month <= last.year() / last.month();
             month += months{1}) {
            const sys_days day =
                month == first.year() / first.month() ? firstDay : sys_days{month / 1};
            std::string label = MonthNames[static_cast<unsigned>(month.month()) - 1];
            if (month.month() == January || day == firstDay) {
                Append(label, " ", std::to_string(static_cast<int>(month.year())));
            }
            mark(day, label);
        }
    } else {
        // Round steps, so that a thousand years read 2000, 2100, ... rather than odd years.
        const int years = columns / 365;
        int step = 1;
        for (const int round : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000}) {
            step = round;
            if (years / step < 12) {
                break;
            }
        }
        for (int y = static_cast<int>(first.year()); y <= static_cast<int>(last.year()); ++y) {
            const sys_days newYear{year{y} / January / 1};
            if (y % step == 0 && newYear >= firstDay && newYear <= sys_days{last}) {
                mark(newYear, std::to_string(y));
            }
        }
    }
    return {ticks, labels};
}

} // namespace

TDaylightChart::TDaylightChart(const TPlace& place, year_month_day first, year_month_day last)
    : Place(place), First(first), Last(last),
      ColumnCount(static_cast<int>((sys_days{last} - sys_days{first}).count()) + 1),
      PixelColumns(std::min(ColumnCount, PlotWidth)),
      Stride(std::max(1, ColumnCount / (PlotWidth * SamplesPerPixel))) {}

bool TDaylightChart::IsDrawn(long long column) const {
    return column >= 0 && column < ColumnCount && column % Stride == 0;
}

bool TDaylightChart::Needs(sys_days date) const {
    const long long column = (date - sys_days{First}).count();
    return IsDrawn(column - 1) || IsDrawn(column) || IsDrawn(column + 1);
}

void TDaylightChart::Add(const TDayRecord& day) {
    if (day.Skipped && day.Date >= First && day.Date <= Last) {
        SkippedDates.push_back(day.Date);
    }
    Window.push_back(day);
    if (Window.size() > 3) {
        Window.erase(Window.begin());
    }
    if (Window.size() < 3 || Window[2].DayNumber - Window[0].DayNumber != 2.0) {
        return;
    }
    const long long column = (sys_days{Window[1].Date} - sys_days{First}).count();
    if (IsDrawn(column)) {
        Column = static_cast<int>(column);
        DrawColumn(Window[0], Window[1], Window[2]);
    }
}

void TDaylightChart::FlushRun(std::size_t band) {
    TBandRun& run = Runs[band];
    for (const auto& [from, to] : run.Pieces) {
        Append(BandPaths[band], "M", std::to_string(run.StartColumn), " ", std::to_string(from),
               "V", std::to_string(to), "h", std::to_string(run.Columns), "V", std::to_string(from),
               "z");
    }
    run = TBandRun{};
}

void TDaylightChart::DrawColumn(const TDayRecord& before, const TDayRecord& day,
                                const TDayRecord& after) {
    // A date the clocks skip keeps an empty column.
    if (day.Skipped) {
        return;
    }
    const int pixel = static_cast<int>(static_cast<long long>(Column) * PixelColumns / ColumnCount);
    if (pixel != Pixel) {
        DrawPixel();
        Pixel = pixel;
    }
    const double start = day.DayNumber;
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        TPieces& pieces = PixelPieces[b];
        for (const TDayRecord* source : {&before, &day, &after}) {
            const auto span = LitSpan(*source, Bands[b]);
            if (!span) {
                continue;
            }
            const int from = MinuteOfDay(span->first, start);
            const int to = MinuteOfDay(span->second, start);
            if (from < to) {
                pieces.emplace_back(from, to);
            }
        }
        pieces = Merged(std::move(pieces));
    }
    PixelNoonMinutes += std::clamp((SearchDayNumber(day.Events[NoonKind]) - start) * MinutesPerDay,
                                   0.0, double(MinutesPerDay));
    ++PixelDates;
}

void TDaylightChart::DrawPixel() {
    if (Pixel < 0) {
        return;
    }
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        TBandRun& run = Runs[b];
        if (run.Columns > 0 && run.Pieces == PixelPieces[b] &&
            run.StartColumn + run.Columns == Pixel) {
            ++run.Columns;
        } else {
            FlushRun(b);
            run.Pieces = PixelPieces[b];
            run.StartColumn = Pixel;
            run.Columns = 1;
        }
        PixelPieces[b].clear();
    }

    const double noonMinute = PixelNoonMinutes / PixelDates;
    const double x = PlotLeft + (Pixel + 0.5) * double(PlotWidth) / PixelColumns;
    const double y = PlotTop + PlotHeight - noonMinute * PlotHeight / MinutesPerDay;
    const bool joined = LastNoonMinute && std::abs(*LastNoonMinute - noonMinute) < 720.0;
    Append(NoonPath, joined ? "L" : "M", Number(x), " ", Number(y));
    LastNoonMinute = noonMinute;
    PixelNoonMinutes = 0.0;
    PixelDates = 0;
}

std::string TDaylightChart::Svg() const {
    // The last pixel column, and the runs still open when it was drawn.
    auto chart = *this;
    chart.DrawPixel();
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        chart.FlushRun(b);
    }
    const auto n = [](int value) { return std::to_string(value); };
    const int plotBottom = PlotTop + PlotHeight;

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Append(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", n(Width), "\" height=\"",
           n(Height), "\" viewBox=\"0 0 ", n(Width), " ", n(Height),
           "\" font-family=\"DejaVu Sans,Arial,sans-serif\" font-size=\"12\">\n");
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
    Append(svg, "<text x=\"", n(Width / 2), "\" y=\"24\" class=\"x\" font-size=\"16\">",
           XmlText(title), "</text>\n");
    Append(svg, "<text x=\"", n(Width / 2), "\" y=\"44\" class=\"x\">", DateText(First), " to ",
           DateText(Last), "</text>\n");

    // The plot: night underneath, then each band of more light over it, in days across and
    // minutes up.
    Append(svg, "<rect x=\"", n(PlotLeft), "\" y=\"", n(PlotTop), "\" width=\"", n(PlotWidth),
           "\" height=\"", n(PlotHeight), "\" fill=\"#101a33\"/>\n");
    char scale[64];
    std::snprintf(scale, sizeof scale, "scale(%.6g %.6g)", double(PlotWidth) / PixelColumns,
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
    for (int hour = 0; hour <= 24; hour += 3) {
        const std::string y = Number(plotBottom - hour * 60.0 * PlotHeight / MinutesPerDay);
        Append(grid, "M", n(PlotLeft), " ", y, "h", n(PlotWidth));
        char text[8];
        std::snprintf(text, sizeof text, "%02d:00", hour);
        Append(hourLabels, "<text x=\"", n(PlotLeft - 6), "\" y=\"", y, "\" dy=\"4\">", text,
               "</text>");
    }
    Append(svg, "<path class=\"g\" d=\"", grid, "\"/>\n");
    Append(svg, "<path d=\"", chart.NoonPath,
           "\" stroke=\"#e0662b\" stroke-width=\"1.5\" fill=\"none\"/>\n");
    Append(svg, "<rect class=\"k\" x=\"", n(PlotLeft), "\" y=\"", n(PlotTop), "\" width=\"",
           n(PlotWidth), "\" height=\"", n(PlotHeight), "\"/>\n");
    const auto [ticks, tickLabels] = AxisMarks(First, Last);
    if (!ticks.empty()) {
        Append(svg, "<path class=\"k\" d=\"", ticks, "\"/>\n");
    }
    Append(svg, "<g class=\"y\">", hourLabels, "</g>\n");
    Append(svg, "<g class=\"x\">", tickLabels, "</g>\n");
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

bool TChartReport::Needs(sys_days date) const {
    return Chart.Needs(date);
}

void TChartReport::Day(const TPlace& /*place*/, const TDayRecord& day) {
    Model = day.Model;
    Chart.Add(day);
}

void TChartReport::Finish() {
    std::string svg = Chart.Svg();
    // Each date the clocks skip, drawn as an empty column, named after the XML declaration.
    std::string notes;
    for (const year_month_day date : Chart.Skipped()) {
        Append(notes, "<!-- ", DateText(date), ": ", SkippedDateNote, " -->\n");
    }
    svg.insert(svg.find('\n') + 1, notes);
    // A model that names itself says so after the XML declaration.
    if (Model && Model->NamedInOutput) {
        svg.insert(svg.find('\n') + 1, Joined("<!-- daylit model ", Model->Name, " -->\n"));
    }
    Emit(svg);
}

} // namespace daylit
