/*
 * Turns CSV text into reference eclipses and measures how far a computed list departs from them.
 * The reader rebuilds each contact instant from the peak and a half-length in minutes, marking an
 * absent phase with NaN. The comparison takes those records, looks up a partner for each among the
 * computed eclipses, and keeps the largest differences. Disagreements about which eclipses or
 * phases exist become messages in Problems instead of exceptions, so one run reports them all;
 * only malformed input throws.
 */
#include "ReferenceLunarEclipses.h"

#include "CsvCells.h"
#include "ReferenceDays.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace daylit::eclipse {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The text must equal a LunarEclipseKindName exactly, case included; line serves only the error
// message.
TLunarEclipseKind KindOf(const std::string& text, int line) {
    for (const TLunarEclipseKind kind :
         {TLunarEclipseKind::Penumbral, TLunarEclipseKind::Partial, TLunarEclipseKind::Total}) {
        if (text == LunarEclipseKindName(kind)) {
            return kind;
        }
    }
    throw std::runtime_error("lunar eclipse reference line " + std::to_string(line) +
                             ": no such kind " + text);
}

// The UTC date of an instant, to name an eclipse in a message.
std::string DateOf(double utDays) {
    // Day 0 is noon on 1 January 2000, so half a day is added to make dates change at midnight:
    // 0.4 gives 1 January, 0.5 gives 2 January. floor, unlike a plain cast, also rounds down
    // before 2000: -0.6 becomes -1, which is 31 December 1999.
    const auto date =
        std::chrono::year_month_day{std::chrono::sys_days{std::chrono::year{2000} / 1 / 1} +
                                    std::chrono::days{static_cast<long>(std::floor(utDays + 0.5))}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// How far past the edge of the contact's phase the Moon reaches at the greatest eclipse, in its
// diameters: for the penumbral phase the penumbral magnitude, for the partial the umbral, for the
// total the umbral less one.
bool Grazed(const TReferenceLunarEclipse& eclipse, TLunarContact contact) {
    switch (contact) {
    case TLunarContact::PenumbralBegins:
    case TLunarContact::PenumbralEnds:
        return eclipse.PenumbralMagnitude < GrazingDepth;
    case TLunarContact::PartialBegins:
    case TLunarContact::PartialEnds:
        return eclipse.UmbralMagnitude < GrazingDepth;
    // The contacts of totality land here. With an umbral magnitude of 1.0095 totality is grazed
    // (0.0095 is under 0.05), while the partial phase of the same eclipse is not.
    default:
        break;
    }
    return eclipse.UmbralMagnitude - 1.0 < GrazingDepth;
}

} // namespace

std::vector<TReferenceLunarEclipse> ReadReferenceLunarEclipses(std::istream& in) {
    std::vector<TReferenceLunarEclipse> eclipses;
    std::string line;
    std::getline(in, line); // the header
    for (int number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = daylit::testing::CsvCells(line);
        if (fields.size() != 7) {
            throw std::runtime_error("lunar eclipse reference line " + std::to_string(number) +
                                     ": expected 7 fields");
        }
        TReferenceLunarEclipse eclipse{};
        eclipse.Kind = KindOf(fields[0], number);
        const double peak = almanac::ParseUtc(fields[1]);
        // The contacts of a phase lie symmetrically about the peak: 72 minutes is 0.05 of a day,
        // giving peak - 0.05 and peak + 0.05. A half-length of zero means the phase does not
        // occur.
        const auto pair = [&](TLunarContact begins, TLunarContact ends,
                              const std::string& minutes) {
            const double half = std::stod(minutes) / 1440.0;
            eclipse.Contacts[static_cast<std::size_t>(begins)] = half > 0.0 ? peak - half : NaN;
            eclipse.Contacts[static_cast<std::size_t>(ends)] = half > 0.0 ? peak + half : NaN;
        };
        pair(TLunarContact::PenumbralBegins, TLunarContact::PenumbralEnds, fields[2]);
        pair(TLunarContact::PartialBegins, TLunarContact::PartialEnds, fields[3]);
        pair(TLunarContact::TotalBegins, TLunarContact::TotalEnds, fields[4]);
        eclipse.Contacts[static_cast<std::size_t>(TLunarContact::Greatest)] = peak;
        eclipse.UmbralMagnitude = std::stod(fields[5]);
        eclipse.PenumbralMagnitude = std::stod(fields[6]);
        eclipses.push_back(eclipse);
    }
    return eclipses;
}

TLunarEclipseComparison CompareLunarEclipses(const std::vector<TReferenceLunarEclipse>& reference,
                                             const std::vector<TLunarEclipse>& ours) {
    TLunarEclipseComparison result;
    std::vector<bool> used(ours.size(), false);
    constexpr std::size_t Greatest = static_cast<std::size_t>(TLunarContact::Greatest);
    for (const TReferenceLunarEclipse& theirs : reference) {
        const double peak = theirs.Contacts[Greatest];
        // Full Moons are over 29 days apart, so a one-day window cannot hold two different
        // eclipses.
        const auto match = std::find_if(ours.begin(), ours.end(), [&](const TLunarEclipse& e) {
            return std::abs(e.Greatest() - peak) < 1.0;
        });
        if (match == ours.end()) {
            result.Problems.push_back("only the reference has the eclipse of " + DateOf(peak));
            continue;
        }
        used[static_cast<std::size_t>(match - ours.begin())] = true;
        // Counted before the kinds are compared, so a pair of differing kinds is still matched,
        // but none of its differences are measured.
        ++result.Matched;
        if (match->Kind != theirs.Kind) {
            result.Problems.push_back("the eclipse of " + DateOf(peak) + " is " +
                                      std::string(LunarEclipseKindName(theirs.Kind)) +
                                      " in the reference, " +
                                      std::string(LunarEclipseKindName(match->Kind)) + " here");
            continue;
        }
        for (std::size_t i = 0; i < LunarContactCount; ++i) {
            const double seconds = std::abs(match->Contacts[i] - theirs.Contacts[i]) * 86400.0;
            // seconds is NaN when either side lacks the contact, so the two tests differ just when
            // the reference has it and ours does not.
            if (std::isnan(seconds) != std::isnan(theirs.Contacts[i])) {
                result.Problems.push_back("the eclipse of " + DateOf(peak) + " lacks a contact");
            } else if (!std::isnan(seconds)) {
                if (i == Greatest) {
                    result.PeakSeconds = std::max(result.PeakSeconds, seconds);
                } else if (Grazed(theirs, static_cast<TLunarContact>(i))) {
                    result.GrazingContactSeconds = std::max(result.GrazingContactSeconds, seconds);
                } else if (seconds > result.ContactSeconds) {
                    // Only a strictly larger difference replaces the record, so WorstContact names
                    // the first of equals and stays empty if no ungrazed contact differs.
                    result.ContactSeconds = seconds;
                    result.WorstContact =
                        DateOf(peak) + " " +
                        std::string(LunarContactName(static_cast<TLunarContact>(i)));
                }
            }
        }
        result.UmbralMagnitude = std::max(
            result.UmbralMagnitude, std::abs(match->UmbralMagnitude - theirs.UmbralMagnitude));
        result.PenumbralMagnitude =
            std::max(result.PenumbralMagnitude,
                     std::abs(match->PenumbralMagnitude - theirs.PenumbralMagnitude));
    }
    // Needs the loop above to have finished: an eclipse of ours is unmatched only once every
    // reference row has been tried.
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (!used[i]) {
            result.Problems.push_back("only we have the eclipse of " + DateOf(ours[i].Greatest()));
        }
    }
    return result;
}

} // namespace daylit::eclipse
