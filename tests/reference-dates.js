// Dates for the reference generators beside the tests: a local date's start as a UTC instant.
"use strict";

// 00:00 of the date (YYYY-MM-DD) in a fixed zone zoneMinutes east of UTC.
function localMidnightUtc(date, zoneMinutes) {
    const [y, m, d] = date.split("-").map(Number);
    const t = new Date(0);
    t.setUTCFullYear(y, m - 1, d);
    t.setUTCHours(0, -zoneMinutes, 0, 0);
    return t;
}

module.exports = { localMidnightUtc };
