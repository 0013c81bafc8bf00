#include "Formats.h"

#include "CsvReport.h"
#include "DaylightChart.h"
#include "IcsCalendar.h"
#include "JsonReport.h"
#include "PngImage.h"
#include "TextReport.h"

namespace daylit {

const std::array<TFormatEntry, 6> Formats = {{
    {"text", TOutputFormat::Text, true, false, false,
     [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TTextReport>(in.Out, in.Shape);
     }},
    {"csv", TOutputFormat::Csv, false, false, false,
     [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TCsvReport>(in.Out, in.Shape);
     }},
    {"json", TOutputFormat::Json, true, false, false,
     [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TJsonReport>(in.Out, in.Shape);
     }},
    {"ics", TOutputFormat::Ics, false, false, false,
     [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TIcsCalendar>(in.Out, in.CalendarEvents, in.Now, in.Shape.Values);
     }},
    {"svg", TOutputFormat::Svg, false, true, false,
     [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         std::ostream& out = in.Out;
         return std::make_unique<TChartReport>(*in.Place, in.Shape,
                                               [&out](const std::string& svg) { out << svg; });
     }},
    {"png", TOutputFormat::Png, false, true, true,
     [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         std::ostream& out = in.Out;
         return std::make_unique<TChartReport>(
             *in.Place, in.Shape, [&out](const std::string& svg) { WritePng(svg, out); });
     }},
}};

const TFormatEntry& FormatEntry(TOutputFormat format) {
    for (const TFormatEntry& entry : Formats) {
        if (entry.Format == format) {
            return entry;
        }
    }
    return Formats[0];
}

} // namespace daylit
