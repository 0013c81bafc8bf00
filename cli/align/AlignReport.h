// What daylit align found, and its writers, one format each.
#pragma once

#include "AlignRequest.h"
#include "Place.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

struct TAlignRow {
    std::chrono::sys_seconds Instant;
    int UtcOffsetSeconds = 0; // the offset in force at the instant
    std::string_view Body;    // "sun", "moon"
    align::TAlignmentKind Kind;
    double Azimuth;
    double ApparentAltitude;
    double Miss;
    std::optional<double> Illumination; // the Moon's lit fraction
    std::string_view PhaseName;         // the Moon's, "Full Moon"
};

struct TAlignReport {
    const TPlace& Place;
    const TAlignRequest& Request;
    std::chrono::year_month_day First; // the dates searched
    std::chrono::year_month_day Last;
    std::chrono::sys_seconds Now; // stamps calendar files
    std::vector<TAlignRow> Rows;  // in time order
};

// "rise", "set", "passage".
std::string_view AlignmentKindName(align::TAlignmentKind kind);

void WriteAlignText(const TAlignReport& report, std::ostream& out);
void WriteAlignCsv(const TAlignReport& report, std::ostream& out);
void WriteAlignJson(const TAlignReport& report, std::ostream& out);
// Throws std::runtime_error when nothing lines up: a calendar without an event is not written.
void WriteAlignIcs(const TAlignReport& report, std::ostream& out);

} // namespace daylit
