// The writers of daylit eclipses: the eclipses of a span of dates, with or without a place, one
// format each.
#pragma once

#include "EclipseRow.h"
#include "Place.h"

#include <chrono>
#include <ostream>
#include <vector>

namespace daylit {

struct TEclipseReport {
    const TPlace& Place; // with no coordinates for the list without a place: its zone only
    bool Seen = false;   // the rows carry the place's view of each eclipse
    std::chrono::year_month_day First;
    std::chrono::year_month_day Last;
    std::vector<TEclipseRow> Rows;
    std::chrono::sys_seconds Now; // stamps calendar files
};

void WriteEclipsesText(const TEclipseReport& report, std::ostream& out);
void WriteEclipsesCsv(const TEclipseReport& report, std::ostream& out);
void WriteEclipsesJson(const TEclipseReport& report, std::ostream& out);
// One event per eclipse over the part of it seen from the place (the whole eclipse without a
// place, a solar one at its greatest instant); an eclipse the place does not see is left out.
void WriteEclipsesIcs(const TEclipseReport& report, std::ostream& out);

} // namespace daylit
