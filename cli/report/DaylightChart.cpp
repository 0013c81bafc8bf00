#include "DaylightChart.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "SvgText.h"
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

// The Moon's band: a pale veil, fainter the less of the disc is lit, never quite gone.
double MoonOpacity(double illumination) {
    return 0.1 + 0.4 * illumination;
}

constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An event where the date's search found it, NoEvent where it did not.
double SearchDayNumber(const TEventSlot& event) {
    return event ? event->SearchDayNumber : NoEvent;
}

// For a model that searches around noon rather than the whole date: when the Sun is at or
// above the band's altitude around this day's noon, as day numbers. A missing dusk means the
// dusk scan ran a whole day past noon in that light, a missing dawn that the dawn scan ran a
// whole day before it; such a model may miss a crossing that lies beyond its scans.
std::optional<std::pair<double, double>> ScannedSpan(const TDayRecord& day, const TBand& band) {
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

// A change of light: the Sun (or the Moon) crossing a line up or down, as a day number on the
// clock of the date drawn.
struct TCrossing {
    double DayNumber;
    bool Up;
};

// The crossings of a record that fall in the date drawn, which begins at start on the clock of
// day; a neighbour's record may have been searched on another clock.
class TCrossings {
  public:
    explicit TCrossings(const TDayRecord& day)
        : Start(day.DayNumber), Offset(day.Zone.SearchOffsetSeconds) {}

    void Add(const TDayRecord& source, const TEventSlot& event, bool up) {
        if (!event) {
            return;
        }
        const double dayNumber =
            event->SearchDayNumber + (Offset - source.Zone.SearchOffsetSeconds) / 86400.0;
        if (dayNumber >= Start && dayNumber < Start + 1.0) {
            Found.push_back({dayNumber, up});
        }
    }

    // In time order.
    const std::vector<TCrossing>& Sorted() {
        std::stable_sort(Found.begin(), Found.end(), [](const TCrossing& a, const TCrossing& b) {
            return a.DayNumber < b.DayNumber;
        });
        return Found;
    }

  private:
    double Start;
    int Offset;
    std::vector<TCrossing> Found;
};

int MinuteOfDay(double dayNumber, double dayStart) {
    const double minutes = std::nearbyint((dayNumber - dayStart) * MinutesPerDay);
    return static_cast<int>(std::clamp(minutes, 0.0, double(MinutesPerDay)));
}

// The minutes of the date above the line, from its crossings in time order and whether it
// begins above the line, which only matters where nothing crosses it in the date: otherwise
// the first crossing tells from which side it came.
std::vector<std::pair<int, int>> AbovePieces(const std::vector<TCrossing>& crossings, double start,
                                             bool aboveAtStart) {
    bool above = crossings.empty() ? aboveAtStart : !crossings.front().Up;
    int from = 0;
    std::vector<std::pair<int, int>> pieces;
    for (const TCrossing& crossing : crossings) {
        const int minute = MinuteOfDay(crossing.DayNumber, start);
        if (crossing.Up && !above) {
            from = minute;
        } else if (!crossing.Up && above && from < minute) {
            pieces.emplace_back(from, minute);
        }
        above = crossing.Up;
    }
    if (above && from < MinutesPerDay) {
        pieces.emplace_back(from, MinutesPerDay);
    }
    return pieces;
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
            SvgNumber(PlotLeft + (date - firstDay).count() * double(PlotWidth) / columns);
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

// The first of the values that has the role.
std::optional<std::size_t> ColumnOfRole(const std::vector<TValueColumn>& columns, TValueRole role) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Role == role) {
            return i;
        }
    }
    return std::nullopt;
}

// Where the days carry the Moon's values, the columns that the chart reads.
std::optional<TMoonColumns> FindMoonColumns(const std::vector<TValueColumn>& columns) {
    const auto rise = ColumnOfRole(columns, TValueRole::Rise);
    const auto set = ColumnOfRole(columns, TValueRole::Set);
    const auto illumination = ColumnOfRole(columns, TValueRole::Illumination);
    const auto alwaysUp = ColumnOfRole(columns, TValueRole::AlwaysUp);
    if (!rise || !set || !illumination || !alwaysUp) {
        return std::nullopt;
    }
    return TMoonColumns{*rise,
                        *set,
                        *illumination,
                        *alwaysUp,
                        ColumnOfRole(columns, TValueRole::NewMoon),
                        ColumnOfRole(columns, TValueRole::FullMoon)};
}

