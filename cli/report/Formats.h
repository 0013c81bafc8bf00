// The output formats, each described once: its name, and its writer for each action of the
// command, or none where that action cannot write it.
#pragma once

#include "CommandAction.h"
#include "PhasesReport.h"
#include "ReportWriter.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

enum class TOutputFormat { Text, Csv, Json, Ics, Svg, Png, GeoJson, Gpx, Kml };

// What daylit now found, which its writers write (NowReport.h).
struct TNowReading;
using TNowWriter = void (*)(const TNowReading& reading, std::ostream& out);

// What daylit path found, which its writers write (PathReport.h).
struct TSkyPath;
using TPathWriter = void (*)(const TSkyPath& path, std::ostream& out);

// What daylit align found, which its writers write (AlignReport.h).
struct TAlignReport;
using TAlignWriter = void (*)(const TAlignReport& report, std::ostream& out);
// What daylit horizon found, which its writers write (HorizonView.h).
struct THorizonView;
using THorizonWriter = void (*)(const THorizonView& view, std::ostream& out);
// What daylit eclipses found, which its writers write (EclipsesReport.h).
struct TEclipseReport;
using TEclipsesWriter = void (*)(const TEclipseReport& report, std::ostream& out);

// What a writer is made from.
struct TWriterInput {
    std::ostream& Out;
    const TReportShape& Shape;
    const TPlace* Place;                            // the one place of a chart
    const std::vector<std::size_t>& CalendarEvents; // a calendar's chosen events
    std::chrono::sys_seconds Now;                   // stamps calendar files
    double RayMetres = 0.0;                         // a map overlay's lines
};

struct TFormatEntry {
    std::string_view Name;
    TOutputFormat Format;
    bool Chart = false;   // one place's dates drawn: the dates beside the range are computed too
    bool Picture = false; // bytes of a picture: never to a terminal, and only where PNG is built
    // A map overlay: lines along geodesics toward the events' azimuths, only where geodesics are
    // built; it draws the chosen events (--events), which must carry an azimuth.
    bool MapLines = false;
    // A chart's longest range, in dates, on which it marks new and full moons with the Moon: its
    // days carry the principal phases there.
    int MoonPhasesMarkedUpTo = 0;
    // The writers of the sun times, of daylit now, of daylit phases and of daylit path; null for
    // none.
    std::unique_ptr<TReportWriter> (*Make)(const TWriterInput& input) = nullptr;
    TNowWriter Now = nullptr;
    std::unique_ptr<TPhasesWriter> (*Phases)(const TPhasesWriterInput& input) = nullptr;
    TPathWriter Path = nullptr;
    TAlignWriter Align = nullptr;       // of daylit align
    THorizonWriter Horizon = nullptr;   // daylit horizon's
    TEclipsesWriter Eclipses = nullptr; // of daylit eclipses

    // Whether the action writes this format: wait writes none.
    bool WrittenBy(TCommandAction action) const;
};
extern const std::array<TFormatEntry, 9> Formats;

const TFormatEntry& FormatEntry(TOutputFormat format);

// The names of the formats that pass the test, joined: "text, csv, json" or "text or json".
template <typename Test>
std::string FormatNames(Test test, std::string_view separator, std::string_view last) {
    std::vector<std::string_view> names;
    for (const TFormatEntry& entry : Formats) {
        if (test(entry)) {
            names.push_back(entry.Name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? last : separator;
        }
        text += names[i];
    }
    return text;
}

// The names of the formats the action writes, joined as FormatNames joins them.
std::string FormatNamesOf(TCommandAction action, std::string_view separator, std::string_view last);

} // namespace daylit
