// Solar eclipses from Astronomy Engine (npm "astronomy-engine", MIT licence), an ephemeris
// independent of ours, for checking the eclipse search:
//   node generate-solar-eclipses.js global FROM TO    > solar-eclipses-global.csv
//   node generate-solar-eclipses.js engine FROM TO    > solar-eclipses-engine.csv
//   node generate-solar-eclipses.js overlap FROM TO   > solar-eclipses-overlap.csv
// FROM and TO are years; each table covers [FROM-01-01, TO-01-01) UT.
//
// global: SearchGlobalSolarEclipse's series: the instant of greatest eclipse, its kind, and for a
// central eclipse the point of greatest eclipse and the obscuration there.
// engine: SearchLocalSolarEclipse's series for each place below.
// overlap: a search of its own on Astronomy Engine's positions alone, for each place: the
// topocentric discs of the Sun and the Moon stepped through every minute while they are near
// enough to meet, their overlap's start and end (first and fourth contact) and the Moon's disc
// wholly inside the Sun's or covering it (second and third) refined by bisection to a tenth of
// a second, the greatest eclipse (the discs' centres closest, less the change in their radii)
// by golden section; an eclipse is listed when the
// discs overlap at a minute (or a contact) with the Sun's centre above the horizon (refracted
// altitude above 0). Discs: the Sun's radius 695,700 km, the Moon's 0.272481 Earth radii of
// 6378.14 km, each seen from its topocentric distance.
// Times are UTC to the millisecond.
"use strict";
const Astronomy = require("astronomy-engine");

const Places = [
    ["equator", 0.0, 0.0, 0],
    ["sydney", -33.87, 151.21, 58],
    ["austin", 30.27, -97.74, 149],
    ["helsinki", 60.17, 24.94, 10],
    ["tromso", 69.65, 18.96, 0],
    // The Sun here rises after the first contact of 2037-01-16 and sets before the fourth.
    ["arctic69", 69.0, 30.0, 0],
    ["longyearbyen", 78.22, 15.65, 0],
    ["mcmurdo", -77.85, 166.67, 10],
];

const SunRadiusKm = 695700.0;
const MoonRadiusKm = 0.272481 * 6378.14;
const KmPerAu = Astronomy.KM_PER_AU;
const Minute = 1 / 1440;

function iso(time) {
    return time.date.toISOString();
}

function yearStart(year) {
    return Astronomy.MakeTime(new Date(Date.UTC(year, 0, 1)));
}

function globalTable(from, to) {
    const end = yearStart(to).ut;
    console.log("peak,kind,latitude,longitude,obscuration");
    for (let e = Astronomy.SearchGlobalSolarEclipse(yearStart(from)); e.peak.ut < end;
        e = Astronomy.NextGlobalSolarEclipse(e.peak)) {
        const central = e.latitude !== undefined;
        console.log([iso(e.peak), e.kind, central ? e.latitude.toFixed(4) : "",
            central ? e.longitude.toFixed(4) : "",
            e.obscuration !== undefined ? e.obscuration.toFixed(5) : ""].join(","));
    }
}

function engineTable(from, to) {
    const end = yearStart(to).ut;
    console.log("place,kind,first,first_altitude,second,peak,peak_altitude,third,fourth,fourth_altitude,obscuration");
    for (const [name, lat, lon, height] of Places) {
        const observer = new Astronomy.Observer(lat, lon, height);
        for (let e = Astronomy.SearchLocalSolarEclipse(yearStart(from), observer); e.peak.time.ut < end;
            e = Astronomy.NextLocalSolarEclipse(e.peak.time, observer)) {
            console.log([name, e.kind, iso(e.partial_begin.time), e.partial_begin.altitude.toFixed(3),
                e.total_begin ? iso(e.total_begin.time) : "", iso(e.peak.time),
                e.peak.altitude.toFixed(3), e.total_end ? iso(e.total_end.time) : "",
                iso(e.partial_end.time), e.partial_end.altitude.toFixed(3),
                e.obscuration.toFixed(5)].join(","));
        }
    }
}

// The two discs seen from the observer at a time.
function discs(observer, ut) {
    const time = Astronomy.MakeTime(ut);
    const sun = Astronomy.Equator(Astronomy.Body.Sun, time, observer, true, true);
    const moon = Astronomy.Equator(Astronomy.Body.Moon, time, observer, true, true);
    const separation = Astronomy.AngleBetween(sun.vec, moon.vec);
    const sunRadius = Math.asin(SunRadiusKm / (sun.dist * KmPerAu)) * Astronomy.RAD2DEG;
    const moonRadius = Math.asin(MoonRadiusKm / (moon.dist * KmPerAu)) * Astronomy.RAD2DEG;
    return { time, sun, separation, sunRadius, moonRadius };
}

function sunAltitude(observer, d) {
    return Astronomy.Horizon(d.time, observer, d.sun.ra, d.sun.dec, "normal").altitude;
}

// How far the discs overlap (positive) or stand apart, degrees; and how far the smaller lies
// inside the larger.
const outer = (d) => d.sunRadius + d.moonRadius - d.separation;
const inner = (d) => Math.abs(d.sunRadius - d.moonRadius) - d.separation;

