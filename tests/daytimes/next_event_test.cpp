// The next event after an instant, at the poles: there each altitude is crossed once a year, as
// the Sun's declination carries it, and waiting for one must find it.
#include "NextEvent.h"

#include "DayModel.h"
#include "EventKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace daylit;
using namespace std::chrono;

// Astronomy Engine's crossings of 2024 at the poles (tests/solar/almanac/polar-reference.csv),
// to the minute. The almanac model's low-precision Sun comes within some 0.0025 degrees of its
// altitude, and at the poles the altitude moves a few tenths of a degree a day: up to ten
// minutes.
TEST(NextEvent, FindsEveryCrossingAtThePoles) {
    const struct {
        double Latitude;
        std::size_t Kind;
        sys_seconds Reference;
    } cases[] = {
        {90.0, AstronomicalDawnKind, sys_days{2024y / January / 29} + 11h + 21min},
        {90.0, NauticalDawnKind, sys_days{2024y / February / 17} + 16h + 23min},
        {90.0, CivilDawnKind, sys_days{2024y / March / 4} + 20h + 53min},
        {90.0, SunriseKind, sys_days{2024y / March / 18} + 0h + 41min},
        {90.0, SunsetKind, sys_days{2024y / September / 24} + 15h + 56min},
        {90.0, CivilDuskKind, sys_days{2024y / October / 8} + 0h + 35min},
        {90.0, NauticalDuskKind, sys_days{2024y / October / 24} + 10h + 33min},
        {90.0, AstronomicalDuskKind, sys_days{2024y / November / 12} + 20h + 52min},
        {-90.0, AstronomicalDawnKind, sys_days{2024y / July / 31} + 18h + 37min},
        {-90.0, NauticalDawnKind, sys_days{2024y / August / 21} + 1h + 22min},
        {-90.0, CivilDawnKind, sys_days{2024y / September / 6} + 21h + 32min},
        {-90.0, SunriseKind, sys_days{2024y / September / 20} + 9h + 28min},
        {-90.0, SunsetKind, sys_days{2024y / March / 22} + 5h + 35min},
        {-90.0, CivilDuskKind, sys_days{2024y / April / 4} + 12h + 37min},
        {-90.0, NauticalDuskKind, sys_days{2024y / April / 21} + 3h + 3min},
        {-90.0, AstronomicalDuskKind, sys_days{2024y / May / 11} + 4h + 9min},
    };
    const auto model = AlmanacModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Latitude) + " " + std::string(EventKinds[c.Kind].Name));
        TPlace place;
        place.Latitude = c.Latitude;
        const auto next = NextEvent(place, *model, sys_days{2024y / January / 1}, {c.Kind});
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->Kind, c.Kind);
        EXPECT_LT(abs(duration_cast<seconds>(next->At - c.Reference)), 10min);
    }
}
