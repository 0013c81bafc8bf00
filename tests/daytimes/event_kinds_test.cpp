#include "EventKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

using namespace daylit;

// The table runs in the order of the day, which is the order of TSunEvents' fields; each dawn
// mirrors its dusk around noon.
TEST(EventKinds, RunInTheDaysOrderWithEachDawnMirroringItsDusk) {
    const TSunEvents events{};
    const auto offset = [&](const TEventKind& kind) {
        return reinterpret_cast<const char*>(&(events.*kind.Field)) -
               reinterpret_cast<const char*>(&events);
    };
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        EXPECT_EQ(offset(EventKinds[i]), static_cast<std::ptrdiff_t>(i * sizeof(double)))
            << EventKinds[i].Name;
        const TEventKind& mirror = EventKinds[EventKinds.size() - 1 - i];
        if (i != 4) {
            EXPECT_EQ(EventKinds[i].Altitude, mirror.Altitude) << EventKinds[i].Name;
        }
    }
    EXPECT_EQ(EventKinds[4].Name, "noon");
    EXPECT_TRUE(std::isnan(EventKinds[4].Altitude));
    EXPECT_EQ(EventKinds[3].Altitude, SunriseAltitude);
    EXPECT_EQ(EventKinds[0].Altitude, AstronomicalAltitude);
}
