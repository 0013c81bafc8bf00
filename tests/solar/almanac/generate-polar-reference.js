// Every crossing of the sunrise and twilight altitudes in 2024 at and next to the poles, from
// Astronomy Engine (npm "astronomy-engine", MIT licence), an ephemeris independent of ours:
//   node generate-polar-reference.js > polar-reference.csv
// Definitions as in generate-reference.js: the centre of the Sun's disc, seen from the surface,
// at the threshold altitude without refraction. There the Sun's altitude follows its declination
// and barely turns with the day, so each altitude is crossed near an equinox, once or a few
// times. Times are UTC to the millisecond; altitude_rate is how fast (degrees a day) the Sun's
// altitude changes there, which sets how far a small error in altitude moves the time.
"use strict";
const Astronomy = require("astronomy-engine");

const thresholds = [
    ["astronomical_dawn", -18, +1], ["nautical_dawn", -12, +1], ["civil_dawn", -6, +1],
    ["sunrise", -0.833, +1], ["sunset", -0.833, -1], ["civil_dusk", -6, -1],
    ["nautical_dusk", -12, -1], ["astronomical_dusk", -18, -1],
];
// At the poles, 0.0025 degrees from them (where the daily circle is smaller than the
// declination's daily motion) and 0.05 degrees (where it is about as large).
const places = [
    [90, 0], [89.9975, 139.27], [89.95, -168.9876],
    [-90, 0], [-89.9975, 139.27], [-89.95, -168.9876],
];

function altitude(observer, time) {
    const equator = Astronomy.Equator(Astronomy.Body.Sun, time, observer, true, true);
    return Astronomy.Horizon(time, observer, equator.ra, equator.dec).altitude;
}

console.log("latitude,longitude,event,utc,altitude_rate");
const yearStart = Astronomy.MakeTime(new Date(Date.UTC(2024, 0, 1)));
const yearEnd = yearStart.AddDays(366);
for (const [lat, lon] of places) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    for (const [event, threshold, direction] of thresholds) {
        let from = yearStart;
        for (;;) {
            const t = Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, from,
                                               yearEnd.ut - from.ut, threshold);
            if (!t) {
                break;
            }
            const minute = 1 / 1440;
            const rate = (altitude(observer, t.AddDays(minute)) -
                          altitude(observer, t.AddDays(-minute))) / (2 * minute);
            console.log([lat, lon, event, t.date.toISOString(), rate.toFixed(4)].join(","));
            from = t.AddDays(1 / 86400);
        }
    }
}