function obscuration(d) {
    const r = d.sunRadius, m = d.moonRadius, s = d.separation;
    if (s >= r + m) return 0;
    if (s <= Math.abs(r - m)) return Math.min(1, (m * m) / (r * r));
    const a = Math.acos((s * s + r * r - m * m) / (2 * s * r));
    const b = Math.acos((s * s + m * m - r * r) / (2 * s * m));
    const area = r * r * a + m * m * b - 0.5 * Math.sqrt((-s + r + m) * (s + r - m) * (s - r + m) * (s + r + m));
    return area / (Math.PI * r * r);
}

function bisect(observer, f, a, b) {
    const fa = f(discs(observer, a)) > 0;
    while (b - a > 1e-6) {
        const c = 0.5 * (a + b);
        if ((f(discs(observer, c)) > 0) === fa) a = c; else b = c;
    }
    return 0.5 * (a + b);
}

function greatest(observer, a, b) {
    const ratio = (Math.sqrt(5) - 1) / 2;
    // The obscured fraction stays at 1 through a total phase: the magnitude does not.
    const g = (t) => -outer(discs(observer, t));
    let c = b - ratio * (b - a), d = a + ratio * (b - a);
    let fc = g(c), fd = g(d);
    while (b - a > 1e-6) {
        if (fc < fd) { b = d; d = c; fd = fc; c = b - ratio * (b - a); fc = g(c); }
        else { a = c; c = d; fc = fd; d = a + ratio * (b - a); fd = g(d); }
    }
    return 0.5 * (a + b);
}

// One overlap of the discs, from its minutes [i0, i1] (indices into samples).
function overlapRow(name, observer, samples, i0, i1) {
    const first = bisect(observer, outer, samples[i0 - 1].ut, samples[i0].ut);
    const fourth = bisect(observer, outer, samples[i1].ut, samples[i1 + 1].ut);
    let best = i0;
    for (let i = i0; i <= i1; ++i) if (samples[i].obscuration > samples[best].obscuration) best = i;
    const peak = greatest(observer, Math.max(first, samples[best].ut - Minute),
        Math.min(fourth, samples[best].ut + Minute));
    const atPeak = discs(observer, peak);
    let second = "", third = "";
    if (inner(atPeak) > 0) {
        second = iso(Astronomy.MakeTime(bisect(observer, inner, first, peak)));
        third = iso(Astronomy.MakeTime(bisect(observer, inner, peak, fourth)));
    }
    const atFirst = discs(observer, first), atFourth = discs(observer, fourth);
    let up = sunAltitude(observer, atFirst) > 0 || sunAltitude(observer, atFourth) > 0;
    for (let i = i0; i <= i1 && !up; ++i) up = samples[i].altitude > 0;
    if (!up) return;
    const kind = second === "" ? "partial" : atPeak.moonRadius > atPeak.sunRadius ? "total" : "annular";
    console.log([name, kind, iso(atFirst.time), sunAltitude(observer, atFirst).toFixed(3), second,
        iso(atPeak.time), sunAltitude(observer, atPeak).toFixed(3), third, iso(atFourth.time),
        sunAltitude(observer, atFourth).toFixed(3), obscuration(atPeak).toFixed(5)].join(","));
}

function overlapTable(from, to) {
    const start = yearStart(from).ut, end = yearStart(to).ut;
    console.log("place,kind,first,first_altitude,second,peak,peak_altitude,third,fourth,fourth_altitude,obscuration");
    for (const [name, lat, lon, height] of Places) {
        const observer = new Astronomy.Observer(lat, lon, height);
        // Hourly, the geocentric angle between the two: the topocentric discs (about half a
        // degree across together) can only meet where it is under about 1.6 degrees (the
        // parallax adds at most a degree), and the Moon gains half a degree an hour.
        for (let hour = start; hour < end; hour += 1 / 24) {
            const angle = Astronomy.AngleFromSun(Astronomy.Body.Moon, Astronomy.MakeTime(hour));
            if (angle > 2.5) continue;
            const samples = [];
            for (let ut = hour - 1 / 24; ut <= hour + 1 / 24 + 1e-9; ut += Minute) {
                const d = discs(observer, ut);
                samples.push({ ut, overlap: outer(d), obscuration: obscuration(d), altitude: sunAltitude(observer, d) });
            }
            // Overlaps that start within this hour's own minutes; one running across the
            // window's end is followed by the next windows' minutes.
            for (let i = 1; i < samples.length - 1; ++i) {
                if (!(samples[i].overlap > 0 && samples[i - 1].overlap <= 0)) continue;
                if (samples[i].ut < hour - 1e-9 || samples[i].ut >= hour + 1 / 24 - 1e-9) continue;
                let j = i;
                while (j + 1 < samples.length && samples[j + 1].overlap > 0) ++j;
                while (j + 1 >= samples.length) {
                    const ut = samples[samples.length - 1].ut + Minute;
                    const d = discs(observer, ut);
                    samples.push({ ut, overlap: outer(d), obscuration: obscuration(d), altitude: sunAltitude(observer, d) });
                    if (samples[j + 1].overlap > 0) ++j;
                }
                overlapRow(name, observer, samples, i, j);
            }
        }
    }
}

const [mode, from, to] = process.argv.slice(2);
const table = { global: globalTable, engine: engineTable, overlap: overlapTable }[mode];
if (!table || !(Number(to) > Number(from))) {
    console.error("usage: node generate-solar-eclipses.js global|engine|overlap FROM TO");
    process.exit(2);
}
table(Number(from), Number(to));
