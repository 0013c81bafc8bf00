/*
 * Draws the skyline round a place as an SVG panorama, with the Sun's path on the date, the two
 * solstice paths and, when the path has one, the Moon. A frame fitted to the skyline is made first
 * and maps azimuth and altitude to pixels for the drawing helpers, each of which returns a piece
 * of SVG text. The pieces are joined in painting order, since later elements cover earlier ones,
 * and rely on class names defined in the one style block. The PNG writer renders the same SVG.
 */
#include "HorizonPanorama.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DecimalText.h"
#include "PngImage.h"
#include "SkyPath.h"
#include "SvgText.h"
#include "TextJoin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr int Width = 1100;
constexpr int Height = 640;
// The plot area lies between these edges; the axis labels, title, legend and caption use the
// margins outside it.
constexpr double Left = 60.0;
constexpr double Right = 1080.0;
constexpr double Top = 76.0;
constexpr double Bottom = 500.0;
// The date's Sun is sampled more finely than the solstices because its rows also give the hour
// marks and the skyline crossings.
constexpr minutes SunStep{2};
constexpr minutes ReferenceStep{10};

constexpr const char* SkyFill = "#dbe9f7";
constexpr const char* GroundFill = "#8a7a5c";
constexpr const char* ReferenceStroke = "#6f93c6";
constexpr const char* MoonStroke = "#4d6fb0";
constexpr const char* GridStroke = "#b4bfcf";

// How the sky maps onto the picture: azimuths across from the one opposite the centre, altitudes
// up from the floor to the ceiling.
class TFrame {
  public:
    TFrame(double centre, double floor, double ceiling)
        : Centre_(centre), Floor_(floor), Ceiling_(ceiling) {}

    // Across from the left edge, [0, 360).
    double Across(double azimuth) const {
        // The fmod keeps the sign of its argument, so a negative result is moved up a turn. With
        // the centre at 180, azimuth 90 lies 90 across; with the centre at 0, azimuth 270 gives
        // 450 and also lies 90 across.
        const double a = std::fmod(azimuth - Centre_ + 180.0, 360.0);
        return a < 0.0 ? a + 360.0 : a;
    }
    double X(double azimuth) const { return Left + Across(azimuth) / 360.0 * (Right - Left); }
    // SVG's y grows downwards, so the ceiling maps to Top and the floor to Bottom. Altitudes
    // outside the two map outside the plot and are left to the clip path.
    double Y(double altitude) const {
        return Top + (Ceiling_ - altitude) / (Ceiling_ - Floor_) * (Bottom - Top);
    }
    TSvgPoint At(double azimuth, double altitude) const { return {X(azimuth), Y(altitude)}; }
    // 0 for a centre of 180 and -180 for a centre of 0; it is not brought into [0, 360), and Grid
    // reads its sign.
    double LeftAzimuth() const { return Centre_ - 180.0; }
    double Floor() const { return Floor_; }
    double Ceiling() const { return Ceiling_; }
    // Pixels per degree of altitude against those per degree of azimuth.
    double Stretch() const {
        // With a floor of -2 and a ceiling of 15, 424 pixels over 17 degrees make 24.9 a degree,
        // against 2.83 across, a stretch of 8.8.
        return ((Bottom - Top) / (Ceiling_ - Floor_)) / ((Right - Left) / 360.0);
    }

  private:
    double Centre_;
    double Floor_;
    double Ceiling_;
};

// Degrees between the altitude grid's lines: about eight of them.
int AltitudeStep(double span) {
    // The first step that leaves at most nine intervals wins: a span of 17 gives 17 at step 1,
    // then 8.5 at step 2, so 2 is chosen. A span of 92 gives 9.2 at step 10 and so takes 15.
    for (const int step : {1, 2, 5, 10, 15}) {
        if (span / step <= 9.0) {
            return step;
        }
    }
    return 30;
}

