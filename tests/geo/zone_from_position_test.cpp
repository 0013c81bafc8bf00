// The zone found from coordinates against the time zone database's own principal places and
// against points either side of borders the old coarse grid got wrong.
#include "ZoneFromPosition.h"
#include "ZoneOffsetsAgree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace daylit;

namespace {

struct TPrincipalPlace {
    double Latitude = 0;
    double Longitude = 0;
    std::string Zone;
};

// One ISO 6709 angle, ±DDMM[SS] or ±DDDMM[SS], in degrees.
double Iso6709Degrees(const std::string& text, std::size_t degreeDigits) {
    const std::string digits = text.substr(1);
    if ((text[0] != '+' && text[0] != '-') ||
        (digits.size() != degreeDigits + 2 && digits.size() != degreeDigits + 4) ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        throw std::invalid_argument("not an ISO 6709 angle: " + text);
    }
    double degrees = std::stod(digits.substr(0, degreeDigits)) +
                     std::stod(digits.substr(degreeDigits, 2)) / 60.0;
    if (digits.size() == degreeDigits + 4) {
        degrees += std::stod(digits.substr(degreeDigits + 2, 2)) / 3600.0;
    }
    return text[0] == '-' ? -degrees : degrees;
}

// The zones and their principal places from zone1970.tab: country codes, coordinates, zone,
// comment, separated by tabs.
std::vector<TPrincipalPlace> PrincipalPlaces(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path + " (Debian's tzdata has it)");
    }
    std::vector<TPrincipalPlace> places;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string codes, coordinates, zone;
        std::getline(fields, codes, '\t');
        std::getline(fields, coordinates, '\t');
        std::getline(fields, zone, '\t');
        const std::size_t split = coordinates.find_first_of("+-", 1);
        if (zone.empty() || split == std::string::npos) {
            throw std::runtime_error(path + ": not a zone line: " += line);
        }
        places.push_back({Iso6709Degrees(coordinates.substr(0, split), 2),
                          Iso6709Degrees(coordinates.substr(split), 3), zone});
    }
    return places;
}

} // namespace

// Exact names are not required: a place may lie in a zone that the boundary data merged with
// another of the same clocks (Europe/Vaduz into Europe/Zurich), so the measure is the offsets
// through a whole year, compared in the same database the program reads.
TEST(ZoneNameAt, GivesEveryPrincipalPlaceOfTheDatabaseItsOwnClocks) {
    const auto places = PrincipalPlaces("/usr/share/zoneinfo/zone1970.tab");
    ASSERT_GT(places.size(), 300u);
    for (const auto& place : places) {
        const std::string_view found = ZoneNameAt(place.Latitude, place.Longitude);
        EXPECT_TRUE(found == place.Zone || ZoneOffsetsAgree(found, place.Zone))
            << place.Zone << " at " << place.Latitude << ", " << place.Longitude << " got "
            << found;
    }
}

TEST(ZoneNameAt, FindsTheZoneOnEachSideOfTrickyBorders) {
    struct TCase {
        double lat, lon;
        const char* zone;
    };
    const TCase cases[] = {
        // Islands and coasts a few kilometres from another zone.
        {-14.2667, -170.7, "Pacific/Pago_Pago"},
        {76.7667, -18.6667, "America/Danmarkshavn"},
        {-2.5333, 140.7, "Asia/Jayapura"},
        {47.05, -56.3333, "America/Miquelon"},
        {21.4667, -71.1333, "America/Grand_Turk"},
        {-8.55, 125.5833, "Asia/Dili"},
        // About 1.8 km either side of the Irkutsk and Krasnoyarsk border at 56°N (96.991°E)
        // and of the Namibian and Angolan border at 15.88°E (17.3907°S).
        {56.0, 96.96, "Asia/Krasnoyarsk"},
        {56.0, 97.02, "Asia/Irkutsk"},
        {-17.405, 15.88, "Africa/Windhoek"},
        {-17.376, 15.88, "Africa/Luanda"},
        // The open sea takes the nautical zone of the longitude, the eastern one on a band's
        // edge; the North Pole that of Greenwich.
        {0.0, -30.0, "Etc/GMT+2"},
        {-40.0, 97.5, "Etc/GMT-7"},
        {-40.0, 97.49, "Etc/GMT-6"},
        {10.0, -180.0, "Etc/GMT+12"},
        {10.0, 180.0, "Etc/GMT-12"},
        {90.0, 123.0, "Etc/GMT"},
        // The South Pole keeps New Zealand's clocks.
        {-90.0, 0.0, "Antarctica/McMurdo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneNameAt(c.lat, c.lon), c.zone) << c.lat << ", " << c.lon;
    }
}

TEST(ZoneNameAt, RefusesPositionsOffTheGlobe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double positions[][2] = {{90.001, 0.0},   {-90.001, 0.0}, {0.0, 180.001},
                                   {0.0, -180.001}, {nan, 0.0},     {0.0, nan}};
    for (const auto& position : positions) {
        EXPECT_THROW(ZoneNameAt(position[0], position[1]), std::invalid_argument)
            << position[0] << ", " << position[1];
    }
}
