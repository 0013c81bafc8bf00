/*
 * Answers which offsets a place's zone has, for one date, one instant or a range of dates, and
 * turns the user's words into such a zone. ParseZoneChoice yields a choice, ZoneForPlace settles
 * it for given coordinates, and the resulting TPlaceZone is then asked for offsets. A null Named
 * pointer means the fixed offset applies; otherwise the answers come from walking the named zone's
 * spans, each starting where the last one ended. Offsets are in seconds east of UTC, while TZone
 * counts minutes.
 */
#include "PlaceZone.h"

#include "InputText.h"
#include "TextJoin.h"
#include "ZoneFromPosition.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace daylit {

using namespace std::chrono;

// Takes the last change at or before the instant, so a change counts from its own first second.
// The entries must be in ascending order, as the loop stops at the first later one.
int TOffsetChanges::At(sys_seconds instant) const {
    int offset = BeforeSeconds;
    for (int i = 0; i < Count && Changes[i].At <= instant; ++i) {
        offset = Changes[i].OffsetSeconds;
    }
    return offset;
}

namespace {

// The span after this one; nothing at the end of time (or should a span fail to move on).
std::optional<TOffsetSpan> NextSpan(const TNamedZone& zone, const TOffsetSpan& span) {
    if (span.End == sys_seconds::max()) {
        return std::nullopt;
    }
    TOffsetSpan next = zone.SpanAt(span.End);
    // A span that ends no later than the one before would keep the callers' loops from advancing,
    // so it counts as the end.
    return next.End > span.End ? std::optional(next) : std::nullopt;
}

} // namespace

std::string TPlaceZone::Name() const {
    return Named ? Named->Name() : ZoneText(Fixed);
}

TDayZone TPlaceZone::DayZone(year_month_day date) const {
    TDayZone zone;
    // A fixed offset needs no walk: no changes are recorded, and the same offset serves for the
    // search and for the whole period.
    if (!Named) {
        zone.SearchOffsetSeconds = Fixed.Minutes * 60;
        zone.InForce.BeforeSeconds = zone.SearchOffsetSeconds;
        return zone;
    }
    // This is the date's midnight as a local clock reading, not an instant; subtracting the zone's
    // offset turns it into UTC.
    const seconds midnight = sys_days{date}.time_since_epoch();
    zone.SearchOffsetSeconds = Named->OffsetOfLocalTime(midnight + hours{12});
    // A day's events fall from the day before to the day after next.
    const sys_seconds start{midnight - days{2} - seconds{zone.SearchOffsetSeconds}};
    // The window runs from two days before the date's local midnight to three days after it. For
    // 31 March at +03:00 that is 21:00 UTC on 28 March to 21:00 UTC on 2 April.
    const sys_seconds end = start + days{5};
    TOffsetSpan span = Named->SpanAt(start);
    TOffsetChanges& inForce = zone.InForce;
    inForce.BeforeSeconds = span.OffsetSeconds;
    int previous = span.OffsetSeconds;
    // The second condition keeps the writes inside the fixed array, which holds four changes.
    while (span.End < end && inForce.Count < static_cast<int>(inForce.Changes.size())) {
        const auto next = NextSpan(*Named, span);
        if (!next) {
            break;
        }
        span = *next;
        if (span.OffsetSeconds == previous) {
            continue; // only the abbreviation or the kind of time changed
        }
        inForce.Changes[inForce.Count++] = {span.Begin, span.OffsetSeconds};
        // The date of a change is read on the old clock. At +02:00, a change at 01:00 UTC falls at
        // 03:00 on the same date, but one at 22:00 UTC falls at 00:00 on the next.
        const sys_days localDay = floor<days>(span.Begin + seconds{previous});
        // If the date has more than one change, the first is kept.
        if (!zone.Change && localDay == sys_days{date}) {
            zone.Change = TDateChange{previous, span.OffsetSeconds};
        }
        previous = span.OffsetSeconds;
    }
    return zone;
}

int TPlaceZone::OffsetAt(sys_seconds instant) const {
    return Named ? Named->SpanAt(instant).OffsetSeconds : Fixed.Minutes * 60;
}

// Walks the spans from 00:00 UTC on the first date to 00:00 UTC after the last, and adds an offset
// when it is not yet listed. Summer time that returns each year is therefore listed once.
std::vector<int> TPlaceZone::OffsetsBetween(year_month_day first, year_month_day last) const {
    if (!Named) {
        return {Fixed.Minutes * 60};
    }
    const sys_seconds end{sys_days{last} + days{1}};
    std::vector<int> offsets;
    // Up to the first span the database cannot give: each date past it fails on its own, with
    // the reason, and the dates before it are still shown.
    try {
        for (std::optional<TOffsetSpan> span = Named->SpanAt(sys_days{first});
             span && offsets.size() < 12; span = NextSpan(*Named, *span)) {
            if (std::find(offsets.begin(), offsets.end(), span->OffsetSeconds) == offsets.end()) {
                offsets.push_back(span->OffsetSeconds);
            }
            if (span->End >= end) {
                break;
            }
        }
    } catch (const std::runtime_error&) {
        // If even the first span cannot be had, the list is empty, and ZoneWithOffsets then writes
        // the name alone.
        return offsets;
    }
    return offsets;
}