// The floor a little under the lowest skyline, the ceiling high enough that the skyline fills a
// good part of the height but not so high that it flattens.
TFrame FrameOf(const THorizonView& view) {
    const terrain::THorizonProfile& profile = view.Horizon.Profile;
    // Starting from 0 keeps the floor at -2 or lower even when the whole skyline stands above the
    // horizontal.
    double lowest = 0.0;
    for (const terrain::THorizonSample& sample : profile.Samples()) {
        lowest = std::min(lowest, sample.Altitude);
    }
    const double floor = std::floor(lowest) - 2.0;
    // A highest skyline of 6 degrees wants 3 * 6 + 8 = 26, rounded up to the next multiple of 5,
    // 30. A low skyline still gets 15, and one of 30 degrees wants 98, which is held to the zenith
    // at 90.
    const double wanted = std::max(15.0, 3.0 * std::max(0.0, profile.HighestAltitude()) + 8.0);
    const double ceiling = std::min(90.0, std::ceil(wanted / 5.0) * 5.0);
    // The picture centres on south from the equator northwards and on north for southern
    // latitudes, the side where the Sun's noon path mostly lies outside the tropics.
    return TFrame(view.Place.Latitude >= 0.0 ? 180.0 : 0.0, floor, ceiling);
}

std::string Grid(const TFrame& frame) {
    std::string lines;
    std::string labels;
    const int step = AltitudeStep(frame.Ceiling() - frame.Floor());
    // Starts at the first multiple of the step not under the floor: with a floor of -3 and a step
    // of 2, ceil(-1.5) is -1, so the first line is at -2. This keeps a line at 0.
    for (int altitude = static_cast<int>(std::ceil(frame.Floor() / step)) * step;
         altitude <= frame.Ceiling(); altitude += step) {
        const double y = frame.Y(altitude);
        Append(lines, "M", SvgNumber(Left), " ", SvgNumber(y), "H", SvgNumber(Right));
        Append(labels, "<text x=\"", SvgNumber(Left - 6), "\" y=\"", SvgNumber(y + 4),
               "\" text-anchor=\"end\" font-size=\"10\">", std::to_string(altitude),
               "\xC2\xB0</text>");
    }
    static constexpr std::array<const char*, 8> Points = {"N", "NE", "E", "SE",
                                                          "S", "SW", "W", "NW"};
    // Stops short of 360, which would map to the left edge again; the right edge gets its own
    // label after the loop.
    for (int azimuth = 0; azimuth < 360; azimuth += 15) {
        const double x = frame.X(azimuth);
        Append(lines, "M", SvgNumber(x), " ", SvgNumber(Top), "V", SvgNumber(Bottom));
        const bool named = azimuth % 45 == 0;
        Append(labels, "<text class=\"x\" x=\"", SvgNumber(x), "\" y=\"", SvgNumber(Bottom + 16),
               named ? "\" font-weight=\"bold\">" : "\" font-size=\"10\">",
               named ? std::string(Points[static_cast<std::size_t>(azimuth / 45)])
                     : std::to_string(azimuth) + "\xC2\xB0",
               "</text>");
    }
    // The edges repeat the azimuth opposite the centre.
    Append(labels, "<text class=\"x\" x=\"", SvgNumber(Right), "\" y=\"", SvgNumber(Bottom + 16),
           "\" font-weight=\"bold\">", frame.LeftAzimuth() < 0.0 ? "S" : "N", "</text>");
    return Joined("<path class=\"g\" d=\"", lines, "\"/>\n<g>", labels, "</g>\n");
}

// The ground under the skyline, from the left edge to the right.
std::string Ground(const THorizonView& view, const TFrame& frame) {
    const terrain::THorizonProfile& profile = view.Horizon.Profile;
    // A copy is sorted, because the profile's samples have to be put in order from the picture's
    // left edge, which lies at south when the centre is north.
    std::vector<terrain::THorizonSample> samples = profile.Samples();
    std::sort(samples.begin(), samples.end(), [&](const auto& a, const auto& b) {
        return frame.Across(a.Azimuth) < frame.Across(b.Azimuth);
    });
    // Both edges of the picture are the same direction, so one altitude serves for both and the
    // outline meets the sides at equal heights.
    const double edge = profile.AltitudeAt(frame.LeftAzimuth());
    std::string d = Joined("M", SvgNumber(Left), " ", SvgNumber(Bottom), "L",
                           SvgCoordinates({Left, frame.Y(edge)}));
    for (const terrain::THorizonSample& sample : samples) {
        Append(d, "L", SvgCoordinates(frame.At(sample.Azimuth, sample.Altitude)));
    }
    Append(d, "L", SvgCoordinates({Right, frame.Y(edge)}), "L", SvgNumber(Right), " ",
           SvgNumber(Bottom), "Z");
    return Joined("<path class=\"ground\" d=\"", d, "\"/>\n");
}

