// Any double, any kind, any separator: the degrees-and-minutes text keeps its fixed shape
// and says the value it was given.
#include "DS02GEO.h"
#include "FuzzInput.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double value = in.Take<double>();
    const int kind = in.Take<std::int32_t>();
    const std::string_view separator = in.Rest();

    const std::string text = daylit::FormatDegMin(kind, value, separator);
    if (!std::isfinite(value)) {
        return 0;
    }
    // digits, degree sign, blank, two minute digits, separator, three digits, apostrophe, letter
    const std::string_view degreeSign = daylit::Utf8DegreeSign;
    const std::size_t signAt = text.find(degreeSign);
    const std::size_t minDegreeDigits = kind == daylit::LongitudeKind ? 3 : 2;
    if (signAt == std::string::npos || signAt < minDegreeDigits) {
        std::abort();
    }
    for (std::size_t i = 0; i < signAt; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            std::abort();
        }
    }
    const std::string tail = text.substr(signAt + degreeSign.size());
    const std::size_t expected = 1 + 2 + separator.size() + 3 + 2;
    if (tail.size() != expected || tail[0] != ' ' || tail[tail.size() - 2] != '\'') {
        std::abort();
    }
    const char letter = tail.back();
    const bool latitude = kind == daylit::LatitudeKind;
    const char wanted = latitude ? (value >= 0 ? 'N' : 'S') : (value >= 0 ? 'E' : 'W');
    if (letter != wanted) {
        std::abort();
    }
    const int minutes = std::atoi(tail.substr(1, 2).c_str());
    const int thousandths = std::atoi(tail.substr(3 + separator.size(), 3).c_str());
    const double shownMinutes = minutes + thousandths / 1000.0;
    if (shownMinutes > 60.0) {
        std::abort();
    }
    // The shown degrees and minutes are within half a thousandth of a minute of the value.
    const double degrees = std::strtod(text.substr(0, signAt).c_str(), nullptr);
    const double a = std::fabs(value);
    if (a < 1e9 && std::fabs((a - degrees) * 60.0 - shownMinutes) > 0.0005 + 1e-6) {
        std::abort();
    }
    return 0;
}
