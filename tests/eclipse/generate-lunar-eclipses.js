// Lunar eclipses from Astronomy Engine (npm "astronomy-engine", MIT licence), an ephemeris
// independent of ours, for checking the eclipse search:
//   node generate-lunar-eclipses.js [FIRST_YEAR LAST_YEAR]      default 1900 2100
// Every eclipse SearchLunarEclipse and NextLunarEclipse find from the first year's 1 January to
// the end of the last year: its kind, its peak (UTC to the millisecond) and its semi-durations in
// minutes (penumbral, partial, total; 0 for a phase it lacks), from which the contacts are the
// peak less and plus each. The magnitudes at the peak are not among SearchLunarEclipse's results:
// they come from the same shadow as its own (the Sun's light-time and aberration-corrected
// vector, the geocentric Moon, the Earth's mean radius with 88 km of atmosphere), as
// (shadow radius + Moon's radius - distance from the axis) / Moon's diameter.
"use strict";
const Astronomy = require("astronomy-engine");

const SunRadiusKm = 695700.0;
const EarthShadowRadiusKm = 6371.0 + 88.0;
const MoonRadiusKm = 1737.4;

function magnitudes(time) {
    const s = Astronomy.GeoVector(Astronomy.Body.Sun, time, true);
    const m = Astronomy.GeoMoon(time);
    const dir = [-s.x, -s.y, -s.z];
    const target = [m.x, m.y, m.z];
    const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const u = dot(dir, target) / dot(dir, dir);
    const r = Astronomy.KM_PER_AU *
        Math.hypot(u * dir[0] - target[0], u * dir[1] - target[1], u * dir[2] - target[2]);
    const umbra = SunRadiusKm - (1 + u) * (SunRadiusKm - EarthShadowRadiusKm);
    const penumbra = -SunRadiusKm + (1 + u) * (SunRadiusKm + EarthShadowRadiusKm);
    return [(umbra + MoonRadiusKm - r) / (2 * MoonRadiusKm),
            (penumbra + MoonRadiusKm - r) / (2 * MoonRadiusKm)];
}

const first = Number(process.argv[2] || 1900);
const last = Number(process.argv[3] || 2100);
const end = Date.UTC(last + 1, 0, 1);
console.log("kind,peak,penumbral_minutes,partial_minutes,total_minutes,umbral_magnitude," +
            "penumbral_magnitude");
const start = new Date(0);
start.setUTCFullYear(first, 0, 1);
for (let e = Astronomy.SearchLunarEclipse(start); e.peak.date.getTime() < end;
     e = Astronomy.NextLunarEclipse(e.peak)) {
    const [umbral, penumbral] = magnitudes(e.peak);
    console.log([e.kind, e.peak.date.toISOString(), e.sd_penum.toFixed(3),
                 e.sd_partial.toFixed(3), e.sd_total.toFixed(3), umbral.toFixed(5),
                 penumbral.toFixed(5)].join(","));
}
