/*
 * Turns typed or filed bearings into a THorizonProfile. Both readers cut the text into items, let
 * SampleOf parse each one, and hand the samples to RoundProfile, which has the profile check and
 * sort them before it measures the gaps. The string views point into the caller's text, and only
 * numbers are kept from it. Bad input of either form ends in std::invalid_argument.
 */
#include "HorizonText.h"

#include "DecimalText.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace daylit::terrain {

namespace {

// Stripping the carriage return lets files with CRLF line ends parse like those with plain
// newlines.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One bearing of two numbers split at the separator; nothing if it is not one.
std::optional<THorizonSample> SampleOf(std::string_view text, char separator) {
    // The split is at the first separator, so a further one stays in the altitude part and is left
    // to ParseDecimal to judge.
    const std::size_t split = text.find(separator);
    if (split == std::string_view::npos) {
        return std::nullopt;
    }
    const auto azimuth = ParseDecimal(Trimmed(text.substr(0, split)));
    const auto altitude = ParseDecimal(Trimmed(text.substr(split + 1)));
    if (!azimuth || !altitude) {
        return std::nullopt;
    }
    return THorizonSample{*azimuth, *altitude, 0.0};
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t Longest = 40;
    return "\"" + std::string(text.substr(0, Longest)) + (text.size() > Longest ? "...\"" : "\"");
}

// The profile of the samples, which must go round the circle.
THorizonProfile RoundProfile(std::vector<THorizonSample> samples) {
    THorizonProfile profile(std::move(samples));
    const std::vector<THorizonSample>& sorted = profile.Samples();
    // Starting from the last azimuth less a full turn makes the first pass measure the gap across
    // north. For 30, 120, 210 and 300 it starts at -60, and 30 - (-60) = 90 is just allowed. A
    // lone sample leaves a gap of 360, so at least four bearings are needed.
    double previous = sorted.back().Azimuth - 360.0;
    for (const THorizonSample& sample : sorted) {
        if (sample.Azimuth - previous > WidestAzimuthGap) {
            throw std::invalid_argument(
                "the horizon leaves a gap wider than 90 degrees of azimuth between " +
                FixedDecimal(previous < 0.0 ? previous + 360.0 : previous, 1) + " and " +
                FixedDecimal(sample.Azimuth, 1) + "; expected bearings all round the circle");
        }
        previous = sample.Azimuth;
    }
    return profile;
}

} // namespace

THorizonProfile HorizonOfList(std::string_view text) {
    std::vector<THorizonSample> samples;
    // The <= lets an empty text, or the nothing after a trailing comma, count as an empty item,
    // which is then refused.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        const auto sample = SampleOf(item, ':');
        if (!sample) {
            throw std::invalid_argument(Quoted(item) +
                                        " is not a bearing; expected AZ:ALT in degrees");
        }
        samples.push_back(*sample);
        start = comma + 1;
    }
    return RoundProfile(std::move(samples));
}

THorizonProfile HorizonOfCsv(std::string_view text) {
    std::vector<THorizonSample> samples;
    int lineNumber = 0;
    // Here the < means that a newline at the end of the file adds no further line.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // file's own lines.
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        const auto sample = SampleOf(line, ',');
        if (!sample) {
            // The first line may name the columns.
            if (lineNumber == 1 && samples.empty()) {
                // Only the very first line gets this pass: a header that follows a blank line is
                // reported as a faulty row.
                continue;
            }
            throw std::invalid_argument("line " + std::to_string(lineNumber) + ": " + Quoted(line) +
                                        " is not azimuth,altitude in degrees");
        }
        samples.push_back(*sample);
    }
    if (samples.empty()) {
        throw std::invalid_argument("the horizon file has no azimuth,altitude rows");
    }
    return RoundProfile(std::move(samples));
}

} // namespace daylit::terrain
