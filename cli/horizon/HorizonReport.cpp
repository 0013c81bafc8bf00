/*
 * Writes a skyline and the facts behind it as aligned text, as CSV or as indented JSON. The three
 * writers read the same THorizonView, change nothing in it and take the profile's samples in their
 * stored order. Distances are metres in the view: the text shows them in kilometres, the CSV and
 * the JSON in whole metres. The text and the JSON begin with the place and the data used, while
 * the CSV holds the samples alone.
 */
#include "HorizonReport.h"

#include "DS02GEO.h"
#include "DecimalText.h"
#include "PathReport.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace daylit {

namespace {

long long Metres(double metres) {
    return std::llround(metres);
}

// Rounds to a tenth before the sign is looked at: -0.04 becomes -0.4, rounds to minus zero and is
// written 0.0 rather than -0.0.
std::string Heights(double metres) {
    return FixedDecimal(WithoutNegativeZero(std::round(metres * 10.0) / 10.0), 1);
}

std::string FileList(const THorizonView& view) {
    std::string files;
    for (const std::string& file : view.Files) {
        files += files.empty() ? "" : ", ";
        files += file;
    }
    return files;
}

} // namespace

void WriteHorizonText(const THorizonView& view, std::ostream& out) {
    const TPlace& place = view.Place;
    const terrain::TDemHorizon& horizon = view.Horizon;
    if (!place.Name.empty()) {
        out << "Place      " << place.Name << '\n';
    }
    out << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
        << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << '\n'
        << "Ground     " << Heights(horizon.GroundHeight) << " m above sea level"
        << (horizon.GroundFromData ? " (from the elevation data)" : " (as given)") << '\n'
        << "Eye        " << Heights(view.EyeHeightMetres) << " m above the ground\n"
        << "Data       " << FileList(view) << ", out to " << HundredthsText(view.RadiusKm)
        << " km\n";
    if (horizon.FilledVoids > 0) {
        out << "Voids      " << horizon.FilledVoids
            << " samples without a height, filled from their neighbours\n";
    }
    if (view.Shortened()) {
        out << "Reach      the data end " << HundredthsText(horizon.ShortestReach / 1000.0)
            << " km out toward azimuth " << HundredthsText(horizon.ShortestReachAzimuth)
            << "\xC2\xB0: the skyline beyond is not known\n";
    }
    out << "\nazimuth  altitude  distance\n";
    for (const terrain::THorizonSample& sample : horizon.Profile.Samples()) {
        const std::string km = HundredthsText(sample.Distance / 1000.0);
        // Right-aligns the kilometres in six columns: 3.20 gets two blanks, 123.45 none. The min
        // keeps the unsigned subtraction from wrapping round when the text is longer than six
        // characters.
        out << DegreesColumn(sample.Azimuth) << "  " << DegreesColumn(sample.Altitude) << "  "
            << std::string(6 - std::min<std::size_t>(6, km.size()), ' ') << km << " km\n";
    }
}

void WriteHorizonCsv(const THorizonView& view, std::ostream& out) {
    out << "azimuth,altitude,distance_m\n";
    for (const terrain::THorizonSample& sample : view.Horizon.Profile.Samples()) {
        out << HundredthsText(sample.Azimuth) << ',' << HundredthsText(sample.Altitude) << ','
            << Metres(sample.Distance) << '\n';
    }
}

void WriteHorizonJson(const THorizonView& view, std::ostream& out) {
    const TPlace& place = view.Place;
    const terrain::TDemHorizon& horizon = view.Horizon;
    nlohmann::ordered_json record;
    if (!place.Name.empty()) {
        record["name"] = place.Name;
    }
    record["latitude"] = WithoutNegativeZero(place.Latitude);
    record["longitude"] = WithoutNegativeZero(place.Longitude);
    record["ground_m"] = std::round(horizon.GroundHeight * 10.0) / 10.0;
    record["ground_from_data"] = horizon.GroundFromData;
    record["eye_height_m"] = view.EyeHeightMetres;
    record["dem"] = view.Files;
    record["radius_km"] = view.RadiusKm;
    record["filled_voids"] = horizon.FilledVoids;
    // Caps the reach at the radius asked for: with a radius of 50 km, data reaching 62000 m give
    // 50000, and data ending at 31240 m give 31240.
    record["shortest_reach_m"] = Metres(std::min(horizon.ShortestReach, view.RadiusKm * 1000.0));
    // Set before the loop so that a profile without samples is still written as an empty array.
    record["profile"] = nlohmann::ordered_json::array();
    for (const terrain::THorizonSample& sample : horizon.Profile.Samples()) {
        record["profile"].push_back({{"azimuth", Hundredths(sample.Azimuth)},
                                     {"altitude", Hundredths(sample.Altitude)},
                                     {"distance_m", Metres(sample.Distance)}});
    }
    // Text that is not valid UTF-8 gets replacement characters here; the default handler would
    // throw instead.
    out << record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace daylit