// A line through the directions, broken where it wraps round the picture's edge; its segments
// split between those above the skyline and those behind it, when `shown` is given.
struct TPathLines {
    std::string Above;
    std::string Behind;
};
TPathLines Lines(const std::vector<TSkyDirection>& directions, const TFrame& frame,
                 const terrain::THorizonProfile* skyline) {
    TPathLines lines;
    // The string that took the previous segment. Null means the line is broken, so the next
    // segment opens with its own move command.
    std::string* last = nullptr;
    for (std::size_t i = 1; i < directions.size(); ++i) {
        const TSkyDirection& a = directions[i - 1];
        const TSkyDirection& b = directions[i];
        const TSvgPoint from = frame.At(a.Azimuth, a.ApparentAltitude);
        const TSvgPoint to = frame.At(b.Azimuth, b.ApparentAltitude);
        // Neighbouring directions lie close together, so a jump of more than half the width, 510
        // pixels, means that the path left by one edge and came back at the other.
        const bool wraps = std::abs(from.X - to.X) > (Right - Left) / 2.0;
        // A segment with just one end under the floor is kept, and the clip path cuts it at the
        // plot's lower edge.
        const bool below = a.ApparentAltitude < frame.Floor() && b.ApparentAltitude < frame.Floor();
        if (wraps || below) {
            last = nullptr;
            continue;
        }
        // One end under the skyline is enough to put the whole segment behind it, so the split
        // falls on a sample and not on the exact crossing, which Crossings works out.
        const bool behind =
            skyline != nullptr && (a.ApparentAltitude < skyline->AltitudeAt(a.Azimuth) ||
                                   b.ApparentAltitude < skyline->AltitudeAt(b.Azimuth));
        std::string& d = behind ? lines.Behind : lines.Above;
        // On a change of string the new piece starts at `from`, the point where the other one
        // ended, so the solid and dashed lines meet without a gap.
        if (last != &d) {
            Append(d, "M", SvgCoordinates(from));
        }
        Append(d, "L", SvgCoordinates(to));
        last = &d;
    }
    return lines;
}

// Seconds of the day as hours and minutes, with the spare seconds dropped: 45296 gives 12:34.
std::string ClockText(long long clock) {
    std::string text;
    AppendPadded(text, static_cast<long>(clock / 3600), 2);
    text += ':';
    AppendPadded(text, static_cast<long>(clock / 60 % 60), 2);
    return text;
}

std::string HourMarks(const TSkyPath& path, const TFrame& frame) {
    std::string marks;
    for (const TPathRow& row : path.Rows) {
        const long long clock = ClockSeconds(row);
        const double altitude = row.Sun.ApparentAltitude;
        // A mark needs a row exactly on the hour; nothing is interpolated here, so the step
        // between rows has to divide an hour. Hours outside the frame are dropped.
        if (clock % 3600 != 0 || altitude < frame.Floor() || altitude > frame.Ceiling()) {
            continue;
        }
        const TSvgPoint at = frame.At(row.Sun.Azimuth, altitude);
        std::string hour;
        AppendPadded(hour, static_cast<long>(clock / 3600), 2);
        Append(marks, "<circle class=\"h\" cx=\"", SvgNumber(at.X), "\" cy=\"", SvgNumber(at.Y),
               "\" r=\"3\"><title>", hour, ":00</title></circle><text class=\"x\" x=\"",
               SvgNumber(at.X), "\" y=\"", SvgNumber(at.Y - 7), "\" font-size=\"10\">", hour,
               "</text>");
    }
    return marks.empty() ? "" : Joined("<g>", marks, "</g>\n");
}

