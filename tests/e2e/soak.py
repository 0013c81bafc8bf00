#!/usr/bin/env python3
"""A soak of Daylit.exe under Wine: many position reports from the practice host's library
thread, while the driver picks zones, opens and closes the calendar and toggles the hints,
then a clean close.

Checks that the window answered throughout, that the last report's fourteen texts stand in
the window for the final zone and date (worked out with the program's own code), that the
settings file holds the last zone and hint state, and that the program's handles, GUI
objects, windows and memory did not grow after a warm-up. Prints the figures.

    tests/e2e/soak.py [--build-dir build/win64] [--every N] [--seed S] [--zone P]
                      [--date YYYY-MM-DD] [--report OPTIONS] [--keep] [REPORTS]
"""

import argparse
import sys
import time
from pathlib import Path

from run_e2e import (RESULT_LABELS, SYDNEY_DATE, SYDNEY_REPORT, ZONES, Scenario, e2e_wine,
                     program, programs_built, record)

# What the figures may grow by after the warm-up, beyond which the soak fails.
HANDLE_MARGIN = 10
OBJECT_MARGIN = 10
WINDOW_MARGIN = 0
MEMORY_MARGIN_KB = 2048
MEMORY_MARGIN_SHARE = 0.10
# The share of the samples that are the warm-up.
WARM_UP_SHARE = 0.2


def parse_sample(text):
    return {key: float(value) for key, _, value in
            (word.partition("=") for word in text.split())}


def check_growth(samples, failures):
    """Compares every sample after the warm-up with the last sample of the warm-up."""
    warm = max(1, int(len(samples) * WARM_UP_SHARE))
    base = samples[warm]
    limits = {"handles": base["handles"] + HANDLE_MARGIN,
              "gdi": base["gdi"] + OBJECT_MARGIN,
              "user": base["user"] + OBJECT_MARGIN,
              "windows": base["windows"] + WINDOW_MARGIN}
    for key in ("private_kb", "working_set_kb"):
        limits[key] = base[key] * (1 + MEMORY_MARGIN_SHARE) + MEMORY_MARGIN_KB
    for sample in samples[warm + 1:]:
        for key, limit in limits.items():
            if sample[key] > limit:
                failures.append("%s grew from %d to %d by %d reports (limit %d)" % (
                    key, base[key], sample[key], sample["reports"], limit))


def print_figures(samples):
    columns = ["reports", "seconds", "handles", "gdi", "user", "windows", "private_kb",
               "working_set_kb"]
    print("soak: " + " ".join("%14s" % c for c in columns))
    for sample in samples:
        print("soak: " + " ".join("%14d" % sample[c] if c != "seconds" else "%14.1f" % sample[c]
                                  for c in columns))
    if samples and samples[-1]["gdi"] == 0 and samples[-1]["user"] == 0:
        print("soak: (Wine counts no GDI or USER objects; the program's windows and its "
              "memory stand in for them)")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("reports", nargs="?", type=int, default=10000)
    parser.add_argument("--build-dir", default="build/win64", type=Path)
    parser.add_argument("--every", type=int, help="reports between samples (default: a tenth)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--zone", type=int, default=1, help="the final zone's list position")
    parser.add_argument("--date", default=SYDNEY_DATE)
    parser.add_argument("--report", default=SYDNEY_REPORT,
                        help="the last report, as OziPractice --send options")
    parser.add_argument("--keep", action="store_true", help="keep the soak's folder")
    args = parser.parse_args()
    if args.reports < 1 or not 0 <= args.zone < len(ZONES):
        parser.error("give at least one report and a zone position from 0 to 24")
    every = args.every or max(1, args.reports // 10)

    build_dir = args.build_dir.resolve()
    if not programs_built(build_dir, "soak"):
        return 2
    exe, library, driver = (program(build_dir, name) for name in ("daylit", "library", "driver"))

    wine, work_dir, runs_dir = e2e_wine(build_dir)
    started = time.time()
    soak = None
    try:
        wine.start()
        log = wine.drive(driver, work_dir, ["hoststart"], "UTC", work_dir / "host.log")
        if log.get("hoststart") != "found":
            print("soak: the practice host did not start: %s" % log.get("hoststart"))
            return 1
        soak = Scenario("soak", wine, exe, library, driver, runs_dir)
        soak.write_settings(record(0, 2, "+10:00"))
        print("soak: %d reports, a sample every %d, seed %d, in %s" % (
            args.reports, every, args.seed, soak.folder), flush=True)
        steps = ["start", "window", "date:" + args.date,
                 "soak:soak %d %d %d %d %s" % (args.reports, every, args.seed, args.zone,
                                               args.report),
                 "expect:final %d %s %s" % (args.zone, args.date, args.report),
                 "dump:final", "close", "ended:end"]
        # A report takes some milliseconds; allow ten times what this machine needs.
        log = wine.drive(driver, soak.folder, steps, "UTC", soak.folder / "driver-soak.log",
                         timeout=120 + args.reports * 0.1)
        check(soak, log, args)
        samples = [parse_sample(log[key]) for key in sorted(
            (k for k in log if k.startswith("soak.sample.")), key=lambda k: int(k.split(".")[-1]))]
        print_figures(samples)
        if len(samples) < 3:
            soak.failures.append("too few samples to judge growth: %d" % len(samples))
        else:
            check_growth(samples, soak.failures)
        print("soak: %s answers in time, %s not; slowest %s ms; %s zone picks, %s calendar "
              "closes, %s hint toggles; the driver's run took %s s" % (
                  log.get("soak.answers"), log.get("soak.unanswered"),
                  log.get("soak.slowest_answer_ms"), log.get("soak.picks"),
                  log.get("soak.calendars"), log.get("soak.toggles"), log.get("soak.seconds")))
    except Exception as error:  # report it as the soak's failure, then tidy up
        if soak is None:
            raise
        soak.failures.append("%s: %s" % (type(error).__name__, error))
    finally:
        wine.stop()
    ok = not soak.failures
    for failure in soak.failures:
        print("    " + failure)
    if not ok:
        print("    kept in %s" % soak.folder)
    soak.cleanup(keep=args.keep or not ok)
    print("soak: %s (%.0f s)" % ("PASS" if ok else "FAIL", time.time() - started))
    return 0 if ok else 1


def check(soak, log, args):
    runs = sorted(k for k in log if k.startswith("soak-run") and k.endswith(".send"))
    if not runs:
        soak.failures.append("no run of reports was sent: %s" % log.get("soak.soak"))
    for key in runs:
        soak.expect_sent(log, key[:-len(".send")])
    soak.expect("the window did not answer (times)", log.get("soak.unanswered"), "0")
    soak.expect("calendar clicks that did not open and close it",
                log.get("soak.calendar_faults"), "0")
    if "final.expected" in log:
        soak.failures.append("expected texts: %s" % log["final.expected"])
    for name in RESULT_LABELS:
        soak.expect("final.%s" % name, log.get("final.%s.text" % name),
                    log.get("final.expected.%s" % name))
    toggles = int(log.get("soak.toggles", "0"))
    soak.expect_state(log, "final", checked=toggles % 2, selection=args.zone)
    soak.expect_ended(log, "end")
    soak.expect_file(record(toggles % 2, args.zone, ZONES[args.zone]))


if __name__ == "__main__":
    sys.exit(main())
