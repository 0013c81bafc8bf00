/*
 * Reads date-times with an offset into UTC instants, and writes instants and spans of time as
 * text. Parsing goes left to right over fixed positions, each step relying on the length or
 * character checked before it, and a failed check gives nullopt. Local time is UTC plus the
 * offset, so parsing subtracts the offset and writing adds it.
 */
#include "InstantText.h"

#include "DateText.h"
#include "PlaceZone.h"
#include "TextJoin.h"
#include <cctype>

namespace daylit {

using namespace std::chrono;

namespace {

// Two digits from 0 to limit at the start of text.
std::optional<int> TwoDigits(std::string_view text, int limit) {
    if (text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1]))) {
        return std::nullopt;
    }
    const int value = (text[0] - '0') * 10 + (text[1] - '0');
    return value <= limit ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<sys_seconds> ParseInstant(std::string_view text) {
    // Seventeen characters is the shortest form, 2024-06-21T22:30Z; with it checked first, index
    // 10 and the cuts below stay within the text.
    if (text.size() < 17 || (text[10] != 'T' && text[10] != 't')) {
        return std::nullopt;
    }
    const auto date = ParseDate(text.substr(0, 10));
    std::string_view rest = text.substr(11);
    const auto hour = TwoDigits(rest, 23);
    const auto minute =
        rest.size() > 2 && rest[2] == ':' ? TwoDigits(rest.substr(3), 59) : std::nullopt;
    if (!date || !hour || !minute) {
        return std::nullopt;
    }
    // The hour, colon and minute have been matched, so five characters are there to drop.
    rest.remove_prefix(5);
    int second = 0;
    if (!rest.empty() && rest[0] == ':') {
        const auto parsed = TwoDigits(rest.substr(1), 59);
        if (!parsed) {
            return std::nullopt;
        }
        second = *parsed;
        rest.remove_prefix(3);
    }
    int offset = 0;
    if (rest == "Z" || rest == "z") {
        offset = 0;
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        const auto hours = TwoDigits(rest.substr(1), 23);
        const auto minutes = TwoDigits(rest.substr(4), 59);
        if (!hours || !minutes) {
            return std::nullopt;
        }
        // +02:00 gives 7200, so 22:30 becomes 20:30 UTC; a minus applies to the hours and minutes
        // together.
        offset = (*hours * 60 + *minutes) * 60 * (rest[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    return sys_days{*date} + hours{*hour} + minutes{*minute} + seconds{second - offset};
}

std::string InstantText(sys_time<milliseconds> instant, int utcOffset) {
    // Floor, not truncation, keeps instants before 1970 on the right second and day, so that local
    // - day is never negative.
    const sys_seconds local = floor<seconds>(instant) + seconds{utcOffset};
    const sys_days day = floor<days>(local);
    const hh_mm_ss clock{local - day};
    std::string text = DateText(year_month_day{day});
    text += 'T';
    AppendPadded(text, clock.hours().count(), 2);
    text += ':';
    AppendPadded(text, clock.minutes().count(), 2);
    text += ':';
    AppendPadded(text, static_cast<long>(clock.seconds().count()), 2);
    return text + OffsetText(utcOffset);
}

std::string DurationWordsText(seconds span) {
    if (span < minutes{1}) {
        return Joined(std::to_string(span.count()), " s");
    }
    // Leftover seconds are dropped: 7530 s is 125 whole minutes, "2 h 05 min".
    const auto wholeMinutes = duration_cast<minutes>(span).count();
    std::string text;
    if (wholeMinutes >= 60) {
        Append(text, std::to_string(wholeMinutes / 60), " h ");
        AppendPadded(text, wholeMinutes % 60, 2);
    } else {
        text += std::to_string(wholeMinutes);
    }
    return text + " min";
}

} // namespace daylit
