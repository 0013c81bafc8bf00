// The almanac model against Astronomy Engine on the checked-in place-days
// (almanac-reference.csv; generate-reference.js says how it was made).
#include "AlmanacSun.h"
#include "AlmanacSunPath.h"
#include "ReferenceDays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace daylit::almanac {
namespace {

std::vector<TReferenceDay> ReferenceTable() {
    std::ifstream file(DAYLIT_ALMANAC_REFERENCE);
    return ReadReferenceDays(file);
}

TEST(AlmanacModel, AgreesWithTheReferenceEphemerisToTheSecond) {
    const std::vector<TReferenceDay> days = ReferenceTable();
    ASSERT_GE(days.size(), 30u);
    for (const TReferenceDay& day : days) {
        const TModelDay model = ModelDay(day);
        for (std::size_t i = 0; i < ReferenceEvents.size(); ++i) {
            SCOPED_TRACE(day.Name + " " + day.Date + " " + std::string(ReferenceEvents[i].Name));
            ASSERT_EQ(std::isnan(model.Times[i]), std::isnan(day.Times[i]));
            // Away from grazing days the model's 0.01-degree Sun keeps every event within
            // ten seconds; near them no low-precision model can promise that.
            const double limit = model.Grazing[i] ? 60.0 : 10.0;
            if (!std::isnan(day.Times[i])) {
                EXPECT_NEAR(model.Times[i], day.Times[i], limit / 86400.0);
            }
        }
        EXPECT_EQ(model.PolarDay, day.PolarDay) << day.Name << " " << day.Date;
        EXPECT_EQ(model.PolarNight, day.PolarNight) << day.Name << " " << day.Date;
    }
}

// At the upper transit the Sun stands due south of a northern mid-latitude place, due north of
// a southern one; at sunrise in March it rises close to due east everywhere.
TEST(AlmanacModel, AzimuthAtTransitAndEquinoxSunrise) {
    const double march20 = UtDaysOfDate(std::chrono::year{2024} / 3 / 20);
    struct Case {
        double Latitude;
        double Longitude;
        double Azimuth;
    };
    for (const Case c : {Case{51.5, 0.0, 180.0}, Case{-33.9, 151.0, 0.0}}) {
        const TSunPath path(march20 - c.Longitude / 360.0, march20 - c.Longitude / 360.0 + 1.0,
                            c.Latitude, c.Longitude);
        const double noon = path.Transits(true).First;
        const double azimuth = SunHorizontal(noon, c.Latitude, c.Longitude).Azimuth;
        EXPECT_NEAR(std::remainder(azimuth - c.Azimuth, 360.0), 0.0, 0.01) << c.Latitude;
        const double sunrise = path.Crossings(-0.833, TDirection::Rising).First;
        EXPECT_NEAR(SunHorizontal(sunrise, c.Latitude, c.Longitude).Azimuth, 90.0, 1.5);
    }
}

// Each crossing found lies on the threshold, to the altitude the Sun moves in a second.
TEST(AlmanacModel, CrossingsLieOnTheirThreshold) {
    const double start = UtDaysOfDate(std::chrono::year{2024} / 6 / 21) - 2.0 / 24.0;
    for (const double latitude : {0.0, 45.0, 60.2, -60.2, 66.0}) {
        const TSunPath path(start, start + 1.0, latitude, 24.9);
        for (const double altitude : {-18.0, -12.0, -6.0, -0.833, 6.0}) {
            for (const TDirection direction : {TDirection::Rising, TDirection::Setting}) {
                const double t = path.Crossings(altitude, direction).First;
                if (!std::isnan(t)) {
                    EXPECT_NEAR(SunHorizontal(t, latitude, 24.9).Altitude, altitude, 0.004)
                        << latitude << " " << altitude;
                }
            }
        }
    }
}

TEST(AlmanacModel, RejectsSpansItCannotBracket) {
    EXPECT_THROW(TSunPath(0.0, 0.0, 0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(TSunPath(0.0, 3.0, 0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(TSunPath(NAN, 1.0, 0.0, 0.0), std::invalid_argument);
}

} // namespace
} // namespace daylit::almanac
