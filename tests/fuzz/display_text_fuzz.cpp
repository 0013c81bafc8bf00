// Any double, NaN, infinities and huge values included: the time text is always "HH:nn"
// with HH 00-23, and the whole-number text never shows "-0".
#include "DisplayText.h"
#include "FuzzInput.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double value = in.Take<double>();

    const std::string time = daylit::EventTimeText(value);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const bool digits = time.size() == 5 && time[2] == ':' && isDigit(time[0]) &&
                        isDigit(time[1]) && isDigit(time[3]) && isDigit(time[4]);
    if (!digits || std::atoi(time.substr(0, 2).c_str()) > 23 ||
        std::atoi(time.substr(3, 2).c_str()) > 59) {
        std::abort();
    }

    const std::string whole = daylit::WholeNumberText(value);
    if (whole == "-0") {
        std::abort();
    }
    if (std::isfinite(value) && std::fabs(value) < 1e15 &&
        std::fabs(std::strtod(whole.c_str(), nullptr) - value) > 0.5) {
        std::abort();
    }
    return 0;
}