// Where the Sun passes the skyline on the date: an arrow up where it comes out from behind the
// terrain, down where it goes behind it, with the clock time, set outside the path's arc, clear
// of the hours' labels inside it.
std::string Crossings(const TSkyPath& path, const terrain::THorizonProfile& skyline,
                      const TFrame& frame) {
    std::string marks;
    for (std::size_t i = 1; i < path.Rows.size(); ++i) {
        const TSkyDirection& a = path.Rows[i - 1].Sun;
        const TSkyDirection& b = path.Rows[i].Sun;
        const double above = a.ApparentAltitude - skyline.AltitudeAt(a.Azimuth);
        const double after = b.ApparentAltitude - skyline.AltitudeAt(b.Azimuth);
        // A height of exactly zero over the skyline counts as above, so a Sun that only touches it
        // from above makes no mark.
        if ((above < 0.0) == (after < 0.0)) {
            continue;
        }
        // The heights over the skyline are taken as linear between the two rows: from -0.2 to 0.3
        // gives t = -0.2 / -0.5 = 0.4. The signs differ here, so the divisor cannot be zero.
        const double t = above / (above - after);
        // The remainder takes the short way round: from 359 to 1 it gives 2 degrees, not -358.
        const double azimuth = a.Azimuth + t * std::remainder(b.Azimuth - a.Azimuth, 360.0);
        const double altitude = a.ApparentAltitude + t * (b.ApparentAltitude - a.ApparentAltitude);
        // Measured between the rows' own instants, not taken from SunStep, so the clock time holds
        // for whatever spacing the rows have.
        const double step =
            static_cast<double>((path.Rows[i].Instant - path.Rows[i - 1].Instant).count());
        const std::string clock = ClockText(ClockSeconds(path.Rows[i - 1], t * step));
        const bool rising = above < 0.0;
        const TSvgPoint at = frame.At(azimuth, altitude);
        Append(marks, "<circle class=\"c\" cx=\"", SvgNumber(at.X), "\" cy=\"", SvgNumber(at.Y),
               "\" r=\"5\"><title>", rising ? "the Sun comes out at " : "the Sun goes behind at ",
               clock, ", azimuth ", FixedDecimal(std::round(azimuth * 10.0) / 10.0, 1),
               "\xC2\xB0</title></circle><text class=\"cl\" x=\"",
               SvgNumber(at.X + (rising ? -9.0 : 9.0)), "\" y=\"", SvgNumber(at.Y - 8),
               "\" text-anchor=\"", rising ? "end" : "start", "\">",
               rising ? "\xE2\x86\x91 " : "\xE2\x86\x93 ", clock, "</text>");
    }
    return marks.empty() ? "" : Joined("<g>", marks, "</g>\n");
}

