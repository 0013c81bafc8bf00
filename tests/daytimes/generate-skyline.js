// The Sun over a skyline from Astronomy Engine (npm "astronomy-engine", MIT licence), an
// ephemeris independent of ours, for checking the skyline's values of the almanac model:
//   NODE_PATH=DIR/node_modules node generate-skyline.js > skyline-reference.csv
// For each place-day-skyline of the table below: every instant in the local date (00:00 to 24:00
// in its fixed zone) at which the Sun's upper limb reaches the skyline's altitude at the Sun's
// azimuth, rising over it (visible_sunrise) or dropping behind it (visible_sunset), as the value,
// and the same of the Moon's upper limb (visible_moonrise, visible_moonset);
// and the hours of the date in which the Sun's centre stands above the skyline (sunlit_hours, one
// row a case, so that a case with no crossing still has one). The Sun: its topocentric equatorial place of
// date (Equator() with aberration) turned by Horizon() with the standard ("normal") refraction;
// its semidiameter from its distance; the Moon's the same. The skyline: linear in azimuth between the given bearings,
// across north too. Crossings are bracketed on a minute's samples and bisected to a millisecond.
"use strict";
const Astronomy = require("astronomy-engine");
const { localMidnightUtc } = require("../reference-dates.js");

// name, latitude, longitude, local date, zone (minutes east of UTC), skyline (AZ:ALT pairs)
const cases = [
    ["alps-ridge-winter", 46.5, 7.9, "2024-12-21", 60, "0:3 90:5 120:22 180:22 240:22 270:5"],
    ["alps-peak-winter", 46.5, 7.9, "2024-12-21", 60, "0:5 90:8 150:10 170:25 190:25 210:10 270:6"],
    ["alps-peak-summer", 46.5, 7.9, "2024-06-21", 60, "0:5 90:8 150:10 175:70 185:70 210:10 270:6"],
    ["equator-wall", 0.5, -78.5, "2024-06-21", -300, "0:10 90:15 180:5 270:2"],
    ["sydney-hills", -33.9, 151.0, "2024-12-21", 600, "0:8 60:3 120:6 180:2 240:12 300:4"],
    ["helsinki-low", 60.17, 24.94, "2024-06-21", 180, "0:1 45:2 90:3 135:4 180:1 225:3 270:2 315:0.5"],
    ["tromso-fjord", 69.65, 18.96, "2024-02-15", 60, "0:4 90:6 180:3 270:8"],
    ["cliff-sea", 36.0, -5.0, "2024-03-20", 60, "0:-1 90:-1 180:-1 270:-1"],
];

const SunRadiusKm = 695700;
const MoonRadiusKm = 1737.4;
const KmPerAu = 149597870.7;

function skylineOf(text) {
    const samples = text.split(" ").map((p) => p.split(":").map(Number))
        .sort((a, b) => a[0] - b[0]);
    return (azimuth) => {
        const az = ((azimuth % 360) + 360) % 360;
        let next = samples.findIndex((s) => s[0] >= az);
        if (next >= 0 && samples[next][0] === az) return samples[next][1];
        if (next < 0) next = 0;
        const previous = (next + samples.length - 1) % samples.length;
        const span = ((samples[next][0] - samples[previous][0]) % 360 + 360) % 360 || 360;
        const into = ((az - samples[previous][0]) % 360 + 360) % 360;
        return samples[previous][1] + (samples[next][1] - samples[previous][1]) * into / span;
    };
}

// Degrees of the body's point (upper limb, or centre) above the skyline at a time.
function height(observer, skyline, time, limb, body) {
    const equator = Astronomy.Equator(body, time, observer, true, true);
    const horizon = Astronomy.Horizon(time, observer, equator.ra, equator.dec, "normal");
    const radius = body === Astronomy.Body.Moon ? MoonRadiusKm : SunRadiusKm;
    const semidiameter = Math.asin(radius / (equator.dist * KmPerAu)) * 180 / Math.PI;
    return horizon.altitude + (limb ? semidiameter : 0) - skyline(horizon.azimuth);
}

// Every crossing in the day from start: [ut, rising].
function crossings(observer, skyline, start, limb, body = Astronomy.Body.Sun) {
    const f = (ut) => height(observer, skyline, Astronomy.MakeTime(ut), limb, body);
    const found = [];
    const step = 1 / 1440;
    let a = start.ut;
    let fa = f(a);
    for (let i = 1; i <= 1440; ++i) {
        const b = start.ut + i * step;
        const fb = f(b);
        if ((fa < 0) !== (fb < 0)) {
            let lo = a, hi = b, flo = fa;
            while (hi - lo > 1e-8) {
                const mid = (lo + hi) / 2;
                const fm = f(mid);
                if ((fm < 0) === (flo < 0)) { lo = mid; flo = fm; } else { hi = mid; }
            }
            found.push([(lo + hi) / 2, fa < 0]);
        }
        a = b;
        fa = fb;
    }
    return { found, upAtStart: f(start.ut) >= 0 };
}

function iso(ut) {
    return Astronomy.MakeTime(ut).date.toISOString();
}

console.log("name,lat,lon,date,zone,skyline,event,value");
for (const [name, lat, lon, date, zone, text] of cases) {
    const observer = new Astronomy.Observer(lat, lon, 0);
    const skyline = skylineOf(text);
    const start = Astronomy.MakeTime(localMidnightUtc(date, zone));
    const out = (event, value) =>
        console.log([name, lat, lon, date, zone, text, event, value].join(","));
    for (const [ut, rising] of crossings(observer, skyline, start, true).found) {
        out(rising ? "visible_sunrise" : "visible_sunset", iso(ut));
    }
    for (const [ut, rising] of crossings(observer, skyline, start, true, Astronomy.Body.Moon).found) {
        out(rising ? "visible_moonrise" : "visible_moonset", iso(ut));
    }
    const centre = crossings(observer, skyline, start, false);
    let up = centre.upAtStart, since = start.ut, total = 0;
    for (const [ut, rising] of centre.found) {
        if (!rising && up) total += ut - since;
        if (rising && !up) since = ut;
        up = rising;
    }
    if (up) total += start.ut + 1 - since;
    out("sunlit_hours", (total * 24).toFixed(5));
}
