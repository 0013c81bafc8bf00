// Sun event times from Astronomy Engine (npm "astronomy-engine", MIT licence), an ephemeris
// independent of ours, for checking the almanac model:
//   node generate-reference.js table PLACES.csv        the checked-in table of place-days
//   node generate-reference.js random COUNT SEED        random place-days, 1900 to 2100
// Definitions as in our almanac model: the centre of the Sun's disc, seen from the surface, at
// the threshold altitude without refraction (-0.833 degrees for sunrise and sunset, which
// folds in the standard refraction and the disc's radius); noon is the upper transit. Each
// local date runs from 00:00 to 24:00 in its fixed zone. Times are UTC to the millisecond;
// polar_day / polar_night say the Sun stays at or above / below -0.833 degrees all date.
"use strict";
const fs = require("fs");
const Astronomy = require("astronomy-engine");
const { localMidnightUtc } = require("../../reference-dates.js");

const thresholds = [
    ["astronomical_dawn", -18, +1], ["nautical_dawn", -12, +1], ["civil_dawn", -6, +1],
    ["sunrise", -0.833, +1], ["sunset", -0.833, -1], ["civil_dusk", -6, -1],
    ["nautical_dusk", -12, -1], ["astronomical_dusk", -18, -1],
];
const columns = ["noon", ...thresholds.map((t) => t[0])];

function placeDay(name, lat, lon, date, zone) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    const start = Astronomy.MakeTime(localMidnightUtc(date, zone));
    const inDay = (t) => (t && t.ut < start.ut + 1 ? t.date.toISOString() : "");
    const times = {};
    for (const [event, altitude, direction] of thresholds) {
        times[event] = inDay(
            Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, start, 1, altitude));
    }
    times.noon = inDay(Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 0, start, +1).time);
    const equator = Astronomy.Equator(Astronomy.Body.Sun, start, observer, true, true);
    const startAltitude = Astronomy.Horizon(start, observer, equator.ra, equator.dec).altitude;
    const noCrossing = !times.sunrise && !times.sunset;
    const polarDay = noCrossing && startAltitude >= -0.833;
    const polarNight = noCrossing && startAltitude < -0.833;
    return [name, lat, lon, date, zone, ...columns.map((c) => times[c]), polarDay, polarNight];
}

// A small generator whose whole state is one number (mulberry32), so a seed repeats its cases.
function random(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

console.log(["name", "latitude", "longitude", "date", "zone_minutes", ...columns, "polar_day",
             "polar_night"].join(","));
const [mode, ...args] = process.argv.slice(2);
if (mode === "table") {
    const rows = fs.readFileSync(args[0], "utf8").trim().split("\n").slice(1);
    for (const row of rows) {
        const [name, lat, lon, date, zone] = row.split(",");
        console.log(placeDay(name, Number(lat), Number(lon), date, Number(zone)).join(","));
    }
} else if (mode === "random") {
    const next = random(Number(args[1] || 1));
    const first = Date.UTC(1900, 0, 1) / 86400000;
    const last = Date.UTC(2100, 11, 31) / 86400000;
    for (let i = 0; i < Number(args[0] || 10000); ++i) {
        // One case in five inside the polar circles, the rest spread over +-65 degrees.
        const lat = i % 5 === 0 ? (next() < 0.5 ? -1 : 1) * (65 + 25 * next()) : -65 + 130 * next();
        const lon = -180 + 360 * next();
        const day = first + Math.floor((last - first + 1) * next());
        const date = new Date(day * 86400000).toISOString().slice(0, 10);
        const zone = 60 * Math.round(lon / 15);
        console.log(placeDay("random" + i, Number(lat.toFixed(6)), Number(lon.toFixed(6)), date, zone).join(","));
    }
} else {
    console.error("usage: generate-reference.js table PLACES.csv | random COUNT SEED");
    process.exit(2);
}
