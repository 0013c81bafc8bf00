// Writes the zone boundary index of geo/generated/ZoneBoundaryData.cpp on standard output, from
// the timezone-boundary-builder polygons that an installed npm package geo-tz carries.
// Usage: node zone-boundaries-to-cpp.js GEO_TZ_DIR VERSION
//
// The world is cut into square tiles; a tile that no border crosses is one zone (or the sea).
// Any other tile is a quadtree, split wherever a border crosses a cell down to cells of
// TileDegrees / 2^Depth degrees, whose zone is the one at the cell's centre. Each tile stores
// its quadtree level by level: one bit a child (a node or a leaf), a rank sample every 256
// bits so that a child node is found without counting from the start, and the leaves' zones as
// indices into the tile's own short list of zones. The layout must match
// geo/ZoneFromPosition.cpp.
"use strict";
const fs = require("fs");
const path = require("path");

const [packageArgument, version] = process.argv.slice(2);
const packageDir = path.resolve(packageArgument);

const TileDegrees = 4;
const Depth = 9;
const TileColumns = 360 / TileDegrees;
const TileRows = 180 / TileDegrees;
const SeaCode = 0xffff;
const UniformTile = 0x80000000;

const requireFrom = (name) => require(require.resolve(name, { paths: [packageDir] }));
const Pbf = requireFrom("pbf");
const geobuf = requireFrom("geobuf");
const { find, preCache } = require(path.join(packageDir, "dist", "find-all.js"));
const dataDir = path.join(packageDir, "data");
const index = JSON.parse(fs.readFileSync(path.join(dataDir, "timezones.geojson.index.json"), "utf8"));
const features = fs.readFileSync(path.join(dataDir, "timezones.geojson.geo.dat"));
preCache();

const names = index.timezones.filter((name) => !/^Etc\/GMT/.test(name));
// The nautical zones from the west: Etc counts hours west as positive.
const nauticalNames = [];
for (let hours = 12; hours >= -12; --hours) {
  nauticalNames.push(hours === 0 ? "Etc/GMT" : "Etc/GMT" + (hours > 0 ? "+" : "") + hours);
}
const codeOf = new Map(names.map((name, i) => [name, i]));

// Where zones overlap (disputed land; Xinjiang, which keeps both Beijing's and its own clock),
// geo-tz lists them in no fixed order: the last in the zone list is taken everywhere (in
// Xinjiang Asia/Urumqi, the database's zone for the region).
function ZoneCode(lat, lon) {
  const found = find(lat, lon);
  if (/^Etc\/GMT/.test(found[0])) {
    return SeaCode;
  }
  return Math.max(
    ...found.map((name) => {
      const code = codeOf.get(name);
      if (code === undefined) {
        throw new Error("geo-tz gave " + name + ", which its zone list lacks");
      }
      return code;
    }),
  );
}

// The borders: every polygon edge of the package's pieces, less the edges it added where it
// cut the polygons along its own quadtree's cells.
const edges = [];
function CollectEdges(node, top, bottom, left, right) {
  const midLat = (top + bottom) / 2;
  const midLon = (left + right) / 2;
  const quads = {
    a: [top, midLat, midLon, right],
    b: [top, midLat, left, midLon],
    c: [midLat, bottom, left, midLon],
    d: [midLat, bottom, midLon, right],
  };
  for (const [key, [t, b, l, r]] of Object.entries(quads)) {
    const child = node[key];
    if (!child || Array.isArray(child)) {
      continue;
    }
    if (!(child.pos >= 0 && child.len)) {
      CollectEdges(child, t, b, l, r);
      continue;
    }
    const piece = geobuf.decode(new Pbf(features.subarray(child.pos, child.pos + child.len)));
    const eps = 2e-6;
    const onCut = (a, z) =>
      (Math.abs(a[0] - z[0]) < eps && (Math.abs(a[0] - l) < eps || Math.abs(a[0] - r) < eps)) ||
      (Math.abs(a[1] - z[1]) < eps && (Math.abs(a[1] - t) < eps || Math.abs(a[1] - b) < eps));
    for (const feature of piece.features) {
      const g = feature.geometry;
      const polygons = g.type === "Polygon" ? [g.coordinates] : g.coordinates;
      for (const polygon of polygons) {
        for (const ring of polygon) {
          for (let i = 1; i < ring.length; ++i) {
            if (!onCut(ring[i - 1], ring[i])) {
              edges.push(ring[i - 1][0], ring[i - 1][1], ring[i][0], ring[i][1]);
            }
          }
        }
      }
    }
  }
}
CollectEdges(index.lookup, 89.9999, -89.9999, -179.9999, 179.9999);
const edgeCount = edges.length / 4;

