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
// First to the day after Last: a twilight that runs past midnight belongs to the next date's
// column too, so each date's column takes the light of the dates on either side into account.
//
// The picture has PlotWidth pixel columns. A range of more dates than that gives each pixel
// column the light of any of its dates (their bands' union) and their mean noon; a
// range of more than SamplesPerPixel dates per pixel column draws every Stride-th date, so
// that even 1601-9999 is drawn in seconds, into a picture no larger than a year's.
class TDaylightChart {
  public:
    TDaylightChart(const TPlace& place, std::chrono::year_month_day first,
                   std::chrono::year_month_day last);
    bool Needs(std::chrono::sys_days date) const;
    void Add(const TDayRecord& day);
    std::string Svg() const;
    // The dates of the range that the clocks skip.
    const std::vector<std::chrono::year_month_day>& Skipped() const { return SkippedDates; }

    static constexpr int SamplesPerPixel = 48;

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
    bool IsDrawn(long long column) const;

    TPlace Place;
    std::chrono::year_month_day First;
    std::chrono::year_month_day Last;
    int ColumnCount = 0;                // dates in the range
    int PixelColumns = 0;               // columns of the picture, at most PlotWidth
    int Stride = 1;                     // every Stride-th date is drawn
    int Column = 0;                     // the date being drawn, counted from First
    int Pixel = -1;                     // the pixel column being gathered
    std::array<TPieces, 4> PixelPieces; // its light so far, per band
    double PixelNoonMinutes = 0.0;      // the sum of its dates' noons
    int PixelDates = 0;
    std::vector<TDayRecord> Window;                        // up to three consecutive days
    std::vector<std::chrono::year_month_day> SkippedDates; // drawn empty
    std::array<std::string, 4> BandPaths;
    std::array<TBandRun, 4> Runs;
    std::string NoonPath;
    std::optional<double> LastNoonMinute;
};

// The chart as a report: SVG text, or whatever the picture is turned into at the end.
class TChartReport : public TReportWriter {
  public:
    TChartReport(const TPlace& place, std::chrono::year_month_day first,
                 std::chrono::year_month_day last, std::function<void(const std::string&)> emit);
    bool Needs(std::chrono::sys_days date) const override;
    void Day(const TPlace& place, const TDayRecord& day) override;
    void Finish() override;

  private:
    TDaylightChart Chart;
    std::function<void(const std::string&)> Emit;
    const TModelTraits* Model = nullptr; // of the days drawn
};

} // namespace daylit
