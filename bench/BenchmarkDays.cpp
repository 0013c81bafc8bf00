#include "BenchmarkDays.h"

#include "CalendarDay.h"

#include <chrono>

namespace daylit {

namespace {

struct BenchmarkPlace {
    double lat, lon, zoneHours;
};

const BenchmarkPlace Places[] = {
    // Tropics
    {1.35, 103.82, 8},     // Singapore
    {-0.18, -78.47, -5},   // Quito
    {21.31, -157.86, -10}, // Honolulu
    {-1.29, 36.82, 3},     // Nairobi
    {19.08, 72.88, 5.5},   // Mumbai
    // Mid-latitudes
    {51.5, -0.12, 0},         // London
    {40.71, -74.01, -5},      // New York
    {-33.87, 151.21, 10},     // Sydney
    {35.68, 139.69, 9},       // Tokyo
    {-34.6, -58.38, -3},      // Buenos Aires
    {27.72, 85.32, 5.75},     // Kathmandu
    {-43.95, -176.55, 12.75}, // Chatham Islands
    // Polar: midnight sun, polar night, and the days between
    {69.65, 18.96, 1},    // Tromso
    {78.22, 15.65, 2},    // Longyearbyen
    {-77.85, 166.67, 12}, // McMurdo
    {82.5, -62.35, -5},   // Alert
    {71.29, -156.79, -9}, // Utqiagvik
};

} // namespace

const std::vector<BenchmarkDay>& BenchmarkDays() {
    static const std::vector<BenchmarkDay> days = [] {
        using namespace std::chrono;
        std::vector<BenchmarkDay> all;
        for (const BenchmarkPlace& place : Places) {
            for (unsigned month = 1; month <= 12; ++month) {
                const double d = DayNumberOfDate(2002y / std::chrono::month{month} / 21);
                all.push_back({d, place.zoneHours / 24, place.lat, place.lon});
            }
        }
        return all;
    }();
    return days;
}

} // namespace daylit