// A solstice's path, labelled with its date where it stands highest within the picture.
std::string ReferencePath(const THorizonView& view, const TFrame& frame, month_day day) {
    const year_month_day date = view.Date.year() / day;
    const TSkyPath sky = SkyPathOf(view.Place, view.Model, date, ReferenceStep);
    const std::vector<TSkyDirection> directions = SunDirections(sky);
    // With no skyline given, the whole path lands in Above; the ground painted later hides what
    // lies behind the terrain.
    const TPathLines lines = Lines(directions, frame, nullptr);
    // An empty path means that the Sun stays under the floor on that date, so there is no line to
    // label. Past this point there are at least two directions, which makes front() below valid.
    if (lines.Above.empty()) {
        return "";
    }
    const TSkyDirection* highest = &directions.front();
    for (const TSkyDirection& direction : directions) {
        if (direction.ApparentAltitude > highest->ApparentAltitude) {
            highest = &direction;
        }
    }
    // A path that climbs past the ceiling has its label held at the ceiling's height, so that the
    // text stays inside the plot.
    const TSvgPoint at =
        frame.At(highest->Azimuth, std::min(highest->ApparentAltitude, frame.Ceiling()));
    // Month and day take five characters and the closing null, which fits the eight bytes.
    char label[8];
    std::snprintf(label, sizeof label, "%02u-%02u", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return Joined("<path class=\"ref\" d=\"", lines.Above, "\"><title>", DateText(date),
                  "</title></path><text class=\"r x\" x=\"", SvgNumber(at.X), "\" y=\"",
                  SvgNumber(at.Y + 14), "\">", label, "</text>\n");
}

// The entries name the same classes as the drawn elements, so the style block colours both. The
// Moon is listed only when its path is asked for.
std::string Legend(bool moon) {
    TSvgLegend legend(Left, Height - 48);
    legend.Line("sun", "the Sun on the date");
    legend.Line("hid", "behind the terrain");
    legend.Dot("h", 3, "whole hours");
    legend.Dot("c", 5, "crosses the skyline");
    legend.Line("ref", "solstices");
    if (moon) {
        legend.Line("moon", "the Moon");
    }
    return legend.Svg();
}

std::string Caption(const THorizonView& view, const TFrame& frame) {
    const terrain::TDemHorizon& horizon = view.Horizon;
    std::string files;
    for (const std::string& file : view.Files) {
        // Keeps the file name alone, with either kind of slash as separator: data/a.tif becomes
        // a.tif.
        const std::size_t slash = file.find_last_of("/\\");
        // The comma is decided before the name is added, while an empty string still marks the
        // first file.
        files += files.empty() ? "" : ", ";
        files += slash == std::string::npos ? file : file.substr(slash + 1);
    }
    std::string text =
        Joined("Skyline of ", files, " out to ", FixedDecimal(view.RadiusKm, 0), " km; eye ",
               FixedDecimal(view.EyeHeightMetres, 1), " m above ground at ",
               FixedDecimal(horizon.GroundHeight, 0), " m; altitudes stretched ",
               FixedDecimal(frame.Stretch(), 1), " times against azimuths");
    if (horizon.FilledVoids > 0) {
        Append(text, "; ", std::to_string(horizon.FilledVoids), " void samples filled");
    }
    if (view.Shortened()) {
        Append(text, "; the data end ", FixedDecimal(horizon.ShortestReach / 1000.0, 1),
               " km out in places");
    }
    // The text is escaped as a whole, since file names may hold characters such as & that XML
    // reserves.
    return Joined("<text x=\"", SvgNumber(Left), "\" y=\"", std::to_string(Height - 18),
                  "\" font-size=\"11\">", XmlText(text), "</text>\n");
}

} // namespace

