#include "PosixRule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace daylit {

using namespace std::chrono;

namespace {

// A reader over the text that stops at the first thing it cannot take.
class TRuleReader {
  public:
    explicit TRuleReader(std::string_view text) : Text(text) {}

    bool AtEnd() const { return Position == Text.size(); }
    bool Take(char c) {
        if (!AtEnd() && Text[Position] == c) {
            ++Position;
            return true;
        }
        return false;
    }
    bool Peek(char c) const { return !AtEnd() && Text[Position] == c; }

    // A zone's abbreviation: three or more letters, or anything but '>' within <...>.
    bool Name() {
        std::size_t length = 0;
        if (Take('<')) {
            const std::size_t close = Text.find('>', Position);
            if (close == std::string_view::npos) {
                return false;
            }
            length = close - Position;
            Position = close + 1;
        } else {
            while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Text[Position])) != 0) {
                ++Position;
                ++length;
            }
        }
        return length >= 3;
    }

    std::optional<int> Number(int most) {
        int value = 0;
        std::size_t digits = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Text[Position])) != 0) {
            value = value * 10 + (Text[Position++] - '0');
            if (++digits > 3 || value > most) {
                return std::nullopt;
            }
        }
        return digits > 0 ? std::optional(value) : std::nullopt;
    }

    // [+-]hh[:mm[:ss]] in seconds, hours up to the most given.
    std::optional<int> Clock(int mostHours) {
        const int sign = Take('-') ? -1 : (Take('+'), 1);
        const auto hours = Number(mostHours);
        if (!hours) {
            return std::nullopt;
        }
        int seconds = *hours * 3600;
        for (const int unit : {60, 1}) {
            if (!Take(':')) {
                break;
            }
            const auto part = Number(59);
            if (!part) {
                return std::nullopt;
            }
            seconds += *part * unit;
        }
        return sign * seconds;
    }

    std::optional<TRuleDay> Day() {
        TRuleDay day;
        if (Take('M')) {
            for (auto [field, most] :
                 {std::pair{&day.Month, 12}, std::pair{&day.Week, 5}, std::pair{&day.Weekday, 6}}) {
                const auto number =
                    (field == &day.Month || Take('.')) ? Number(most) : std::nullopt;
                if (!number) {
                    return std::nullopt;
                }
                *field = *number;
            }
            if (day.Month < 1 || day.Week < 1) {
                return std::nullopt;
            }
            return day;
        }
        day.Form = Take('J') ? TRuleDay::TForm::JulianNoLeap : TRuleDay::TForm::ZeroBased;
        const auto number = Number(365);
        if (!number || (day.Form == TRuleDay::TForm::JulianNoLeap && *number < 1)) {
            return std::nullopt;
        }
        day.Day = *number;
        return day;
    }

  private:
    std::string_view Text;
    std::size_t Position = 0;
};

// The first day of the change in the year.
sys_days DayIn(const TRuleDay& day, year y) {
    switch (day.Form) {
    case TRuleDay::TForm::JulianNoLeap: {
        const sys_days first = sys_days{y / January / 1} + days{day.Day - 1};
        return y.is_leap() && day.Day >= 60 ? first + days{1} : first;
    }
    case TRuleDay::TForm::ZeroBased:
        return sys_days{y / January / 1} + days{day.Day};
    case TRuleDay::TForm::MonthWeekDay:
        break;
    }
    const weekday wanted{static_cast<unsigned>(day.Weekday)};
    const month m{static_cast<unsigned>(day.Month)};
    if (day.Week == 5) {
        return sys_days{y / m / wanted[last]};
    }
    return sys_days{y / m / wanted[static_cast<unsigned>(day.Week)]};
}

struct TRuleChange {
    TUtcSeconds At;
    int OffsetSeconds = 0;
};

