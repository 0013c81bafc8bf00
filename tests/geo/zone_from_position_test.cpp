// The zone in force at a point: cities, either side of borders, the antimeridian, the poles
// and the open sea, and the coordinates it refuses.
#include "ZoneFromPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace daylit;

TEST(ZoneNameAt, FindsTheZoneOfCitiesBordersPolesAndTheOpenSea) {
    struct TCase {
        double Latitude, Longitude;
        const char* Zone;
    };
    const TCase cases[] = {
        {60.17, 24.94, "Europe/Helsinki"},
        {51.5, -0.12, "Europe/London"},
        {-33.9, 151.2, "Australia/Sydney"},
        {-31.55, 159.08, "Australia/Lord_Howe"},
        {35.68, 139.69, "Asia/Tokyo"},
        {27.7, 85.3, "Asia/Kathmandu"},
        {28.61, 77.21, "Asia/Kolkata"},
        {-1.29, 36.82, "Africa/Nairobi"},
        {30.04, 31.24, "Africa/Cairo"},
        {40.71, -74.0, "America/New_York"},
        {47.56, -52.71, "America/St_Johns"},
        {-23.55, -46.63, "America/Sao_Paulo"},
        {-34.6, -58.4, "America/Argentina/Buenos_Aires"},
        {-41.3, 174.8, "Pacific/Auckland"},
        {-77.85, 166.67, "Antarctica/McMurdo"},
        // Either side of a border: El Paso and Ciudad Juárez, Strasbourg and Kehl.
        {31.76, -106.49, "America/Denver"},
        {31.69, -106.42, "America/Ciudad_Juarez"},
        {48.58, 7.75, "Europe/Paris"},
        {48.57, 7.82, "Europe/Berlin"},
        // The antimeridian: Fiji's Taveuni and the Chukotka coast.
        {-16.8, 180.0, "Pacific/Fiji"},
        {65.0, -180.0, "Asia/Anadyr"},
        // The poles, and the open sea in nautical zones (Etc counts west as positive).
        {90.0, 0.0, "Etc/GMT"},
        {-90.0, 0.0, "Antarctica/McMurdo"},
        {0.0, -30.0, "Etc/GMT+2"},
        {-40.0, 90.0, "Etc/GMT-6"},
        {0.0, -179.9, "Etc/GMT+12"},
        {30.0, -140.0, "Etc/GMT+9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneNameAt(c.Latitude, c.Longitude), c.Zone) << c.Latitude << ", " << c.Longitude;
    }
    EXPECT_THROW(ZoneNameAt(90.5, 0.0), std::invalid_argument);
    EXPECT_THROW(ZoneNameAt(0.0, -180.5), std::invalid_argument);
    EXPECT_THROW(ZoneNameAt(std::nan(""), 0.0), std::invalid_argument);
    EXPECT_THROW(ZoneNameAt(0.0, std::numeric_limits<double>::infinity()), std::invalid_argument);
}
