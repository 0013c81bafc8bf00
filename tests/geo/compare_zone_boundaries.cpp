// The zone found from coordinates against geo-tz's answers at random points: how many get
// another zone name, and how many another clock (other UTC offsets somewhere in 2025).
// Usage: compare_zone_boundaries POINTS_CSV   (lines lat,lon,zones; see
// scripts/compare-zone-boundaries)
#include "ZoneFromPosition.h"
#include "ZoneOffsetsAgree.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace daylit;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: compare_zone_boundaries POINTS_CSV\n";
        return 2;
    }
    try {
        std::ifstream file(argv[1]);
        if (!file) {
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        }
        long points = 0;
        long otherNames = 0;
        long otherClocks = 0;
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string latitude, longitude, zones;
            std::getline(fields, latitude, ',');
            std::getline(fields, longitude, ',');
            std::getline(fields, zones, ',');
            const std::string_view found = ZoneNameAt(std::stod(latitude), std::stod(longitude));
            ++points;
            // Where zones overlap, geo-tz gives them all and any of them is right.
            bool sameName = false;
            bool sameClocks = false;
            std::istringstream names(zones);
            for (std::string zone; names >> zone;) {
                sameName = sameName || found == zone;
                sameClocks = sameClocks || sameName || ZoneOffsetsAgree(found, zone);
            }
            otherNames += sameName ? 0 : 1;
            if (!sameClocks) {
                ++otherClocks;
                std::cout << "other clocks: " << latitude << ", " << longitude << " " << found
                          << " (geo-tz " << zones << ")\n";
            }
        }
        if (points == 0) {
            throw std::runtime_error(std::string(argv[1]) + " holds no points");
        }
        std::printf("%ld points: %ld (%.3f%%) another zone name, %ld (%.3f%%) other clocks\n",
                    points, otherNames, 100.0 * otherNames / points, otherClocks,
                    100.0 * otherClocks / points);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "compare_zone_boundaries: " << e.what() << "\n";
        return 1;
    }
}