function Crosses(e, west, south, east, north) {
  const x1 = edges[4 * e], y1 = edges[4 * e + 1], x2 = edges[4 * e + 2], y2 = edges[4 * e + 3];
  if (Math.max(x1, x2) < west || Math.min(x1, x2) > east || Math.max(y1, y2) < south ||
      Math.min(y1, y2) > north) {
    return false;
  }
  const side = (x, y) => Math.sign((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1));
  const s = [side(west, south), side(east, south), side(west, north), side(east, north)];
  return !(s.every((v) => v > 0) || s.every((v) => v < 0));
}

// The edges of each tile (an edge is listed in every tile its bounding box touches).
const tileEdges = Array.from({ length: TileColumns * TileRows }, () => []);
for (let e = 0; e < edgeCount; ++e) {
  const x1 = edges[4 * e], y1 = edges[4 * e + 1], x2 = edges[4 * e + 2], y2 = edges[4 * e + 3];
  const clampColumn = (x) => Math.min(TileColumns - 1, Math.max(0, Math.floor((x + 180) / TileDegrees)));
  const clampRow = (y) => Math.min(TileRows - 1, Math.max(0, Math.floor((90 - y) / TileDegrees)));
  for (let row = clampRow(Math.max(y1, y2)); row <= clampRow(Math.min(y1, y2)); ++row) {
    for (let column = clampColumn(Math.min(x1, x2)); column <= clampColumn(Math.max(x1, x2)); ++column) {
      tileEdges[row * TileColumns + column].push(e);
    }
  }
}

// A leaf is a zone code; a node is an array of four children: north-west, north-east,
// south-west, south-east.
function Build(west, north, size, depth, candidates) {
  const east = west + size;
  const south = north - size;
  const crossing = candidates.filter((e) => Crosses(e, west, south, east, north));
  if (crossing.length === 0 || depth === Depth) {
    return ZoneCode(north - size / 2, west + size / 2);
  }
  const half = size / 2;
  const children = [
    Build(west, north, half, depth + 1, crossing),
    Build(west + half, north, half, depth + 1, crossing),
    Build(west, north - half, half, depth + 1, crossing),
    Build(west + half, north - half, half, depth + 1, crossing),
  ];
  if (children.every((c) => typeof c === "number" && c === children[0])) {
    return children[0];
  }
  return children;
}

function BitsFor(count) {
  let bits = 0;
  while ((1 << bits) < count) {
    ++bits;
  }
  return bits;
}

