// When the Sun and the Moon line up with a direction, from Astronomy Engine (npm
// "astronomy-engine", MIT licence), an ephemeris independent of ours, found by brute force for
// checking the alignment search:
//   NODE_PATH=DIR/node_modules node generate-alignments.js > alignment-reference.csv
// Each case is a place, a target direction (an azimuth and an apparent altitude, or the horizon)
// and a span of UTC days. Every minute of the span, each body's centre is placed by Horizon() on
// its topocentric equatorial place of date (Equator() with aberration), lifted by Bennett's
// refraction as the program lifts it. A passage is a minute closer to the target than both its
// neighbours, refined by golden section; a rise or set is a minute across the altitude where the
// upper limb stands the standard 34 arcminutes below the horizon (lowered by the dip), refined by
// bisection. The Sun's radius is the program's fixed 16 arcminutes; the Moon's comes from its
// distance. A "span" row stands for each case, whatever it finds; instants are UTC to the
// millisecond.
"use strict";
const Astronomy = require("astronomy-engine");

const Radian = Math.PI / 180;
const MoonRadiusKm = 0.272481 * 6378.14;

// name, latitude, longitude, target azimuth, target apparent altitude ("horizon" for a rise
// or set), horizon dip (degrees), tolerance ("disc": the body's radius), first UTC day, days
const cases = [
    ["london-east", 51.5, -0.13, 120.0, 10.0, 0, "disc", "2024-01-01", 366],
    ["sydney-rise", -33.9, 151.0, 100.0, "horizon", 0.0460, "disc", "2024-09-01", 200],
    ["tromso-south", 69.65, 18.96, 180.0, 2.0, 0, "1", "2023-10-01", 90],
    ["equator-set", 0.0, 0.0, 265.0, "horizon", 0, "1.5", "2025-01-01", 120],
    ["denver-ridge", 39.74, -104.99, 250.3, 1.2, 0, "0.5", "2024-09-01", 120],
    ["helsinki-moon", 60.17, 24.94, 135.0, 5.0, 0, "2", "2026-01-01", 180],
];

function apparentAltitude(geometric) {
    // Bennett's formula solved for the geometric altitude, held below -1 degree as the program
    // holds it.
    const lowest = -1;
    const h = Math.max(geometric, lowest);
    let r = 0;
    for (let pass = 0; pass < 30; ++pass) {
        const a = h + r;
        const next = 1 / Math.tan((a + 7.31 / (a + 4.4)) * Radian) / 60;
        const settled = Math.abs(next - r) < 1e-9;
        r = next;
        if (settled) break;
    }
    if (geometric < lowest) r *= (geometric + 90) / (lowest + 90);
    return geometric + r;
}

function angleBetween(az1, alt1, az2, alt2) {
    const dh = Math.sin((alt2 - alt1) * Radian / 2);
    const da = Math.sin((az2 - az1) * Radian / 2);
    const c = dh * dh + Math.cos(alt1 * Radian) * Math.cos(alt2 * Radian) * da * da;
    return 2 * Math.asin(Math.sqrt(Math.min(1, c))) / Radian;
}

function sight(body, observer, time) {
    const eq = Astronomy.Equator(body, time, observer, true, true);
    const hor = Astronomy.Horizon(time, observer, eq.ra, eq.dec);
    const radius = body === Astronomy.Body.Sun
        ? 16 / 60
        : Math.asin(MoonRadiusKm / (eq.dist * Astronomy.KM_PER_AU)) / Radian;
    return { azimuth: hor.azimuth, altitude: hor.altitude, apparent: apparentAltitude(hor.altitude),
             radius };
}

function signedTurn(a) {
    const r = ((a % 360) + 360) % 360;
    return r > 180 ? r - 360 : r;
}

function search(c, bodyName, body) {
    const [, lat, lon, az, alt, dip, tol] = c;
    const observer = new Astronomy.Observer(lat, lon, 0);
    const start = Astronomy.MakeTime(new Date(c[7] + "T00:00:00Z"));
    const horizon = alt === "horizon";
    const targetAlt = horizon ? -dip : alt;
    const toleranceOf = s => tol === "disc" ? s.radius : Number(tol);
    const at = ut => {
        const s = sight(body, observer, Astronomy.MakeTime(ut));
        s.distance = angleBetween(s.azimuth, s.apparent, az, targetAlt);
        s.height = s.altitude + 34 / 60 + s.radius + dip;
        s.ut = ut;
        return s;
    };
    const step = 1 / 1440;
    const from = start.ut;
    const to = from + c[8];
    const found = [];
    let prev = at(from);
    let here = at(from + step);
    for (let t = from + 2 * step; t <= to + 1e-9; t += step) {
        const next = at(t);
        if (!horizon && here.distance < prev.distance && here.distance <= next.distance) {
            let a = prev.ut, b = next.ut;
            const g = 0.6180339887498949;
            while (b - a > 1e-4 / 86400) {
                const m1 = b - g * (b - a), m2 = a + g * (b - a);
                if (at(m1).distance < at(m2).distance) b = m2; else a = m1;
            }
            const best = at((a + b) / 2);
            if (best.distance <= toleranceOf(best)) found.push([best, "passage", best.distance]);
        }
        if (horizon && (prev.height <= 0) !== (here.height <= 0)) {
            let a = prev, b = here;
            while (b.ut - a.ut > 1e-4 / 86400) {
                const m = at((a.ut + b.ut) / 2);
                if ((m.height <= 0) === (a.height <= 0)) a = m; else b = m;
            }
            const miss = Math.abs(signedTurn(a.azimuth - az));
            if (miss <= toleranceOf(a)) found.push([a, here.height > 0 ? "rise" : "set", miss]);
        }
        prev = here;
        here = next;
    }
    return found.map(([s, kind, miss]) => [bodyName, Astronomy.MakeTime(s.ut).date.toISOString(),
                                           kind, s.azimuth.toFixed(4), s.apparent.toFixed(4),
                                           miss.toFixed(4)]);
}

console.log("case,lat,lon,target_azimuth,target_altitude,dip,tolerance,first_day,days," +
            "body,instant,kind,azimuth,altitude,miss");
for (const c of cases) {
    console.log([...c, "", "", "span", "", "", ""].join(","));
    for (const [bodyName, body] of [["sun", Astronomy.Body.Sun], ["moon", Astronomy.Body.Moon]]) {
        for (const row of search(c, bodyName, body)) console.log([...c, ...row].join(","));
    }
}