// What a pixel column stands for when it holds more than one date, for the line under the plot;
// empty when each holds one.
std::string ColumnCaption(int dates, int pixelColumns, int stride) {
    if (dates <= pixelColumns) {
        return "";
    }
    const int fewest = dates / pixelColumns;
    const int most = fewest + (dates % pixelColumns == 0 ? 0 : 1);
    std::string caption = Joined("Each column holds ", std::to_string(fewest));
    if (most != fewest) {
        Append(caption, " to ", std::to_string(most));
    }
    caption += " dates";
    if (stride > 1) {
        Append(caption, ", one in ", std::to_string(stride), " of them drawn");
    }
    return caption + ": a light is shown where any of them has it; noon is their mean.";
}

// Appends the run's pieces as rectangles in plot units (pixel columns across, minutes up).
void AppendRun(std::string& path, const std::vector<std::pair<int, int>>& pieces, int startColumn,
               int columns) {
    for (const auto& [from, to] : pieces) {
        Append(path, "M", std::to_string(startColumn), " ", std::to_string(from), "V",
               std::to_string(to), "h", std::to_string(columns), "V", std::to_string(from), "z");
    }
}

} // namespace

TDaylightChart::TDaylightChart(const TPlace& place, const std::vector<TValueColumn>& values,
                               year_month_day first, year_month_day last)
    : Place(place), Moon(FindMoonColumns(values)), First(first), Last(last),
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
    NoteMoonPhase(day);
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

void TDaylightChart::NoteMoonPhase(const TDayRecord& day) {
    if (!Moon || !Moon->NewMoon || !Moon->FullMoon || ColumnCount > LongestMoonMarkedRange ||
        day.Skipped || day.Date < First || day.Date > Last) {
        return;
    }
    const long long column = (sys_days{day.Date} - sys_days{First}).count();
    for (const auto& [phase, isNew] : {std::pair{*Moon->NewMoon, true}, {*Moon->FullMoon, false}}) {
        if (std::get<TEventPair>(day.Values[phase]).First) {
            MoonPhaseDates.push_back({static_cast<int>(column), isNew});
        }
    }
}

void TDaylightChart::FlushRun(std::size_t band) {
    TBandRun& run = Runs[band];
    AppendRun(BandPaths[band], run.Pieces, run.StartColumn, run.Columns);
    run = TBandRun{};
}

void TDaylightChart::FlushMoonRun() {
    AppendRun(MoonPaths[static_cast<std::size_t>(MoonRunShade)], MoonRun.Pieces,
              MoonRun.StartColumn, MoonRun.Columns);
    MoonRun = TBandRun{};
}

void TDaylightChart::DrawColumn(const TDayRecord& before, const TDayRecord& day,
                                const TDayRecord& after) {
    const int pixel = static_cast<int>(static_cast<long long>(Column) * PixelColumns / ColumnCount);
    if (pixel != Pixel) {
        DrawPixel();
        Pixel = pixel;
    }
    // A date the clocks skip has no light to add: a pixel column of such dates only stays empty.
    if (day.Skipped) {
        return;
    }
    const double start = day.DayNumber;
    const std::array<const TDayRecord*, 3> records = {&before, &day, &after};
    for (std::size_t b = 0; b < Bands.size(); ++b) {
        TCrossings crossings(day);
        for (const TDayRecord* source : records) {
            for (const TDayEvents* events :
                 {&source->Events, source->Details ? &source->Details->Also : nullptr}) {
                if (events != nullptr) {
                    crossings.Add(*source, (*events)[Bands[b].Dawn], true);
                    crossings.Add(*source, (*events)[Bands[b].Dusk], false);
                }
            }
        }
        // With no crossing in the date the Sun stays on one side of the line all date long: the
        // side it is on at noon, where the model's own search is surest.
        TPieces& pieces = PixelPieces[b];
        const TPieces lit =
            AbovePieces(crossings.Sorted(), start, day.HighestAltitude >= Bands[b].Threshold);
        pieces.insert(pieces.end(), lit.begin(), lit.end());
        if (!day.Model->SearchesWholeDate) {
            for (const TDayRecord* source : records) {
                if (const auto span = ScannedSpan(*source, Bands[b])) {
                    pieces.emplace_back(MinuteOfDay(span->first, start),
                                        MinuteOfDay(span->second, start));
                }
            }
        }
        std::erase_if(pieces, [](const auto& piece) { return piece.first >= piece.second; });
        pieces = Merged(std::move(pieces));
    }
    if (Moon) {
        TCrossings crossings(day);
        for (const TDayRecord* source : records) {
            if (source->Skipped) {
                continue;
            }
            for (const auto& [column, up] : {std::pair{Moon->Rise, true}, {Moon->Set, false}}) {
                const auto& pair = std::get<TEventPair>(source->Values[column]);
                crossings.Add(*source, pair.First, up);
                crossings.Add(*source, pair.Second, up);
            }
        }
        const TPieces up =
            AbovePieces(crossings.Sorted(), start, std::get<bool>(day.Values[Moon->AlwaysUp]));
        PixelMoonPieces.insert(PixelMoonPieces.end(), up.begin(), up.end());
        PixelMoonPieces = Merged(std::move(PixelMoonPieces));
        PixelIllumination += std::get<double>(day.Values[Moon->Illumination]);
    }
    PixelNoonMinutes += std::clamp((SearchDayNumber(day.Events[NoonKind]) - start) * MinutesPerDay,
                                   0.0, double(MinutesPerDay));
    ++PixelDates;
}

