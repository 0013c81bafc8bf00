// The fourteen result texts a report should leave in the window, worked out with the
// program's own portable code, so that a test can take any report, zone and date.
#pragma once

#include <chrono>
#include <string>
#include <vector>

// The report as the practice host's --send options give it ("--lat -33.9 --lon 151 ..."),
// for the zone list's position and the date, in the order of the window's ResultLabels, in
// UTF-8 with the user's separators. Throws std::invalid_argument for options that are not
// one map double-click.
std::vector<std::string> ExpectedResultTexts(const std::string& reportOptions, int zonePosition,
                                             std::chrono::year_month_day date);
