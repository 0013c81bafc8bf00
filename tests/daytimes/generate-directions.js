// Directions of the Sun's and the Moon's events from Astronomy Engine (npm "astronomy-engine",
// MIT licence), an ephemeris independent of ours, for checking the angles the almanac model's
// events carry:
//   NODE_PATH=DIR/node_modules node generate-directions.js > direction-reference.csv
// For each place-day of the table below, each event's instant found by Astronomy Engine with the
// almanac model's definitions (the Sun's centre, seen from the surface, at the threshold altitude
// without refraction; noon the Sun's upper transit; the Moon's upper limb 34 arcminutes below the
// horizon, topocentric, for moonrise and moonset, its upper transit for moon_transit): the first
// of each in the local date, which runs from 00:00 to 24:00 in its fixed zone. At that instant,
// Horizon() on the topocentric equatorial place of date (Equator() with aberration), without
// refraction: the azimuth of the body's centre in degrees east of true north for a rising or
// setting, the altitude for a transit; and how fast it changes, in degrees a second (a central
// difference over two seconds), so that a check at an instant a second or so away can carry it
// over. Instants are UTC to the millisecond.
"use strict";
const Astronomy = require("astronomy-engine");
const { localMidnightUtc } = require("../reference-dates.js");

// name, latitude, longitude, local date, zone (minutes east of UTC)
const placeDays = [
    ["equator-march", 0.0, 0.0, "2024-03-20", 0],
    ["equator-june", 0.5, -78.5, "2024-06-21", -300],
    ["sydney", -33.9, 151.0, "2002-10-04", 600],
    ["london", 51.5, -0.13, "2024-07-25", 60],
    ["santiago", -33.45, -70.67, "2024-12-21", -180],
    ["cape-town", -33.92, 18.42, "2024-06-21", 120],
    ["helsinki", 60.17, 24.94, "2024-06-21", 180],
    ["tromso", 69.65, 18.96, "2024-02-15", 60],
    ["mcmurdo", -77.85, 166.67, "2024-10-20", 780],
    ["longyearbyen", 78.2, 15.6, "2024-09-20", 120],
];

const sunEvents = [
    ["astronomical_dawn", -18, +1], ["nautical_dawn", -12, +1], ["civil_dawn", -6, +1],
    ["sunrise", -0.833, +1], ["sunset", -0.833, -1], ["civil_dusk", -6, -1],
    ["nautical_dusk", -12, -1], ["astronomical_dusk", -18, -1],
];
const MoonRefraction = 34 / 60;

// Azimuth or altitude of the body's centre at a time, topocentric, no refraction.
function angleAt(body, observer, time, which) {
    const equator = Astronomy.Equator(body, time, observer, true, true);
    const horizon = Astronomy.Horizon(time, observer, equator.ra, equator.dec);
    return which === "azimuth" ? horizon.azimuth : horizon.altitude;
}

function row(name, lat, lon, date, zone, event, body, observer, time, which) {
    const value = angleAt(body, observer, time, which);
    let before = angleAt(body, observer, time.AddDays(-1 / 86400), which);
    let after = angleAt(body, observer, time.AddDays(1 / 86400), which);
    // An azimuth through north wraps: difference across it the short way.
    let change = after - before;
    if (change > 180) change -= 360;
    if (change < -180) change += 360;
    return [name, lat, lon, date, zone, event, time.date.toISOString(), which,
            value.toFixed(6), (change / 2).toFixed(8)].join(",");
}

console.log("name,lat,lon,date,zone,event,instant,angle,value,per_second");
for (const [name, lat, lon, date, zone] of placeDays) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    const start = Astronomy.MakeTime(localMidnightUtc(date, zone));
    const inDate = (t) => t && t.ut < start.ut + 1 ? t : null;
    const out = (event, body, time, which) => {
        if (time) console.log(row(name, lat, lon, date, zone, event, body, observer, time, which));
    };
    const sun = Astronomy.Body.Sun;
    const moon = Astronomy.Body.Moon;
    out("noon", sun, inDate(Astronomy.SearchHourAngle(sun, observer, 0, start, +1).time),
        "altitude");
    for (const [event, altitude, direction] of sunEvents) {
        out(event, sun, inDate(Astronomy.SearchAltitude(sun, observer, direction, start, 1,
                                                        altitude)), "azimuth");
    }
    out("rise_at_10", sun, inDate(Astronomy.SearchAltitude(sun, observer, +1, start, 1, 10)),
        "azimuth");
    out("set_at_10", sun, inDate(Astronomy.SearchAltitude(sun, observer, -1, start, 1, 10)),
        "azimuth");
    const moonCrossing = (direction) => inDate(Astronomy.SearchRiseSet(
        moon, observer, direction, start, 1, 0));
    out("moonrise", moon, moonCrossing(+1), "azimuth");
    out("moonset", moon, moonCrossing(-1), "azimuth");
    out("moon_transit", moon,
        inDate(Astronomy.SearchHourAngle(moon, observer, 0, start, +1).time), "altitude");
}
