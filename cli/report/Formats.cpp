/*
 * Holds the table that ties each output format to the functions that write it, and answers
 * questions about it. A command finds its row with FormatEntry, then calls the pointer for its
 * action; a null pointer means that the format cannot write that action. WrittenBy turns those
 * pointers into a yes or no, and FormatNamesOf filters the table by it. The table is thus the one
 * source for both dispatch and the names listed.
 */
#include "Formats.h"

#include "AlignReport.h"
#include "CsvReport.h"
#include "DaylightChart.h"
#include "EclipsesReport.h"
#include "GeoJsonOverlay.h"
#include "GpxOverlay.h"
#include "HorizonPanorama.h"
#include "HorizonReport.h"
#include "IcsCalendar.h"
#include "JsonReport.h"
#include "KmlOverlay.h"
#include "NowReport.h"
#include "PathReport.h"
#include "PhasesReport.h"
#include "PngImage.h"
#include "SunPathDiagram.h"
#include "TextReport.h"

namespace daylit {

namespace {

// Make is a plain function pointer and cannot carry a captured writer, so the overlay's write
// function is a template argument: each one yields a function of its own with the signature Make
// needs.
template <TMapOverlayWrite Write>
std::unique_ptr<TReportWriter> MakeMapOverlay(const TWriterInput& in) {
    // CalendarEvents serves here as the events whose lines are drawn, not only as a calendar's.
    return std::make_unique<TMapOverlayReport>(in.Out, in.Shape, in.CalendarEvents, in.RayMetres,
                                               Write);
}

} // namespace

// Row order is the order in which FormatNames lists the names, and text must stay first as
// FormatEntry's fallback. Fields left out keep their null or false defaults: csv sets no Now, so
// WrittenBy(Now) is false for it. The array's size must grow with a new row.
const std::array<TFormatEntry, 9> Formats = {{
    {.Name = "text",
     .Format = TOutputFormat::Text,
     .Make = [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TTextReport>(in.Out, in.Shape);
     },
     .Now = WriteNowText,
     .Phases = MakePhasesText,
     .Path = WritePathText,
     .Align = WriteAlignText,
     .Horizon = WriteHorizonText,
     .Eclipses = WriteEclipsesText},
    {.Name = "csv",
     .Format = TOutputFormat::Csv,
     .Make = [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TCsvReport>(in.Out, in.Shape);
     },
     .Phases = MakePhasesCsv,
     .Path = WritePathCsv,
     .Align = WriteAlignCsv,
     .Horizon = WriteHorizonCsv,
     .Eclipses = WriteEclipsesCsv},
    {.Name = "json",
     .Format = TOutputFormat::Json,
     .Make = [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         return std::make_unique<TJsonReport>(in.Out, in.Shape);
     },
     .Now = WriteNowJson,
     .Phases = MakePhasesJson,
     .Path = WritePathJson,
     .Align = WriteAlignJson,
     .Horizon = WriteHorizonJson,
     .Eclipses = WriteEclipsesJson},
    {.Name = "ics",
     .Format = TOutputFormat::Ics,
     .Make = [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         // The calendar keeps its own copy of the events and turns Now into the stamp its events
         // share.
         return std::make_unique<TIcsCalendar>(in.Out, in.CalendarEvents, in.Now, in.Shape);
     },
     .Phases = MakePhasesIcs,
     .Align = WriteAlignIcs,
     .Eclipses = WriteEclipsesIcs},
    {.Name = "svg",
     .Format = TOutputFormat::Svg,
     .Chart = true,
     .MoonPhasesMarkedUpTo = TDaylightChart::LongestMoonMarkedRange,
     .Make = [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         // The report keeps the lambda and calls it after this function has returned, so it
         // captures the stream itself and not the input; the stream must outlive the report. Place
         // must not be null here.
         std::ostream& out = in.Out;
         return std::make_unique<TChartReport>(*in.Place, in.Shape,
                                               [&out](const std::string& svg) { out << svg; });
     },
     .Path = WritePathSvg,
     .Horizon = WriteHorizonSvg},
    {.Name = "png",
     .Format = TOutputFormat::Png,
     .Chart = true,
     .Picture = true,
     .MoonPhasesMarkedUpTo = TDaylightChart::LongestMoonMarkedRange,
     .Make = [](const TWriterInput& in) -> std::unique_ptr<TReportWriter> {
         // The same chart as svg, with its finished text turned into PNG bytes on the way out.
         std::ostream& out = in.Out;
         return std::make_unique<TChartReport>(
             *in.Place, in.Shape, [&out](const std::string& svg) { WritePng(svg, out); });
     },
     .Path = WritePathPng,
     .Horizon = WriteHorizonPng},
    {.Name = "geojson",
     .Format = TOutputFormat::GeoJson,
     .MapLines = true,
     .Make = MakeMapOverlay<WriteGeoJsonOverlay>},
    {.Name = "gpx",
     .Format = TOutputFormat::Gpx,
     .MapLines = true,
     .Make = MakeMapOverlay<WriteGpxOverlay>},
    {.Name = "kml",
     .Format = TOutputFormat::Kml,
     .MapLines = true,
     .Make = MakeMapOverlay<WriteKmlOverlay>},
}};

bool TFormatEntry::WrittenBy(TCommandAction action) const {
    switch (action) {
    case TCommandAction::Times:
        return Make != nullptr;
    case TCommandAction::Now:
        return Now != nullptr;
    case TCommandAction::Phases:
        return Phases != nullptr;
    case TCommandAction::Path:
        return Path != nullptr;
    case TCommandAction::Align:
        return Align != nullptr;
    case TCommandAction::Horizon:
        return Horizon != nullptr;
    case TCommandAction::Eclipses:
        return Eclipses != nullptr;
    case TCommandAction::Wait:
        break;
    }
    // Reached for Wait, which has no writer in the table.
    return false;
}

// For Phases with ", " and " or " this gives "text, csv, json or ics".
std::string FormatNamesOf(TCommandAction action, std::string_view separator,
                          std::string_view last) {
    return FormatNames([action](const TFormatEntry& entry) { return entry.WrittenBy(action); },
                       separator, last);
}

const TFormatEntry& FormatEntry(TOutputFormat format) {
    for (const TFormatEntry& entry : Formats) {
        if (entry.Format == format) {
            return entry;
        }
    }
    // Each enumerator has a row, so this only gives a value outside them a valid reference.
    return Formats[0];
}

} // namespace daylit
