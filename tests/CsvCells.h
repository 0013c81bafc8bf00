// The cells of one line of the reference tables beside the tests: plain comma-separated values,
// none quoted.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace daylit::testing {

inline std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

} // namespace daylit::testing
