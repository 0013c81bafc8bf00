// The Sun's and the Moon's directions through a date from Astronomy Engine (npm
// "astronomy-engine", MIT licence), an ephemeris independent of ours, for checking the rows of
// daylit path:
//   NODE_PATH=DIR/node_modules node generate-sky-path.js > sky-path-reference.csv
// For each place-day of the table below, every three hours from the local date's 00:00 in its
// fixed zone: Horizon() on the topocentric equatorial place of date (Equator() with aberration),
// the azimuth of the body's centre in degrees east of true north, its altitude without refraction
// and its altitude with Horizon()'s "normal" refraction. Instants are UTC to the second.
"use strict";
const Astronomy = require("astronomy-engine");
const { localMidnightUtc } = require("../reference-dates.js");

// name, latitude, longitude, local date, zone (minutes east of UTC)
const placeDays = [
    ["london", 51.5, -0.13, "2024-06-21", 60],
    ["sydney", -33.9, 151.0, "2002-10-04", 600],
    ["equator", 0.0, 0.0, "2024-03-20", 0],
    ["tromso", 69.65, 18.96, "2024-12-21", 60],
    ["longyearbyen", 78.2, 15.6, "2024-06-21", 120],
];
const StepHours = 3;

function row(name, lat, lon, date, zone, bodyName, body, observer, time) {
    const equator = Astronomy.Equator(body, time, observer, true, true);
    const geometric = Astronomy.Horizon(time, observer, equator.ra, equator.dec);
    const apparent = Astronomy.Horizon(time, observer, equator.ra, equator.dec, "normal");
    return [name, lat, lon, date, zone, time.date.toISOString().replace(".000Z", "Z"), bodyName,
            geometric.azimuth.toFixed(6), geometric.altitude.toFixed(6),
            apparent.altitude.toFixed(6)].join(",");
}

console.log("name,lat,lon,date,zone,instant,body,azimuth,altitude,apparent_altitude");
for (const [name, lat, lon, date, zone] of placeDays) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    const start = Astronomy.MakeTime(localMidnightUtc(date, zone));
    for (let hour = 0; hour < 24; hour += StepHours) {
        const time = start.AddDays(hour / 24);
        console.log(row(name, lat, lon, date, zone, "sun", Astronomy.Body.Sun, observer, time));
        console.log(row(name, lat, lon, date, zone, "moon", Astronomy.Body.Moon, observer, time));
    }
}
