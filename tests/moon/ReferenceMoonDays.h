// Place-days with Astronomy Engine's moon events (written by generate-reference.js), the moon
// model's answers for the same place-days, and their differences gathered by kind.
#pragma once

#include "MoonPhase.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit::moon {

// Moonrise, moonset and transit, each first and second in the date.
inline constexpr std::array<std::string_view, 3> EventKinds{"moonrise", "moonset", "transit"};

struct TReferenceMoonDay {
    std::string Name;
    double Latitude = 0.0;
    double Longitude = 0.0;
    std::string Date;
    int ZoneMinutes = 0;
    std::array<double, 6> Times{}; // per kind first and second; universal-time days, NaN if none
    bool AlwaysUp = false;
    bool AlwaysDown = false;
    double Illumination = 0.0; // at the date's local noon
    double Phase = 0.0;
    int NextQuarter = 0;
    double NextQuarterTime = 0.0;
};

// Throws std::runtime_error naming the line for anything it cannot read.
std::vector<TReferenceMoonDay> ReadReferenceMoonDays(std::istream& in);

struct TModelMoonDay {
    std::array<double, 6> Times{};
    bool AlwaysUp = false;
    bool AlwaysDown = false;
    // The day's highest or lowest upper limb comes within half a degree of the moonrise
    // altitude, where a small error in altitude moves the time a long way.
    bool Grazing = false;
    double Illumination = 0.0;
    double Phase = 0.0;
    // The principal phases from a day before the date to nine days after it.
    std::vector<TPhaseInstant> Phases;
    double From = 0.0; // the date's span in universal-time days
    double To = 0.0;
};

TModelMoonDay ModelMoonDay(const TReferenceMoonDay& day);

struct TMoonComparison {
    std::array<std::vector<double>, 3> Seconds; // per kind, absolute differences
    long Grazing = 0;
    long OneSided = 0;
    long AtSpanEnds = 0; // one-sided events within seconds of the date's start or end
    long FlagMismatches = 0;
    std::vector<double> PhaseSeconds;
    std::vector<double> IlluminationDifferences;
    std::vector<std::string> Problems; // one line for each one-sided event or flag mismatch
};

void Compare(const TReferenceMoonDay& reference, const TModelMoonDay& model,
             TMoonComparison& comparison);

// The p-th fraction (0 to 1) of the values by rank; NaN if there are none.
double Percentile(std::vector<double> values, double p);

} // namespace daylit::moon