// A tile's bytes: the zone count, the zones (16 bits each), the word count, the child bits in
// 64-bit words, the rank samples (32 bits, one every four words: the set bits before it), the
// leaves' zone indices packed at BitsFor(zone count) bits. All little-endian.
function EncodeTile(root) {
  const slots = [];
  const leaves = [];
  const queue = [root];
  for (let head = 0; head < queue.length; ++head) {
    for (const child of queue[head]) {
      if (typeof child === "number") {
        slots.push(0);
        leaves.push(child);
      } else {
        slots.push(1);
        queue.push(child);
      }
    }
  }
  const palette = [...new Set(leaves)].sort((a, b) => a - b);
  if (palette.length > 255) {
    throw new Error("a tile with more than 255 zones");
  }
  const bits = BitsFor(palette.length);
  const words = Math.ceil(slots.length / 64);
  const bytes = [palette.length];
  const push16 = (v) => bytes.push(v & 0xff, (v >> 8) & 0xff);
  const push32 = (v) => bytes.push(v & 0xff, (v >>> 8) & 0xff, (v >>> 16) & 0xff, (v >>> 24) & 0xff);
  palette.forEach(push16);
  push32(words);
  for (let w = 0; w < words; ++w) {
    for (let b = 0; b < 8; ++b) {
      let byte = 0;
      for (let i = 0; i < 8; ++i) {
        byte |= (slots[64 * w + 8 * b + i] || 0) << i;
      }
      bytes.push(byte);
    }
  }
  let before = 0;
  for (let w = 0; w < words; ++w) {
    if (w % 4 === 0) {
      push32(before);
    }
    for (let i = 0; i < 64; ++i) {
      before += slots[64 * w + i] || 0;
    }
  }
  const packed = new Array(Math.ceil((leaves.length * bits) / 8)).fill(0);
  const place = new Map(palette.map((code, i) => [code, i]));
  leaves.forEach((code, i) => {
    const value = place.get(code);
    for (let b = 0; b < bits; ++b) {
      const at = i * bits + b;
      packed[at >> 3] |= ((value >> b) & 1) << (at & 7);
    }
  });
  bytes.push(...packed);
  return { bytes, nodes: queue.length, leaves: leaves.length };
}

const directory = [];
const blob = [];
let nodeCount = 0;
let leafCount = 0;
for (let row = 0; row < TileRows; ++row) {
  for (let column = 0; column < TileColumns; ++column) {
    const tree = Build(-180 + column * TileDegrees, 90 - row * TileDegrees, TileDegrees, 0,
                       tileEdges[row * TileColumns + column]);
    if (typeof tree === "number") {
      directory.push(UniformTile + tree);
      continue;
    }
    const tile = EncodeTile(tree);
    directory.push(blob.length);
    for (const byte of tile.bytes) {
      blob.push(byte);
    }
    nodeCount += tile.nodes;
    leafCount += tile.leaves;
  }
}

for (const name of [...names, ...nauticalNames]) {
  if (!/^[A-Za-z0-9_+\-\/]+$/.test(name)) {
    throw new Error("unexpected zone name " + JSON.stringify(name));
  }
}
const lines = [];
const wrap = (values) => {
  for (let i = 0; i < values.length; i += 20) {
    lines.push("    " + values.slice(i, i + 20).join(",") + ",");
  }
};
lines.push(
  "// Generated by scripts/generate-zone-boundaries from the timezone-boundary-builder data of",
  "// geo-tz " + version + " (ODbL-1.0, see ZoneBoundaryData.md). Do not edit.",
  '#include "ZoneBoundaryData.h"',
  "",
  "namespace daylit {",
  "",
  "const double ZoneBoundaryTileDegrees = " + TileDegrees + ";",
  "const int ZoneBoundaryTileColumns = " + TileColumns + ";",
  "const int ZoneBoundaryTileRows = " + TileRows + ";",
  "const int ZoneBoundaryDepth = " + Depth + ";",
  "",
  "const std::uint32_t ZoneBoundaryTileDirectory[" + directory.length + "] = {",
);
wrap(directory.map((v) => v + "u"));
lines.push("};", "", "const unsigned char ZoneBoundaryTiles[" + blob.length + "] = {");
wrap(blob);
lines.push(
  "};",
  "const std::size_t ZoneBoundaryTilesSize = sizeof ZoneBoundaryTiles;",
  "",
  "const char* const ZoneBoundaryNames[" + (names.length + nauticalNames.length) + "] = {",
);
for (const name of [...names, ...nauticalNames]) {
  lines.push('    "' + name + '",');
}
lines.push(
  "};",
  "const std::size_t ZoneBoundaryNameCount = " + (names.length + nauticalNames.length) + ";",
  "const std::size_t ZoneBoundaryNauticalFirst = " + names.length + ";",
  "",
  "} // namespace daylit",
);
process.stdout.write(lines.join("\n") + "\n");
process.stderr.write(
  `zone-boundaries-to-cpp: ${edgeCount} border edges, ${nodeCount} nodes, ${leafCount} leaves, ` +
    `${blob.length} tile bytes, ${directory.length * 4} directory bytes\n`,
);
