#include "SunPathDiagram.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DecimalText.h"
#include "PathReport.h"
#include "PngImage.h"
#include "SvgText.h"
#include "TextJoin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <vector>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr int Width = 820;
constexpr int Height = 700;
constexpr double CentreX = Width / 2.0;
constexpr double CentreY = 350.0;
constexpr double Radius = 240.0; // the horizon
constexpr minutes LineStep{5};

constexpr const char* ReferenceStroke = "#8fb3e3";
constexpr const char* MoonStroke = "#4d6fb0";
constexpr const char* GridStroke = "#c3cad6";

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Where a direction falls on the disc: the altitude by its distance from the zenith, the
// azimuth clockwise from north.
TSvgPoint PointOf(double azimuth, double altitude) {
    const double r = Radius * (90.0 - altitude) / 90.0;
    return {CentreX + r * std::sin(Radians(azimuth)), CentreY - r * std::cos(Radians(azimuth))};
}

// The direction where the line from a to b crosses the horizon, the azimuth taken the short way
// round.
TSvgPoint HorizonCrossing(const TSkyDirection& a, const TSkyDirection& b) {
    const double t = a.Altitude / (a.Altitude - b.Altitude);
    const double turn = std::remainder(b.Azimuth - a.Azimuth, 360.0);
    return PointOf(a.Azimuth + t * turn, 0.0);
}

// The path data of the directions above the horizon, each stretch above it drawn to the
// horizon where it rises and sets; empty where none is above it.
std::string AboveHorizon(const std::vector<TSkyDirection>& directions) {
    std::string d;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const TSkyDirection& here = directions[i];
        const bool up = here.Altitude >= 0.0;
        const bool wasUp = i > 0 && directions[i - 1].Altitude >= 0.0;
        if (up && !wasUp) {
            Append(d, "M",
                   i > 0 ? SvgCoordinates(HorizonCrossing(directions[i - 1], here))
                         : SvgCoordinates(PointOf(here.Azimuth, here.Altitude)));
        }
        if (up) {
            Append(d, "L", SvgCoordinates(PointOf(here.Azimuth, here.Altitude)));
        } else if (wasUp) {
            Append(d, "L", SvgCoordinates(HorizonCrossing(directions[i - 1], here)));
        }
    }
    return d;
}

// The rings every 30 degrees of altitude and the spokes every 30 degrees of azimuth, with their
// labels: the cardinal points by letter, the rest in degrees.
std::string Grid() {
    std::string lines;
    std::string labels;
    for (const int altitude : {30, 60}) {
        Append(lines, "<circle cx=\"", SvgNumber(CentreX), "\" cy=\"", SvgNumber(CentreY),
               "\" r=\"", SvgNumber(Radius * (90 - altitude) / 90.0), "\"/>");
        // Between the spokes, clear of the reference paths' labels to the north and south.
        const TSvgPoint at = PointOf(45.0, altitude);
        Append(labels, "<text x=\"", SvgNumber(at.X + 3), "\" y=\"", SvgNumber(at.Y - 3),
               "\" font-size=\"10\">", std::to_string(altitude), "\xC2\xB0</text>");
    }
    std::string spokes;
    for (int azimuth = 0; azimuth < 360; azimuth += 30) {
        Append(spokes, "M", SvgCoordinates({CentreX, CentreY}), "L",
               SvgCoordinates(PointOf(azimuth, 0.0)));
        const TSvgPoint at = PointOf(azimuth, -6.0);
        const bool cardinal = azimuth % 90 == 0;
        Append(labels, "<text class=\"x\" x=\"", SvgNumber(at.X), "\" y=\"", SvgNumber(at.Y + 4),
               cardinal ? "\" font-weight=\"bold\">" : "\" font-size=\"10\">",
               cardinal ? std::string(1, "NESW"[azimuth / 90])
                        : std::to_string(azimuth) + "\xC2\xB0",
               "</text>");
    }
    return Joined("<g class=\"g\">", lines, "<path d=\"", spokes, "\"/></g>\n<g>", labels,
                  "</g>\n");
}

