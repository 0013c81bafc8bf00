// The equinoxes, solstices, perihelia and aphelia from Astronomy Engine (npm "astronomy-engine",
// MIT licence), an ephemeris independent of ours, for checking the seasons' search:
//   NODE_PATH=DIR/node_modules node generate-seasons.js > seasons-reference.csv
// Every fifth year from 1600 to 2400: Seasons() for the equinoxes and solstices (the Sun's
// apparent geocentric longitude at a whole number of quarter turns), and SearchPlanetApsis() on
// the Earth from the year's start with NextPlanetApsis() for the year's perihelion and aphelion
// (the Earth's heliocentric distance at its turns). Each row: the event, its instant in UTC to
// the millisecond, and the same as universal-time days from J2000.0.
"use strict";
const Astronomy = require("astronomy-engine");

function row(name, time) {
    console.log(`${name},${time.date.toISOString()},${time.ut.toFixed(8)}`);
}

console.log("event,utc,ut_days");
for (let year = 1600; year <= 2400; year += 5) {
    const seasons = Astronomy.Seasons(year);
    const start = new Date(0);
    start.setUTCFullYear(year, 0, 1);
    const end = new Date(0);
    end.setUTCFullYear(year + 1, 0, 1);
    const events = [
        ["march_equinox", seasons.mar_equinox],
        ["june_solstice", seasons.jun_solstice],
        ["september_equinox", seasons.sep_equinox],
        ["december_solstice", seasons.dec_solstice],
    ];
    let apsis = Astronomy.SearchPlanetApsis(Astronomy.Body.Earth, start);
    while (apsis.time.date < end) {
        events.push([apsis.kind === Astronomy.ApsisKind.Pericenter ? "perihelion" : "aphelion",
            apsis.time]);
        apsis = Astronomy.NextPlanetApsis(Astronomy.Body.Earth, apsis);
    }
    events.sort((a, b) => a[1].ut - b[1].ut);
    for (const [name, time] of events) {
        row(name, time);
    }
}
