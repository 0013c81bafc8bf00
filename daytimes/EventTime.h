// An event time as every front end shows it: the one millisecond rounding that all its texts
// derive from, and its "HH:nn" local time of day.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

// A day number rounded to whole milliseconds (half to even) and split into the whole day
// number on which that instant falls and the milliseconds since its midnight. Every text of
// an event time derives from this one rounding, so a value a fraction of a millisecond short
// of midnight is 00:00 of the next day everywhere. Values that are not finite, or whose
// milliseconds overflow, count as day 0 at midnight.
struct TRoundedTime {
    double Day;
    long MillisecondOfDay;
};
TRoundedTime RoundToMilliseconds(double dayNumber);

// "HH:nn" local time of day of a day number: milliseconds rounded half to even, the time of
// day taken from 0 up to a day, seconds dropped. NoEvent, any other whole day and any
// value that is not finite show "00:00".
std::string EventTimeText(double dayNumber, std::string_view timeSeparator = ":");

} // namespace daylit