std::string ZoneText(const TPlaceZone& zone) {
    return zone.Name();
}

std::string ZoneWithOffsets(const TPlaceZone& zone, const std::vector<int>& offsets) {
    std::string text = zone.Name();
    if (!zone.IsNamed() || offsets.empty()) {
        return text;
    }
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        Append(text, i == 0 ? " (" : ", ", OffsetText(offsets[i]));
    }
    return text + ")";
}

// Whole minutes go through ZoneText; other offsets get a seconds field. 5989 is 1 hour, 39 minutes
// and 49 seconds, so it gives "+01:39:49". The sign is written first and the fields come from the
// magnitude, as dividing a negative number would make each field negative.
std::string OffsetText(int seconds) {
    if (seconds % 60 == 0) {
        return ZoneText(TZone{seconds / 60});
    }
    const int magnitude = std::abs(seconds);
    std::string text(1, seconds < 0 ? '-' : '+');
    AppendPadded(text, magnitude / 3600, 2);
    text += ':';
    AppendPadded(text, magnitude / 60 % 60, 2);
    text += ':';
    AppendPadded(text, magnitude % 60, 2);
    return text;
}

namespace {

char Lower(char c) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // may be, hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (insert, delete, replace one character) from one text to the other, ignoring case.
std::size_t EditDistance(std::string_view from, std::string_view to) {
    // One row of the edit table is kept and overwritten: row[j] is the cost of turning the part of
    // from read so far into the first j characters of to. At the start that part is empty, so the
    // cost is j insertions.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            // The old value is saved before it is overwritten, because the next column needs it as
            // its diagonal.
            const std::size_t above = row[j];
            const std::size_t replace = diagonal + (Lower(from[i - 1]) == Lower(to[j - 1]) ? 0 : 1);
            // The choices are to delete, to insert, or to replace, which is free when the letters
            // match. Swapped letters cost two edits: "Olso" to "Oslo" is 2.
            row[j] = std::min({above + 1, row[j - 1] + 1, replace});
            diagonal = above;
        }
    }
    return row[to.size()];
}

} // namespace

std::string ClosestZoneNames(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (std::string& name : NamedZoneNames()) {
        // std::move is just a cast here, so the name is still whole when its distance is measured,
        // whichever argument is evaluated first.
        ranked.emplace_back(EditDistance(text, name), std::move(name));
    }
    const std::size_t count = std::min<std::size_t>(3, ranked.size());
    // Pairs compare by distance and then by name, so equally close names come in alphabetical
    // order.
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(count),
                      ranked.end());
    std::string names;
    for (std::size_t i = 0; i < count; ++i) {
        Append(names, i == 0 ? "" : ", ", ranked[i].second);
    }
    return names;
}

// A leading sign settles that the text is an offset: if it does not parse, the error describes the
// offset form and no name is looked up.
std::optional<TZoneChoice> ParseZoneChoice(std::string_view text, std::string* error) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (const auto fixed = ParseZone(text)) {
            return TZoneChoice(*fixed);
        }
        *error = "expected " + std::string(ZoneForm);
        return std::nullopt;
    }
    if (text == "auto") {
        return TZoneChoice{};
    }
    if (const TNamedZone* named = FindNamedZone(text)) {
        return TZoneChoice(TPlaceZone(*named));
    }
    // This comes before the list of closest names, which would be empty if the database held no
    // zones.
    if (std::string advice = MissingZoneDatabaseAdvice(); !advice.empty()) {
        *error = std::move(advice);
        return std::nullopt;
    }
    *error = "not a zone the time zone database knows (closest: " + ClosestZoneNames(text) +
             "); expected a zone name such as Europe/Helsinki, auto, or an offset such as +10:00";
    return std::nullopt;
}

// A choice other than auto ignores the coordinates. For auto, a failed lookup throws, and the
// message tells a missing database from one that lacks this zone.
TPlaceZone ZoneForPlace(const TZoneChoice& choice, double latitude, double longitude) {
    if (!choice.Auto) {
        return choice.Zone;
    }
    const std::string_view name = ZoneNameAt(latitude, longitude);
    const TNamedZone* zone = FindNamedZone(name);
    if (!zone) {
        if (const std::string advice = MissingZoneDatabaseAdvice(); !advice.empty()) {
            throw TZoneUnavailable("the place's zone " + std::string(name) + ": " + advice);
        }
        throw TZoneUnavailable("the time zone database has no zone " + std::string(name) +
                               ", the zone found for the place");
    }
    return TPlaceZone(*zone);
}

} // namespace daylit