// A dot and the hour at each whole hour of the clock with the Sun above the horizon.
std::string HourMarks(const TSkyPath& path) {
    std::string marks;
    for (const TPathRow& row : path.Rows) {
        const long long clock = ClockSeconds(row);
        if (clock % 3600 != 0 || row.Sun.Altitude < 0.0) {
            continue;
        }
        const TSvgPoint at = PointOf(row.Sun.Azimuth, row.Sun.Altitude);
        std::string hour;
        AppendPadded(hour, static_cast<long>(clock / 3600), 2);
        Append(marks, "<circle class=\"h\" cx=\"", SvgNumber(at.X), "\" cy=\"", SvgNumber(at.Y),
               "\" r=\"3\"><title>", hour, ":00</title></circle><text x=\"", SvgNumber(at.X + 5),
               "\" y=\"", SvgNumber(at.Y - 5), "\" font-size=\"10\">", hour, "</text>");
    }
    return marks.empty() ? "" : Joined("<g>", marks, "</g>\n");
}

// A ray from the zenith to the horizon at each rise and set of the Sun on the date, labelled
// with its azimuth outside the rim.
std::string RiseAndSetRays(const TSkyPath& path) {
    const TDayRecord day = path.Model.Day(path.Place, path.Date);
    std::string rays;
    const auto ray = [&](const TEventSlot& event, const char* style, const char* word) {
        if (!event || std::isnan(event->Angle)) {
            return;
        }
        const double azimuth = event->Angle;
        const TSvgPoint rim = PointOf(azimuth, 0.0);
        const TSvgPoint label = PointOf(azimuth, -14.0);
        const double east = std::sin(Radians(azimuth));
        const char* anchor = east > 0.3 ? "start" : east < -0.3 ? "end" : "middle";
        Append(rays, "<path class=\"", style, "\" d=\"M", SvgCoordinates({CentreX, CentreY}), "L",
               SvgCoordinates(rim), "\"/><text x=\"", SvgNumber(label.X), "\" y=\"",
               SvgNumber(label.Y + 4), "\" text-anchor=\"", anchor, "\">", word, " ",
               FixedDecimal(Hundredths(azimuth), 2), "\xC2\xB0</text>");
    };
    for (const TDayEvents* events : {&day.Events, day.Details ? &day.Details->Also : nullptr}) {
        if (events != nullptr) {
            ray((*events)[SunriseKind], "rise", "sunrise");
            ray((*events)[SunsetKind], "set", "sunset");
        }
    }
    return rays.empty() ? "" : Joined("<g>", rays, "</g>\n");
}

struct TReferenceDate {
    const char* Style;
    month_day Date;
};
constexpr std::array<TReferenceDate, 3> ReferenceDates = {{
    {"june", June / 21},
    {"march", March / 20},
    {"december", December / 21},
}};

// The reference date's path, labelled with its date where the Sun stands highest.
std::string ReferencePath(const TSkyPath& path, const TReferenceDate& reference) {
    const year_month_day date = path.Date.year() / reference.Date;
    const TSkyPath sky = SkyPathOf(path.Place, path.Model, date, LineStep);
    const std::vector<TSkyDirection> directions = SunDirections(sky);
    const std::string d = AboveHorizon(directions);
    if (d.empty()) {
        return "";
    }
    const TSkyDirection* highest = &directions.front();
    for (const TSkyDirection& direction : directions) {
        if (direction.Altitude > highest->Altitude) {
            highest = &direction;
        }
    }
    // On the zenith's side of the path: outside it the lowest path's label would run into the
    // horizon.
    const TSvgPoint at = PointOf(highest->Azimuth, std::min(90.0, highest->Altitude + 5.0));
    char label[8];
    std::snprintf(label, sizeof label, "%02u-%02u", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return Joined("<path class=\"", reference.Style, "\" d=\"", d, "\"><title>", DateText(date),
                  "</title></path><text class=\"r x\" x=\"", SvgNumber(at.X), "\" y=\"",
                  SvgNumber(at.Y + 4), "\">", label, "</text>\n");
}

// One row under the disc, clear of the labels around its rim; its samples are of class "key"
// besides their line's, apart from the lines drawn.
std::string Legend(bool moon) {
    TSvgLegend legend(80, Height - 22);
    legend.Line("sun", "the Sun on the date");
    legend.Dot("h", 3, "whole hours");
    legend.Line("june", "solstices, equinox");
    if (moon) {
        legend.Line("moon", "the Moon");
    }
    return legend.Svg();
}

} // namespace

