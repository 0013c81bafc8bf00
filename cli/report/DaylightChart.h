// The year chart: date along the bottom, time of day up the side, the day's light as bands of
// night, astronomical, nautical and civil twilight and day, and noon as a line.
#pragma once

#include "ReportWriter.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace daylit {

// The chart of one place over First..Last. It is fed the dates it Needs from the day before
// First to the day after Last: a model that searches around noon may find an event of a date
// in the record of the date beside it. Each column follows the Sun through its date: the light
// at its first minute, then each change of light in time order, whichever record carries it.
// With the Moon's values, a translucent band shows the hours the Moon is up, as opaque as it
// is lit; with the principal phases too, a mark above the plot the dates of new and full moon.
//
// The picture has PlotWidth pixel columns. A range of more dates than that gives each pixel
// column the light of any of its dates (their bands' union) and their mean noon, and says so
// under the plot; a range of more than SamplesPerPixel dates per pixel column draws every
// Stride-th date, so that even 1601-9999 is drawn in seconds, into a picture no larger than a
// year's. A pixel column of dates the clocks skip only is left empty, in the page's white.
// Where the Moon's values sit among a day's values; its new and full moons where the days carry
// the principal phases.
struct TMoonColumns {
    std::size_t Rise;
    std::size_t Set;
    std::size_t Illumination;
    std::size_t AlwaysUp;
    std::optional<std::size_t> NewMoon;
    std::optional<std::size_t> FullMoon;
};

class TDaylightChart {
  public:
    // The values are those the days carry beyond the Sun's: the Moon's among them are drawn.
    TDaylightChart(const TPlace& place, const std::vector<TValueColumn>& values,
                   std::chrono::year_month_day first, std::chrono::year_month_day last);
    bool Needs(std::chrono::sys_days date) const;
    void Add(const TDayRecord& day);
    std::string Svg() const;
    // The dates of the range that the clocks skip.
    const std::vector<std::chrono::year_month_day>& Skipped() const { return SkippedDates; }

    static constexpr int SamplesPerPixel = 48;
    static constexpr int MoonShades = 11; // tenths of the disc lit, 0 to 10
    // New and full moon are marked on the dates of ranges up to this long; beyond, the marks run
    // together.
    static constexpr int LongestMoonMarkedRange = 1100;

  private:
    using TPieces = std::vector<std::pair<int, int>>; // minutes of the day, start and end
    struct TBandRun {
        TPieces Pieces;
        int StartColumn = 0;
        int Columns = 0;
    };
    void DrawColumn(const TDayRecord& before, const TDayRecord& day, const TDayRecord& after);
    void DrawPixel();
    void FlushRun(std::size_t band);
    void FlushMoonRun();
    // Keeps the date's new or full moon for its mark.
    void NoteMoonPhase(const TDayRecord& day);
    std::string MoonMarks() const;
    bool IsDrawn(long long column) const;

    TPlace Place;
    std::optional<TMoonColumns> Moon; // where the days carry the Moon's values
    std::chrono::year_month_day First;
    std::chrono::year_month_day Last;
    int ColumnCount = 0;                // dates in the range
    int PixelColumns = 0;               // columns of the picture, at most PlotWidth
    int Stride = 1;                     // every Stride-th date is drawn
    int Column = 0;                     // the date being drawn, counted from First
    int Pixel = -1;                     // the pixel column being gathered
    std::array<TPieces, 4> PixelPieces; // its light so far, per band
    TPieces PixelMoonPieces;            // and the Moon's hours up
    double PixelIllumination = 0.0;     // the sum of its dates' lit fractions
    double PixelNoonMinutes = 0.0;      // the sum of its dates' noons
    int PixelDates = 0;
    std::vector<std::pair<int, bool>> MoonPhaseDates;      // columns of new (true) and full moons
    std::vector<TDayRecord> Window;                        // up to three consecutive days
    std::vector<std::chrono::year_month_day> SkippedDates; // drawn empty
    std::vector<int> EmptyPixels;                          // pixel columns of skipped dates only
    std::array<std::string, 4> BandPaths;
    std::array<TBandRun, 4> Runs;
    std::array<std::string, MoonShades> MoonPaths; // by how much of the Moon is lit
    TBandRun MoonRun;
    int MoonRunShade = 0;
    std::string NoonPath;
    std::optional<double> LastNoonMinute;
};

// The chart as a report: SVG text, or whatever the picture is turned into at the end.
class TChartReport : public TReportWriter {
  public:
    TChartReport(const TPlace& place, const TReportShape& shape,
                 std::function<void(const std::string&)> emit);
    bool Needs(std::chrono::sys_days date) const override;
    void Day(const TPlace& place, const TDayRecord& day) override;
    void Finish() override;

  private:
    TDaylightChart Chart;
    std::function<void(const std::string&)> Emit;
    const TModelTraits* Model = nullptr; // of the days drawn
};

} // namespace daylit