void TDaylightChart::DrawPixel() {
    if (Pixel < 0) {
        return;
    }
    if (PixelDates == 0) {
        // Only dates the clocks skip: neither light nor night, and no noon to join across.
        EmptyPixels.push_back(Pixel);
        LastNoonMinute.reset();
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
    if (Moon) {
        const int shade =
            std::clamp(static_cast<int>(std::lround(PixelIllumination / PixelDates * 10.0)), 0,
                       MoonShades - 1);
        if (MoonRun.Columns > 0 && MoonRun.Pieces == PixelMoonPieces && MoonRunShade == shade &&
            MoonRun.StartColumn + MoonRun.Columns == Pixel) {
            ++MoonRun.Columns;
        } else {
            FlushMoonRun();
            MoonRun = TBandRun{PixelMoonPieces, Pixel, 1};
            MoonRunShade = shade;
        }
        PixelMoonPieces.clear();
        PixelIllumination = 0.0;
    }

    const double noonMinute = PixelNoonMinutes / PixelDates;
    const double x = PlotLeft + (Pixel + 0.5) * double(PlotWidth) / PixelColumns;
    const double y = PlotTop + PlotHeight - noonMinute * PlotHeight / MinutesPerDay;
    const bool joined = LastNoonMinute && std::abs(*LastNoonMinute - noonMinute) < 720.0;
    Append(NoonPath, joined ? "L" : "M", SvgNumber(x), " ", SvgNumber(y));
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
    chart.FlushMoonRun();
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

    const std::string where =
        Joined(": ", FormatDegMin(LatitudeKind, Place.Latitude), " ",
               FormatDegMin(LongitudeKind, Place.Longitude), ", zone ",
               ZoneWithOffsets(Place.Zone, Place.Zone.OffsetsBetween(First, Last)));
    const std::string title = PictureTitle("Daylight", Place.Name, where);
    Append(svg, "<text x=\"", n(Width / 2), "\" y=\"24\" class=\"x\" font-size=\"16\">",
           XmlText(title), "</text>\n");
    Append(svg, "<text x=\"", n(Width / 2), "\" y=\"44\" class=\"x\">", DateText(First), " to ",
           DateText(Last), "</text>\n");

    // The plot: night underneath, then each band of more light over it, in days across and
    // minutes up.
    Append(svg, "<rect x=\"", n(PlotLeft), "\" y=\"", n(PlotTop), "\" width=\"", n(PlotWidth),
           "\" height=\"", n(PlotHeight), "\" fill=\"", NightFill, "\"/>\n");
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
    // The Moon over the light, the more opaque the more of it is lit.
    for (std::size_t shade = 0; shade < chart.MoonPaths.size(); ++shade) {
        if (!chart.MoonPaths[shade].empty()) {
            Append(svg, "<path class=\"m\" fill=\"", MoonFill, "\" fill-opacity=\"",
                   FixedDecimal(MoonOpacity(static_cast<double>(shade) / (MoonShades - 1)), 2),
                   "\" d=\"", chart.MoonPaths[shade], "\"/>\n");
        }
    }
    if (!chart.EmptyPixels.empty()) {
        std::string empty;
        for (const int pixel : chart.EmptyPixels) {
            Append(empty, "M", n(pixel), " 0V", n(MinutesPerDay), "h1V0z");
        }
        Append(svg, "<path fill=\"#fff\" d=\"", empty, "\"/>\n");
    }
    svg += "</g>\n";
    if (Moon) {
        svg += MoonMarks();
    }

    // Hour lines and labels every three hours.
    std::string grid;
    std::string hourLabels;
    for (int hour = 0; hour <= 24; hour += 3) {
        const std::string y = SvgNumber(plotBottom - hour * 60.0 * PlotHeight / MinutesPerDay);
        Append(grid, "M", n(PlotLeft), " ", y, "h", n(PlotWidth));
        char text[8];
        std::snprintf(text, sizeof text, "%02d:00", hour);
        Append(hourLabels, "<text x=\"", n(PlotLeft - 6), "\" y=\"", y, "\" dy=\"4\">", text,
               "</text>");
    }
    Append(svg, "<path class=\"g\" d=\"", grid, "\"/>\n");
    Append(svg, "<path d=\"", chart.NoonPath, "\" stroke=\"", SunStroke,
           "\" stroke-width=\"1.5\" fill=\"none\"/>\n");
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

    if (const std::string caption = ColumnCaption(ColumnCount, PixelColumns, Stride);
        !caption.empty()) {
        Append(svg, "<text x=\"", n(Width / 2), "\" y=\"", n(Height - 50),
               "\" class=\"x\" font-size=\"11\">", caption, "</text>\n");
    }

    // Legend.
    const struct {
        const char* Fill;
        const char* Caption;
    } legend[] = {{NightFill, "night"},
                  {"#2c3f73", "astronomical twilight"},
                  {"#4d6fb0", "nautical twilight"},
                  {"#8fb3e3", "civil twilight"},
                  {DayFill, "day"}};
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
    Append(svg, "<path d=\"M", n(x), " ", n(y - 4), "h14\" stroke=\"", SunStroke,
           "\" stroke-width=\"2\"/><text x=\"", n(x + 19), "\" y=\"", n(y), "\">noon</text>");
    if (Moon) {
        x += 30 + 4 * 7;
        Append(svg, "<rect x=\"", n(x), "\" y=\"", n(y - 10),
               "\" width=\"12\" height=\"12\" fill=\"", NightFill, "\"/><rect x=\"", n(x),
               "\" y=\"", n(y - 10), "\" width=\"12\" height=\"12\" fill=\"", MoonFill,
               "\" fill-opacity=\"", FixedDecimal(MoonOpacity(1.0), 2),
               "\" stroke=\"#333\"/><text x=\"", n(x + 17), "\" y=\"", n(y), "\">moon up</text>");
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string TDaylightChart::MoonMarks() const {
    std::string marks;
    for (const auto& [column, isNew] : MoonPhaseDates) {
        const double x = PlotLeft + (static_cast<double>(column) + 0.5) * PlotWidth / ColumnCount;
        const sys_days date = sys_days{First} + days{column};
        Append(marks, "<circle cx=\"", SvgNumber(x), "\" cy=\"", std::to_string(PlotTop - 7),
               "\" r=\"4\" fill=\"", isNew ? "#101a33" : "#fff", "\" stroke=\"#333\"><title>",
               isNew ? "new moon " : "full moon ", DateText(year_month_day{date}),
               "</title></circle>");
    }
    return marks.empty() ? "" : Joined("<g>", marks, "</g>\n");
}

TChartReport::TChartReport(const TPlace& place, const TReportShape& shape,
                           std::function<void(const std::string&)> emit)
    : Chart(place, shape.Values, shape.First, shape.Last), Emit(std::move(emit)) {}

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
    if (Model && Model->SearchesWholeDate) {
        svg.insert(svg.find('\n') + 1, Joined("<!-- daylit model ", Model->Name, " -->\n"));
    }
    Emit(svg);
}

} // namespace daylit
