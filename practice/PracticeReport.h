// A position report as the practice host sends it, with each text's form of address: the
// host can pass a text, a null address, or the address of a null text address.
#pragma once

#include "PositionReport.h"

#include <cstdint>
#include <string>

namespace daylit {

enum class TTextAddress : std::uint8_t {
    Text = 0,        // the address of a variable holding the text's address
    NullAddress = 1, // a null address in place of the variable's address
    NullText = 2,    // the address of a variable holding a null address
};

struct TReportText {
    TTextAddress Address = TTextAddress::Text;
    std::string Text; // empty unless Address is Text
};

struct TPracticeReport {
    TReportText EventName;
    double Latitude = 0.0;
    double Longitude = 0.0;
    TReportText GridZone;
    double Easting = 0.0;
    double Northing = 0.0;
};

// What the host reports for a double-click on its map at this point: "map_dblclick" and the
// point's UTM zone ("56H"), easting and northing. In the polar caps, where the grid does not
// reach, the zone is a null address and easting and northing are 0.
TPracticeReport MapClickReport(double latitude, double longitude);

// One line for people:
// "map_dblclick" lat -33.900000 lon 151.000000 zone "56H" E 315073.9 N 6247131.1
std::string DescribeReport(const TPracticeReport& report);

} // namespace daylit
