#!/usr/bin/env python3
"""Checks the shape of the source tree: no two units (a .h/.cpp pair) include each other, directly
or through others; the front ends (app/, cli/) include nothing of each other; the bodies' folders
(solar/, moon/) include nothing of each other, only what they share in sky/; no folder holds more
than 20 source files at its top level. Prints what breaks a rule and exits 1, or exits 0."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"build", "tests", "bench", "node_modules", ".git"}
FRONT_ENDS = ("app", "cli")
BODIES = ("solar", "moon")
MOST_FILES = 20

units = {}      # unit name -> folder
files = {}      # header file name -> unit
includes = {}   # unit -> set of included header names
counts = {}
for folder, dirs, names in os.walk(ROOT):
    rel = os.path.relpath(folder, ROOT)
    dirs[:] = [d for d in dirs if d not in SKIP and not d.startswith(".")]
    sources = [n for n in names if n.endswith((".h", ".cpp"))]
    counts[rel] = len(sources)
    for name in sources:
        unit = os.path.join(rel, re.sub(r"(_win|_files|_embedded)?\.(h|cpp)$", "", name))
        units[unit] = rel
        if name.endswith(".h"):
            files[name] = unit
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                if m:
                    includes.setdefault(unit, set()).add(os.path.basename(m.group(1)))

graph = {u: {files[h] for h in includes.get(u, ()) if h in files and files[h] != u} for u in units}
problems = []

# Cycles among units: Tarjan's strongly connected components.
index, low, stack, onstack, counter = {}, {}, [], set(), [0]
sys.setrecursionlimit(10000)
def visit(u):
    index[u] = low[u] = counter[0]; counter[0] += 1
    stack.append(u); onstack.add(u)
    for v in graph[u]:
        if v not in index:
            visit(v); low[u] = min(low[u], low[v])
        elif v in onstack:
            low[u] = min(low[u], index[v])
    if low[u] == index[u]:
        component = []
        while True:
            v = stack.pop(); onstack.discard(v); component.append(v)
            if v == u:
                break
        if len(component) > 1:
            problems.append("units include each other: " + ", ".join(sorted(component)))
for u in graph:
    if u not in index:
        visit(u)

for u, deps in graph.items():
    top = u.split(os.sep)[0]
    for v in deps:
        other = v.split(os.sep)[0]
        if top in FRONT_ENDS and other in FRONT_ENDS and top != other:
            problems.append(f"front end {u} includes {v}")
        if top not in FRONT_ENDS and other in FRONT_ENDS:
            problems.append(f"core {u} includes front end {v}")
        if top in BODIES and other in BODIES and top != other:
            problems.append(f"body {u} includes another body's {v}")

for folder, count in sorted(counts.items()):
    if count > MOST_FILES:
        problems.append(f"{folder} holds {count} source files at its top level (at most {MOST_FILES})")

for p in problems:
    print("check-include-graph:", p)
sys.exit(1 if problems else 0)
