// The bytes of a position report on its way from the practice host to a client's stand-in
// library (the payload of WM_COPYDATA). Both ends run on the same machine, so numbers travel
// in the machine's own (little-endian) byte order.
//
//   offset  size  field
//   0       4     "DLPR"
//   4       2     layout version, 1
//   6       1     event name's form of address (TTextAddress)
//   7       1     grid zone's form of address
//   8       8     latitude (IEEE double)
//   16      8     longitude
//   24      8     easting
//   32      8     northing
//   40      4     event name's length in bytes
//   44      4     grid zone's length in bytes
//   48      ...   event name's bytes, then grid zone's bytes (no NUL)
#pragma once

#include "PracticeReport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace daylit {

inline constexpr std::size_t MaxReportTextLength = 4096;

// Throws std::invalid_argument for a text holding a NUL or longer than MaxReportTextLength,
// or a null form of address with a text.
std::vector<std::uint8_t> EncodeReport(const TPracticeReport& report);

// Throws std::invalid_argument, saying what is wrong, for bytes that are not exactly one
// report of this layout.
TPracticeReport DecodeReport(const std::uint8_t* data, std::size_t size);

} // namespace daylit
