// The bytes a client's stand-in library receives come from another process: any bytes are
// either refused with std::invalid_argument or are exactly one report, which encodes back to
// the very same bytes.
#include "ReportWire.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    daylit::TPracticeReport report;
    try {
        report = daylit::DecodeReport(data, size);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const auto bytes = daylit::EncodeReport(report);
    if (bytes.size() != size || std::memcmp(bytes.data(), data, size) != 0) {
        std::abort();
    }
    return 0;
}