std::string SunPathSvg(const TSkyPath& given) {
    const TSkyPath path = SkyPathOf(given.Place, given.Model, given.Date, LineStep);
    const TPlace& place = path.Place;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string w = std::to_string(Width);
    const std::string h = std::to_string(Height);
    Append(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", w, "\" height=\"", h,
           "\" viewBox=\"0 0 ", w, " ", h,
           "\" font-family=\"DejaVu Sans,Arial,sans-serif\" font-size=\"12\">\n");
    Append(svg, "<style>.g{stroke:", GridStroke, ";fill:none}.x{text-anchor:middle}",
           ".sun{stroke:", SunStroke, ";stroke-width:2.5;fill:none}",
           ".june,.march,.december{stroke:", ReferenceStroke, ";stroke-width:1.5;fill:none}",
           ".moon{stroke:", MoonStroke, ";stroke-width:2;stroke-dasharray:6 3;fill:none}",
           ".rise,.set{stroke:", SunStroke, ";stroke-width:1;stroke-dasharray:4 3}",
           ".h{fill:", SunStroke, "}.r{fill:#5c7fae;font-size:10px}</style>\n");
    Append(svg, "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n");

    const std::string where = Joined(": ", FormatDegMin(LatitudeKind, place.Latitude), " ",
                                     FormatDegMin(LongitudeKind, place.Longitude), ", zone ",
                                     ZoneWithOffsets(place.Zone, given.Offsets()));
    Append(svg, "<text x=\"", std::to_string(Width / 2),
           "\" y=\"24\" class=\"x\" font-size=\"16\">",
           XmlText(PictureTitle("Sun path", place.Name, where)), "</text>\n");
    Append(svg, "<text x=\"", std::to_string(Width / 2), "\" y=\"44\" class=\"x\">",
           DateText(path.Date), "</text>\n");

    // The sky above the horizon, lit as the year chart's day.
    Append(svg, "<circle cx=\"", SvgNumber(CentreX), "\" cy=\"", SvgNumber(CentreY), "\" r=\"",
           SvgNumber(Radius), "\" fill=\"", DayFill, "\" fill-opacity=\".35\" stroke=\"#333\"/>\n");
    svg += Grid();
    for (const TReferenceDate& reference : ReferenceDates) {
        svg += ReferencePath(path, reference);
    }
    svg += RiseAndSetRays(path);
    if (path.HasMoon) {
        if (const std::string d = AboveHorizon(MoonDirections(path)); !d.empty()) {
            Append(svg, "<path class=\"moon\" d=\"", d, "\"/>\n");
        }
    }
    if (const std::string d = AboveHorizon(SunDirections(path)); !d.empty()) {
        Append(svg, "<path class=\"sun\" d=\"", d, "\"/>\n");
    }
    svg += HourMarks(path);
    svg += Legend(path.HasMoon);
    svg += "</svg>\n";
    return svg;
}

void WritePathSvg(const TSkyPath& path, std::ostream& out) {
    out << SunPathSvg(path);
}

void WritePathPng(const TSkyPath& path, std::ostream& out) {
    WritePng(SunPathSvg(path), out);
}

} // namespace daylit
