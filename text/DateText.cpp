/*
 * Turns text into calendar dates and back. ParseDate narrows step by step: the shape, then the
 * digits through ParseCount, then the calendar and the range of years. DateText has a quick way
 * for real dates with years of up to four digits and a general one for the others, so it also
 * writes years that ParseDate refuses.
 */
#include "DateText.h"

#include "DecimalText.h"
#include "TextJoin.h"

#include <array>

namespace daylit {

using namespace std::chrono;

std::optional<year_month_day> ParseDate(std::string_view text) {
    // The length is tested first, so the fixed positions below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto y = ParseCount(text.substr(0, 4));
    const auto m = ParseCount(text.substr(5, 2));
    const auto d = ParseCount(text.substr(8, 2));
    if (!y || !m || !d) {
        return std::nullopt;
    }
    // ParseCount takes no sign, so the casts never see a negative number. The parts can still make
    // no date, such as 2023-02-29, which ok() finds.
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok() || date.year() < FirstCalendarYear || date.year() > LastCalendarYear) {
        return std::nullopt;
    }
    return date;
}

std::string DateText(year_month_day date) {
    const int y = static_cast<int>(date.year());
    if (date.ok() && y >= 0 && y <= 9999) {
        // Laid out in place: every row of a long list writes a dozen dates.
        const auto m = static_cast<unsigned>(date.month());
        const auto d = static_cast<unsigned>(date.day());
        // Each division drops the digits to the right and % 10 those to the left: 1987 / 100 is
        // 19, and 19 % 10 gives '9'.
        const std::array<char, 10> digits{static_cast<char>('0' + y / 1000),
                                          static_cast<char>('0' + y / 100 % 10),
                                          static_cast<char>('0' + y / 10 % 10),
                                          static_cast<char>('0' + y % 10),
                                          '-',
                                          static_cast<char>('0' + m / 10 % 10),
                                          static_cast<char>('0' + m % 10),
                                          '-',
                                          static_cast<char>('0' + d / 10 % 10),
                                          static_cast<char>('0' + d % 10)};
        return {digits.data(), digits.size()};
    }
    // The widths are minimums here: the year 10000 takes five digits.
    std::string text;
    text.reserve(10);
    AppendPadded(text, static_cast<int>(date.year()), 4);
    text += '-';
    AppendPadded(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    AppendPadded(text, static_cast<unsigned>(date.day()), 2);
    return text;
}

} // namespace daylit
