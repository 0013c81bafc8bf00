// The rule a POSIX TZ text gives, such as "EST5EDT,M3.2.0,M11.1.0": the offsets of standard
// and daylight saving time and the days and clock times they change on, every year alike.
// The zoneinfo files carry one for the years after their table of changes; the TZ variable
// may give one.
#pragma once

#include "NamedZone.h"

#include <optional>
#include <string_view>

namespace daylit {

// A day of the year a change falls on: the Nth weekday of a month (5: the last), the day of
// the year counting from 1 with February 29 never counted (Jn), or from 0 counting it (n).
struct TRuleDay {
    enum class TForm { MonthWeekDay, JulianNoLeap, ZeroBased };
    TForm Form = TForm::MonthWeekDay;
    int Month = 0;   // 1 to 12
    int Week = 0;    // 1 to 5
    int Weekday = 0; // 0 Sunday to 6 Saturday
    int Day = 0;     // Jn: 1 to 365; n: 0 to 365
};

struct TPosixRule {
    int StandardOffsetSeconds = 0; // seconds east of UTC
    bool HasDaylight = false;
    int DaylightOffsetSeconds = 0;
    TRuleDay Start, End;     // daylight saving starts on the standard clock, ends on its own
    int StartSeconds = 7200; // the clock time of the change, -167 to 167 hours
    int EndSeconds = 7200;
};

// The rule of the text, or nothing when the text is not one.
std::optional<TPosixRule> ParsePosixRule(std::string_view text);

// The offset the rule gives at the instant, between the changes around it (a rule without
// daylight saving: from the beginning to the end of time).
TOffsetSpan RuleSpanAt(const TPosixRule& rule, TUtcSeconds instant);

} // namespace daylit
