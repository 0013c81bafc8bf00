// Moon events from Astronomy Engine (npm "astronomy-engine", MIT licence), an ephemeris
// independent of ours, for checking the moon model:
//   node generate-reference.js random COUNT SEED     random place-days, |latitude| <= 60, 1900-2100
// Definitions as in our moon model: moonrise and moonset when the upper limb of the topocentric
// disc stands 34 arcminutes below the horizon of an observer at sea level (Astronomy Engine's
// SearchRiseSet); the transit is the upper one (hour angle 0). Each local date runs from 00:00
// to 24:00 in its fixed zone; up to two of each event in it, earliest first. always_up /
// always_down: no rising or setting in the date, and the limb above / below at its start.
// Illumination (the lit fraction) and phase (the Moon's ecliptic longitude less the Sun's, in
// turns) at the date's local noon; next_quarter (0 new, 1 first quarter, 2 full, 3 last quarter)
// and its time: the first principal phase after the date's start. Times are UTC to the
// millisecond.
"use strict";
const Astronomy = require("astronomy-engine");
const { localMidnightUtc } = require("../reference-dates.js");

const Refraction = 34 / 60;

// Up to two times found by `next(from, limitDays)` in the day from `start`.
function twoInDay(start, next) {
    const end = start.ut + 1;
    const times = [];
    let from = start;
    while (times.length < 2) {
        const t = next(from, end - from.ut);
        if (!t || t.ut >= end) {
            break;
        }
        times.push(t.date.toISOString());
        from = t.AddDays(1 / 1440);
    }
    return [times[0] || "", times[1] || ""];
}

function placeDay(name, lat, lon, date, zone) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    const start = Astronomy.MakeTime(localMidnightUtc(date, zone));
    const event = (direction) => twoInDay(start, (from, limit) =>
        Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, direction, from, limit));
    const rises = event(+1);
    const sets = event(-1);
    const transits = twoInDay(start, (from) =>
        Astronomy.SearchHourAngle(Astronomy.Body.Moon, observer, 0, from, +1).time);
    const equator = Astronomy.Equator(Astronomy.Body.Moon, start, observer, true, true);
    const limb = Astronomy.Horizon(start, observer, equator.ra, equator.dec).altitude +
        Math.asin(1738.1 / Astronomy.KM_PER_AU / equator.dist) * 180 / Math.PI;
    const noCrossing = !rises[0] && !sets[0];
    const noon = start.AddDays(0.5);
    const fraction = Astronomy.Illumination(Astronomy.Body.Moon, noon).phase_fraction;
    const phase = Astronomy.MoonPhase(noon) / 360;
    const quarter = Astronomy.SearchMoonQuarter(start);
    return [name, lat, lon, date, zone, ...rises, ...sets, ...transits,
            noCrossing && limb >= -Refraction, noCrossing && limb < -Refraction,
            fraction.toFixed(6), phase.toFixed(6), quarter.quarter, quarter.time.date.toISOString()];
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

const [mode, ...args] = process.argv.slice(2);
if (mode !== "random") {
    console.error("usage: generate-reference.js random COUNT SEED");
    process.exit(2);
}
console.log(["name", "latitude", "longitude", "date", "zone_minutes", "moonrise", "moonrise2",
             "moonset", "moonset2", "transit", "transit2", "always_up", "always_down",
             "illumination", "phase", "next_quarter", "next_quarter_time"].join(","));
const next = random(Number(args[1] || 1));
const first = Date.UTC(1900, 0, 1) / 86400000;
const last = Date.UTC(2100, 11, 31) / 86400000;
for (let i = 0; i < Number(args[0] || 10000); ++i) {
    const lat = -60 + 120 * next();
    const lon = -180 + 360 * next();
    const day = first + Math.floor((last - first + 1) * next());
    const date = new Date(day * 86400000).toISOString().slice(0, 10);
    const zone = 60 * Math.round(lon / 15);
    console.log(placeDay("random" + i, Number(lat.toFixed(6)), Number(lon.toFixed(6)), date, zone).join(","));
}
