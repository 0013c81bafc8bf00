// Times the npm package suncalc's getTimes (1.9 or 2.0, whichever SUNCALC_DIR holds) over the
// benchmark's place-days (printed by print_benchmark_days) and prints the median microseconds
// per day of several rounds, as JSON: CPU time (as Google Benchmark's cpu_time, which holds up
// on a busy machine) and wall time. With "moon" it times the Moon's day instead, as BM_MoonDay
// does ours: getMoonTimes (rise and set) and getMoonIllumination for each place-day.
// Usage: node suncalc_peer.js SUNCALC_DIR DAYS_JSON [ROUNDS] [sun|moon]
'use strict';
const fs = require('fs');
const path = require('path');

const [suncalcDir, daysFile, roundsText, body] = process.argv.slice(2);
const SunCalc = require(path.resolve(suncalcDir));
const rounds = Number(roundsText || 5);

// A day number counts local days from 1999-12-31 00:00; suncalc takes an instant and finds the
// solar day around it, so each day is handed over as its local noon.
const dayMs = 86400000;
const epoch = Date.UTC(1999, 11, 31);
const days = JSON.parse(fs.readFileSync(daysFile, 'utf8')).map(
    (day) => ({date: new Date(epoch + (day.d + 0.5 - day.zone) * dayMs), lat: day.lat, lon: day.lon}));

let sink = 0;
function sunPass() {
    for (const day of days) {
        const times = SunCalc.getTimes(day.date, day.lat, day.lon);
        sink += times.solarNoon.getTime() & 1;
    }
}
// getMoonTimes searches the 24 hours from the UTC midnight before the instant it is given (with
// inUTC), hour by hour, as our MoonDay searches the date's span.
function moonPass() {
    for (const day of days) {
        const times = SunCalc.getMoonTimes(day.date, day.lat, day.lon, true);
        const light = SunCalc.getMoonIllumination(day.date);
        sink += (times.rise ? 1 : 0) + (light.fraction > 0.5 ? 1 : 0);
    }
}
const pass = body === 'moon' ? moonPass : sunPass;

// Warm up the compiler, then time rounds of at least half a second each.
for (let i = 0; i < 200; ++i) {
    pass();
}
const cpu = [];
const wall = [];
for (let round = 0; round < rounds; ++round) {
    let passes = 0;
    const start = process.hrtime.bigint();
    const startCpu = process.cpuUsage();
    let elapsed = 0n;
    while (elapsed < 500000000n) {
        pass();
        ++passes;
        elapsed = process.hrtime.bigint() - start;
    }
    const used = process.cpuUsage(startCpu);
    const count = passes * days.length;
    cpu.push((used.user + used.system) / count);
    wall.push(Number(elapsed) / 1000 / count);
}
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(JSON.stringify({
    days: days.length,
    cpu_us_per_day: median(cpu),
    wall_us_per_day: median(wall),
    sink: sink,
}));