// The changes from two years before to the year after in the order they come: daylight
// saving's start, read on the standard clock, and its end, read on the daylight clock.
std::array<TRuleChange, 8> ChangesAround(const TPosixRule& rule, year y) {
    std::array<TRuleChange, 8> changes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const year each = y + years{static_cast<int>(i) - 2};
        const TUtcSeconds start = TUtcSeconds{DayIn(rule.Start, each)} +
                                  seconds{rule.StartSeconds} - seconds{rule.StandardOffsetSeconds};
        const TUtcSeconds end = TUtcSeconds{DayIn(rule.End, each)} + seconds{rule.EndSeconds} -
                                seconds{rule.DaylightOffsetSeconds};
        changes.at(2 * i) = TRuleChange{start, rule.DaylightOffsetSeconds};
        changes.at(2 * i + 1) = TRuleChange{end, rule.StandardOffsetSeconds};
    }
    // Stable: where one year's end meets the next year's start (daylight saving all year),
    // the start comes last and holds.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TRuleChange& a, const TRuleChange& b) { return a.At < b.At; });
    return changes;
}

} // namespace

std::optional<TPosixRule> ParsePosixRule(std::string_view text) {
    TRuleReader reader(text);
    TPosixRule rule;
    if (!reader.Name()) {
        return std::nullopt;
    }
    // POSIX counts hours west of UTC.
    const auto standard = reader.Clock(24);
    if (!standard) {
        return std::nullopt;
    }
    rule.StandardOffsetSeconds = -*standard;
    if (reader.AtEnd()) {
        return rule;
    }
    if (!reader.Name()) {
        return std::nullopt;
    }
    rule.HasDaylight = true;
    rule.DaylightOffsetSeconds = rule.StandardOffsetSeconds + 3600;
    if (!reader.Peek(',')) {
        const auto daylight = reader.Clock(24);
        if (!daylight) {
            return std::nullopt;
        }
        rule.DaylightOffsetSeconds = -*daylight;
    }
    // Hours stop at 24, within the range; only daylight saving's default hour ahead can pass it.
    if (!IsPossibleOffset(rule.DaylightOffsetSeconds)) {
        return std::nullopt;
    }
    // Without dates POSIX leaves the changes to the system; the zoneinfo files' convention is
    // the United States' rule.
    if (reader.AtEnd()) {
        rule.Start = {TRuleDay::TForm::MonthWeekDay, 3, 2, 0, 0};
        rule.End = {TRuleDay::TForm::MonthWeekDay, 11, 1, 0, 0};
        return rule;
    }
    for (auto [day, clock] :
         {std::pair{&rule.Start, &rule.StartSeconds}, std::pair{&rule.End, &rule.EndSeconds}}) {
        const auto parsed = reader.Take(',') ? reader.Day() : std::nullopt;
        if (!parsed) {
            return std::nullopt;
        }
        *day = *parsed;
        if (reader.Take('/')) {
            const auto time = reader.Clock(167);
            if (!time) {
                return std::nullopt;
            }
            *clock = *time;
        }
    }
    return reader.AtEnd() ? std::optional(rule) : std::nullopt;
}

TOffsetSpan RuleSpanAt(const TPosixRule& rule, TUtcSeconds instant) {
    if (!rule.HasDaylight) {
        return {TUtcSeconds::min(), TUtcSeconds::max(), rule.StandardOffsetSeconds};
    }
    const year y = year_month_day{floor<days>(instant)}.year();
    const auto changes = ChangesAround(rule, y);
    // Changes at one instant (one year's end and the next one's start, with daylight saving
    // all year) count as one; a change that keeps the offset does not end a span. The window's
    // ends bound a span without changes.
    TOffsetSpan span{TUtcSeconds{sys_days{(y - years{2}) / January / 1}},
                     TUtcSeconds{sys_days{(y + years{2}) / January / 1}},
                     changes.front().OffsetSeconds == rule.StandardOffsetSeconds
                         ? rule.DaylightOffsetSeconds
                         : rule.StandardOffsetSeconds};
    for (std::size_t i = 0; i < changes.size();) {
        const TUtcSeconds at = changes[i].At;
        int offset = span.OffsetSeconds;
        for (; i < changes.size() && changes[i].At == at; ++i) {
            offset = changes[i].OffsetSeconds;
        }
        if (offset == span.OffsetSeconds) {
            continue;
        }
        if (at > instant) {
            span.End = at;
            break;
        }
        span.Begin = at;
        span.OffsetSeconds = offset;
    }
    return span;
}

} // namespace daylit
