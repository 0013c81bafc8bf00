// Random points on land (or within a country's territorial sea) spread evenly over the
// globe's area, each with the zone that geo-tz finds in the full timezone-boundary-builder
// polygons, as lines lat,lon,zones on standard output (where zones overlap, all of them,
// separated by spaces).
// Usage: node zone-boundary-sample.js GEO_TZ_DIR COUNT SEED
"use strict";
const path = require("path");

const [packageArgument, countText, seedText] = process.argv.slice(2);
const packageDir = path.resolve(packageArgument);
const { find } = require(path.join(packageDir, "dist", "find-all.js"));
const count = Number(countText);
let state = Number(seedText) >>> 0;
if (!(count > 0) || !Number.isInteger(count)) {
  throw new Error("the count of points must be a whole number above 0, not " + countText);
}

// mulberry32: a small seeded generator, so that a seed gives the same points everywhere.
function Random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const lines = [];
while (lines.length < count) {
  const lat = (Math.asin(2 * Random() - 1) * 180) / Math.PI;
  const lon = 360 * Random() - 180;
  const zones = find(lat, lon);
  if (!/^Etc\/GMT/.test(zones[0])) {
    lines.push(lat.toFixed(6) + "," + lon.toFixed(6) + "," + zones.join(" "));
  }
}
process.stdout.write(lines.join("\n") + "\n");
