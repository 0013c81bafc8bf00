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

// The chart of one place over First..Last. It is fed every date from the day before First to
// the day after Last: a twilight that runs past midnight belongs to the next date's column
// too, so each column takes the light of the dates on either side into account.
class TDaylightChart {
  public:
    TDaylightChart(const TPlace& place, std::chrono::year_month_day first,
                   std::chrono::year_month_day last);
    void Add(const TSunDay& day);
    std::string Svg() const;

  private:
    struct TBandRun {
        std::vector<std::pair<int, int>> Pieces; // minutes of the day, start and end
        int StartColumn = 0;
        int Columns = 0;
    };
    void DrawColumn(const TSunDay& before, const TSunDay& day, const TSunDay& after);
    void FlushRun(std::size_t band);

    TPlace Place;
    std::chrono::year_month_day First;
    std::chrono::year_month_day Last;
    int ColumnCount = 0;
    int Column = 0;
    std::vector<TSunDay> Window; // up to three consecutive days
    std::array<std::string, 4> BandPaths;
    std::array<TBandRun, 4> Runs;
    std::string NoonPath;
    std::optional<double> LastNoonMinute;
    std::string Ticks;
    std::string TickLabels;
};

// The chart as a report: SVG text, or whatever the picture is turned into at the end.
class TChartReport : public TReportWriter {
  public:
    TChartReport(const TPlace& place, std::chrono::year_month_day first,
                 std::chrono::year_month_day last, std::function<void(const std::string&)> emit);
    void Day(const TPlace& place, const TSunDay& day) override;
    void Finish() override;

  private:
    TDaylightChart Chart;
    std::function<void(const std::string&)> Emit;
};

} // namespace daylit
