/*
 * Checks that a skyline typed as a list of pairs and one given as CSV rows yield the same profile,
 * and that bad text is refused with a message naming the cause.
 */
#include "HorizonText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace daylit::terrain;

TEST(HorizonText, ReadsPairsAndCsvRowsAlike) {
    const THorizonProfile list = HorizonOfList("270:3,0:2,90:5.5,180:-1");
    // The header, the carriage return, the space after a comma and the blank line must all leave
    // the four rows intact.
    const THorizonProfile csv = HorizonOfCsv("azimuth,altitude\r\n0,2\n90, 5.5\n\n180,-1\n270,3\n");
    for (const THorizonProfile* profile : {&list, &csv}) {
        ASSERT_EQ(profile->Samples().size(), 4u);
        EXPECT_DOUBLE_EQ(profile->AltitudeAt(45.0), 3.75);
        // Between 270 and 0 the profile wraps: (3 + 2) / 2 = 2.5.
        EXPECT_DOUBLE_EQ(profile->AltitudeAt(315.0), 2.5);
        EXPECT_DOUBLE_EQ(profile->Samples().front().Distance, 0.0);
    }
}

TEST(HorizonText, RefusesWhatIsNoSkylineAndSaysWhy) {
    struct TCase {
        std::string Text;
        bool Csv;
        std::string Says;
    };
    const TCase cases[] = {
        {"0:2,90:3,180:4", false, "gap wider than 90"}, // 180 to 360 open
        {"0:2", false, "gap wider than 90"},            // one bearing is no circle
        {"0:2,90:x,180:4,270:1", false, "\"90:x\" is not a bearing"},
        {"0:2,,180:4,270:1", false, "\"\" is not a bearing"},
        {"0:2,90:3,180:4,270:1,90:5", false, "twice"},
        {"0:2,90:3,180:95,270:1", false, "altitude must lie"},
        {"0:2,90:3,180:4,360:1", false, "azimuth must lie"},
        {"azimuth,altitude\n", true, "no azimuth,altitude rows"},
        {"0,2\n90,3\nnorth,4\n270,1\n", true, "line 3"},
        {"0;2\n90;3\n", true, "line 2"},
    };
    for (const TCase& c : cases) {
        try {
            static_cast<void>(c.Csv ? HorizonOfCsv(c.Text) : HorizonOfList(c.Text));
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.Says), std::string::npos)
                << c.Text << ": " << error.what();
        }
    }
}
