// What daylit align was asked: the direction lined up with, the bodies, the tolerance and the
// observer's heights, as the options gave them.
#pragma once

#include "AlignmentSearch.h"
#include "Landmark.h"

#include <optional>
#include <string>

namespace daylit {

struct TAlignRequest {
    align::TTargetDirection Target;
    // With --toward: the landmark's view the target comes from, and the option as typed.
    std::optional<align::TLandmarkView> Landmark;
    std::string TowardText;
    std::string TargetName; // of --name: the landmark's
    bool Sun = true;
    bool Moon = true;
    std::optional<double> Tolerance;
    double GroundMetres = 0.0;    // above sea level
    double EyeHeightMetres = 0.0; // above the ground
};

} // namespace daylit
