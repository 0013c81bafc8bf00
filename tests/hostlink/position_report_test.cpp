/*
 * Checks how a text handed over as the address of a variable holding its address becomes an
 * optional string, and how a report is built from two such texts and four numbers. A missing text
 * is nullopt, which stays distinct from an empty one.
 */
#include "PositionReport.h"

#include <gtest/gtest.h>

using namespace daylit;

TEST(ReadHostText, ReadsThroughTheVariableHoldingTheTextsAddress) {
    const char* text = "map_dblclick";
    EXPECT_EQ(ReadHostText(&text), "map_dblclick");
    const char* empty = "";
    EXPECT_EQ(ReadHostText(&empty), ""); // a text the host did send, though empty
}

// The first call has no variable to read and the second has one holding null, so each level needs
// its own check before it is followed.
TEST(ReadHostText, NullAtEitherLevelIsNoText) {
    const char* nullText = nullptr;
    EXPECT_EQ(ReadHostText(nullptr), std::nullopt);
    EXPECT_EQ(ReadHostText(&nullText), std::nullopt);
}

TEST(CopyPositionReport, CopiesTextsSoTheyOutliveTheHostsBuffers) {
    char name[] = "map_dblclick";
    char zone[] = "56H";
    const char* nameAddress = name;
    const char* zoneAddress = zone;
    const TPositionReport report =
        CopyPositionReport(&nameAddress, -33.9, 151.0, &zoneAddress, 334567.5, 6246789.5);
    // A report that still pointed into these arrays would now read Xap_dblclick and X6H.
    name[0] = 'X'; // the host reuses its buffers after the call
    zone[0] = 'X';
    EXPECT_EQ(report.EventName, "map_dblclick");
    EXPECT_EQ(report.GridZone, "56H");
    EXPECT_EQ(report.Latitude, -33.9);
    EXPECT_EQ(report.Longitude, 151.0);
    EXPECT_EQ(report.Easting, 334567.5);
    EXPECT_EQ(report.Northing, 6246789.5);
}

TEST(CopyPositionReport, KeepsTheNumbersWithAMissingText) {
    const char* zone = "56H";
    const TPositionReport report = CopyPositionReport(nullptr, 1.0, 2.0, &zone, -0.5, -3.7);
    EXPECT_EQ(report.EventName, std::nullopt);
    EXPECT_EQ(report.GridZone, "56H");
    EXPECT_EQ(report.Easting, -0.5);
    EXPECT_EQ(report.Northing, -3.7);
}