std::string HorizonPanoramaSvg(const THorizonView& view) {
    const TPlace& place = view.Place;
    const TFrame frame = FrameOf(view);
    // One computed path feeds the Sun's line, the hour marks, the crossings, the Moon and the zone
    // offsets in the title, so they agree with each other.
    const TSkyPath path = SkyPathOf(place, view.Model, view.Date, SunStep);
    const terrain::THorizonProfile& skyline = view.Horizon.Profile;

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string w = std::to_string(Width);
    const std::string h = std::to_string(Height);
    Append(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", w, "\" height=\"", h,
           "\" viewBox=\"0 0 ", w, " ", h,
           "\" font-family=\"DejaVu Sans,Arial,sans-serif\" font-size=\"12\">\n");
    // The class names here are the ones the helpers write into their elements; renaming one means
    // changing both places.
    Append(svg, "<style>.g{stroke:", GridStroke, ";stroke-width:.6;fill:none}",
           ".x{text-anchor:middle}.ground{fill:", GroundFill, ";stroke:#4a3f2c;stroke-width:1.2}",
           ".sun{stroke:", SunStroke, ";stroke-width:2.5;fill:none}", ".hid{stroke:", SunStroke,
           ";stroke-width:1.5;stroke-dasharray:2 4;fill:none;opacity:.8}",
           ".ref{stroke:", ReferenceStroke, ";stroke-width:1.3;fill:none}",
           ".moon{stroke:", MoonStroke, ";stroke-width:2;stroke-dasharray:6 3;fill:none}",
           ".h{fill:", SunStroke,
           "}.c{fill:#fff;stroke:#b3261e;stroke-width:2}.cl{fill:#b3261e;font-weight:bold;paint-"
           "order:stroke;stroke:#fff;stroke-width:3px}",
           ".r{fill:#3f6aa8;font-size:10px}</style>\n");
    Append(svg, "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n");
    // Defined ahead of the group that refers to it as plot. Paths may run past the floor or
    // ceiling, and this cuts them at the plot's edges.
    Append(svg, "<clipPath id=\"plot\"><rect x=\"", SvgNumber(Left), "\" y=\"", SvgNumber(Top),
           "\" width=\"", SvgNumber(Right - Left), "\" height=\"", SvgNumber(Bottom - Top),
           "\"/></clipPath>\n");

    const std::string where = Joined(": ", FormatDegMin(LatitudeKind, place.Latitude), " ",
                                     FormatDegMin(LongitudeKind, place.Longitude), ", zone ",
                                     ZoneWithOffsets(place.Zone, path.Offsets()));
    Append(svg, "<text x=\"", std::to_string(Width / 2),
           "\" y=\"26\" class=\"x\" font-size=\"16\">",
           XmlText(PictureTitle("Horizon", place.Name, where)), "</text>\n");
    Append(svg, "<text x=\"", std::to_string(Width / 2), "\" y=\"48\" class=\"x\">",
           DateText(view.Date), "</text>\n");

    Append(svg, "<rect x=\"", SvgNumber(Left), "\" y=\"", SvgNumber(Top), "\" width=\"",
           SvgNumber(Right - Left), "\" height=\"", SvgNumber(Bottom - Top), "\" fill=\"", SkyFill,
           "\"/>\n");
    // The grid stays outside the clipped group, because its labels lie in the margins and would be
    // cut away.
    svg += Grid(frame);
    Append(svg, "<g clip-path=\"url(#plot)\">\n");
    // The solstices are drawn for 21 June and 21 December of the viewed year. They and the Moon
    // come before the ground, so the terrain covers the parts behind it.
    for (const month_day day : {June / 21, December / 21}) {
        svg += ReferencePath(view, frame, day);
    }
    if (path.HasMoon) {
        const TPathLines lines = Lines(MoonDirections(path), frame, nullptr);
        if (!lines.Above.empty()) {
            Append(svg, "<path class=\"moon\" d=\"", lines.Above, "\"/>\n");
        }
    }
    svg += Ground(view, frame);
    // Drawn after the ground and split at the skyline, so that the hidden part of the Sun's path
    // shows as a dashed line over the terrain.
    const TPathLines sun = Lines(SunDirections(path), frame, &skyline);
    if (!sun.Behind.empty()) {
        Append(svg, "<path class=\"hid\" d=\"", sun.Behind, "\"/>\n");
    }
    if (!sun.Above.empty()) {
        Append(svg, "<path class=\"sun\" d=\"", sun.Above, "\"/>\n");
    }
    svg += HourMarks(path, frame);
    svg += Crossings(path, skyline, frame);
    svg += "</g>\n";
    // The border is drawn once the clipped group is closed, so the ground and the paths do not
    // cover it.
    Append(svg, "<rect x=\"", SvgNumber(Left), "\" y=\"", SvgNumber(Top), "\" width=\"",
           SvgNumber(Right - Left), "\" height=\"", SvgNumber(Bottom - Top),
           "\" fill=\"none\" stroke=\"#333\"/>\n");
    svg += Legend(path.HasMoon);
    svg += Caption(view, frame);
    svg += "</svg>\n";
    return svg;
}

void WriteHorizonSvg(const THorizonView& view, std::ostream& out) {
    out << HorizonPanoramaSvg(view);
}

void WriteHorizonPng(const THorizonView& view, std::ostream& out) {
    WritePng(HorizonPanoramaSvg(view), out);
}

} // namespace daylit
