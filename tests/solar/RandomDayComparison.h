// One harness for every search that must give another search's nine day numbers bit for bit:
// random days, compared in a parameterised test that each search instantiates beside its own
// tests.
#pragma once

#include "DS03SUN.h"

#include <gtest/gtest.h>

#include <string>

namespace daylit {

struct TRandomDay {
    double Day; // day number
    double Zone;
    double Latitude;
    double Longitude;
};

enum class TRandomDays {
    Anywhere,             // any date of the calendar anywhere, a quarter of them above 60 degrees
    PolesAroundSolstices, // within 10 degrees of a pole, a few days from a solstice
};

struct TRandomDaySearch {
    const char* Name;
    // Finds the day's events, counting its calls of the Sun's altitude where it can; false when
    // it hands the day over, which is then not compared.
    bool (*Search)(const TRandomDay& day, TSunEvents& events, long& modelCalls);
    // The search whose day numbers it must give.
    void (*Reference)(const TRandomDay& day, TSunEvents& events);
    TRandomDays Days;
    int Count;                   // how many days, fewer under the sanitizers
    double LeastSettledShare;    // of the days, the share it must settle itself
    double MostModelCallsPerDay; // on average
};

class TRandomDayComparison : public ::testing::TestWithParam<TRandomDaySearch> {};

// Every field of the two the same bit pattern (stricter than ==).
::testing::AssertionResult SameDayNumbers(const TSunEvents& found, const TSunEvents& expected);

// The search's name, for the names of its instances.
std::string RandomDaySearchName(const ::testing::TestParamInfo<TRandomDaySearch>& info);

} // namespace daylit
