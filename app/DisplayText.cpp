/*
 * Turns a computed value into whole-number text for a label.
 */
#include "DisplayText.h"

#include <cmath>
#include <cstdio>

namespace daylit {

std::string WholeNumberText(double value) {
    double rounded = std::nearbyint(value);
    if (rounded == 0.0) {
        rounded = 0.0; // drops the sign of -0
    }
    // Fits the largest finite double: 309 digits, a sign and the terminator.
    char text[320];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

} // namespace daylit
