#!/usr/bin/env python3
"""End-to-end tests of Daylit.exe under Wine.

Starts one Xvfb on a free display and one Wine prefix under the build folder, copies the
64-bit Daylit.exe into a fresh folder per scenario, works the real window through the
driver program (daylit_driver.exe) and checks what the window showed and the settings
file, byte for byte.

    tests/e2e/run_e2e.py [--build-dir build/win64] [--only NAME ...] [--keep]
"""

import argparse
import datetime
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from zoneinfo import ZoneInfo

from wine_session import Wine

ZONES = ["+12:00", "+11:00", "+10:00", "+09:00", "+08:00", "+07:00", "+06:00", "+05:00",
         "+04:00", "+03:00", "+02:00", "+01:00", "+00:00", "-01:00", "-02:00", "-03:00",
         "-04:00", "-05:00", "-06:00", "-07:00", "-08:00", "-09:00", "-10:00", "-11:00", ""]

# Every control of the window: name, (left, top, width, height), caption.
CONTROLS = [
    ("Label25", (10, 7, 57, 13), "TimeZone"),
    ("ComboBox1", (142, 1, 85, 21), None),
    ("Label28", (10, 30, 100, 16), "Date to check "),
    ("DateTimePicker1", (143, 26, 97, 21), None),
    ("Label1", (9, 54, 56, 16), "Latitude"),
    ("Label4", (105, 54, 113, 14), ""),
    ("Label2", (10, 74, 69, 16), "Longitude"),
    ("Label5", (105, 73, 113, 14), ""),
    ("Label3", (9, 95, 67, 16), "User Grid"),
    ("Label6", (124, 94, 23, 16), ""),
    ("Label26", (167, 93, 5, 16), ""),
    ("Label27", (159, 112, 5, 16), ""),
    ("Label7", (10, 131, 133, 16), "Astronomical Dawn"),
    ("Label8", (158, 131, 5, 16), ""),
    ("Label10", (10, 149, 100, 16), "Nautical Dawn"),
    ("Label9", (158, 149, 5, 16), ""),
    ("Label13", (10, 168, 73, 16), "Civil Dawn"),
    ("Label11", (158, 168, 5, 16), ""),
    ("Label16", (10, 185, 59, 16), "SunRise"),
    ("Label12", (158, 185, 5, 16), ""),
    ("Label23", (9, 212, 80, 16), "Local Noon"),
    ("Label24", (158, 212, 5, 16), ""),
    ("Label19", (10, 235, 50, 16), "SunSet"),
    ("Label14", (158, 235, 5, 16), ""),
    ("Label20", (10, 253, 70, 16), "Civil Dusk"),
    ("Label15", (158, 253, 5, 16), ""),
    ("Label21", (10, 272, 97, 16), "Nautical Dusk"),
    ("Label17", (158, 272, 5, 16), ""),
    ("Label22", (10, 290, 130, 16), "Astronomical Dusk"),
    ("Label18", (158, 290, 5, 16), ""),
]
RESULT_LABELS = ["Label4", "Label5", "Label6", "Label26", "Label27", "Label8", "Label9",
                 "Label11", "Label12", "Label24", "Label14", "Label15", "Label17", "Label18"]
TOOLTIPS = {
    "ComboBox1": "The TimeZone in which to display the times",
    "DateTimePicker1": "The date on which to calculate the solar data",
    "Label7": "Too light to use a telescope for astronomy",
    "Label10": "Light enough to use the horizon for navigation",
    "Label13": "Light enough to read without supplemental light",
    "Label16": "When the sun starts to appear above the horizon",
    "Label23": "When the sun is at its highest point",
    "Label19": "When the sun disappears below the horizon",
    "Label20": "Too dark to read without supplemental light",
    "Label21": "Too dark to use the horizon for navigation",
    "Label22": "Dark enough to use a telescope for astronomy",
}


def record(hints=0, index=0, text="", *, chars=None, pad1=b"\0\0\0", pad2=b"\0",
           reserved=bytes(8)):
    """A settings record as the program stores it: 24 bytes, little-endian."""
    stored = (chars if chars is not None else text.encode("ascii")).ljust(6, b"\0")
    return (bytes([hints]) + pad1 + index.to_bytes(4, "little", signed=True)
            + bytes([len(text)]) + stored[:6] + pad2 + reserved)


class Scenario:
    """One scenario's folder beside its own copy of Daylit.exe, and what went wrong."""

    def __init__(self, name, wine, exe, driver, runs_dir):
        self.name = name
        self.wine = wine
        self.driver = driver
        self.folder = Path(tempfile.mkdtemp(prefix=name + "-", dir=runs_dir))
        shutil.copy(exe, self.folder / "Daylit.exe")
        self.settings = self.folder / "Daylit.cfg"
        self.failures = []
        self.sessions = 0
        self.immutable = False

    def write_settings(self, content):
        self.settings.write_bytes(content)

    def make_read_only(self):
        subprocess.run(["chattr", "+i", str(self.settings)], check=True)
        self.immutable = True

    def cleanup(self, keep):
        if self.immutable:
            subprocess.run(["chattr", "-i", str(self.settings)], check=False)
        if not keep:
            shutil.rmtree(self.folder, ignore_errors=True)

    def drive(self, *steps, tz="UTC"):
        self.sessions += 1
        return self.wine.drive(self.driver, self.folder, list(steps), tz,
                               self.folder / ("driver-%d.log" % self.sessions))

    def expect(self, what, actual, expected):
        if actual != expected:
            self.failures.append("%s: expected %r, got %r" % (what, expected, actual))

    def expect_values(self, log, label, **values):
        for key, expected in values.items():
            key = key.replace("__", ".")
            self.expect("%s.%s" % (label, key), log.get("%s.%s" % (label, key)), expected)

    def expect_state(self, log, label, checked, selection, tooltips=None):
        """The check mark, the tooltips that follow it, and the zone list's selection."""
        if tooltips is None:
            tooltips = 11 if checked else 0
        self.expect_values(log, label, Hints1__checked=str(checked), tooltips=str(tooltips),
                           ComboBox1__selection=str(selection),
                           ComboBox1__text=ZONES[selection] if 0 <= selection < 25 else "")

    def expect_box(self, log, label, text):
        self.expect_values(log, label, caption="Daylit", text=text, icon="stop", buttons="OK,")

    def expect_ended(self, log, label):
        self.expect("%s.exit" % label, log.get("%s.exit" % label), "0")
        self.expect("leftover", log.get("leftover"), None)

    def expect_file(self, expected):
        actual = self.settings.read_bytes() if self.settings.is_file() else None
        if actual != expected:
            self.failures.append("Daylit.cfg: expected %s, got %s" % (
                expected.hex(" ") if expected is not None else None,
                actual.hex(" ") if actual is not None else None))


# --- scenarios -------------------------------------------------------------------------

def first_start_sydney(t):
    # Sydney keeps daylight saving time in southern summer; only the base +10:00 counts.
    log = t.drive("start", "window", "dump:first", "close", "ended:first",
                  tz="Australia/Sydney")
    t.expect_values(log, "first", window__caption="Rise/Set Calculator (v2.2)",
                    window__rect="539,36,255,353", window__topmost="1",
                    window__frame="sizeable,sysmenu,minimize,maximize,", window__menu="1",
                    taborder="ComboBox1,DateTimePicker1,", ComboBox1__count="25",
                    ComboBox1__items="|".join(ZONES) + "|", ComboBox1__droplist="1")
    for name, (left, top, width, height), caption in CONTROLS:
        t.expect("first.%s.rect" % name, log.get("first.%s.rect" % name),
                 "%d,%d,%d,%d" % (left, top, width, height))
        if caption is not None:
            t.expect("first.%s.text" % name, log.get("first.%s.text" % name), caption)
    t.expect_values(log, "first", Label4__align="right", Label5__align="right",
                    Label6__align="left", Label7__align="left")
    today = datetime.datetime.now(ZoneInfo("Australia/Sydney")).date()
    t.expect("first.DateTimePicker1.text", log.get("first.DateTimePicker1.text"),
             "%d/%d/%d" % (today.month, today.day, today.year))
    t.expect_state(log, "first", checked=0, selection=2)
    t.expect_ended(log, "first")
    t.expect_file(record(0, 2, "+10:00"))

    # The next start restores the zone from the file, whatever the machine's zone.
    log = t.drive("start", "window", "dump:second", "close", "ended:second", tz="UTC")
    t.expect_state(log, "second", checked=0, selection=2)
    t.expect_ended(log, "second")
    t.expect_file(record(0, 2, "+10:00"))


def stored_hints_and_zone_2(t):
    t.write_settings(record(1, 2, "+10:00"))
    log = t.drive("start", "window", "dump:start", "close", "ended:end")
    t.expect_state(log, "start", checked=1, selection=2)
    t.expect_ended(log, "end")
    t.expect_file(record(1, 2, "+10:00"))


def stored_zone_index_30(t):
    t.write_settings(record(0, 30, "+10:00"))
    log = t.drive("start", "window", "dump:start", "close", "ended:end", tz="Australia/Sydney")
    t.expect_state(log, "start", checked=0, selection=-1)
    t.expect_ended(log, "end")
    t.expect_file(record(0, 30, "+10:00"))


def zone_pick(t):
    kept = dict(pad1=b"\x11\x22\x33", pad2=b"\x44", reserved=b"RESERVED")
    t.write_settings(record(1, 2, "+10:00", **kept))
    log = t.drive("start", "window", "fill", "dump:filled", "pick:12", "dump:picked", "close",
                  "ended:end")
    for name in RESULT_LABELS:
        t.expect("filled.%s.text" % name, log.get("filled.%s.text" % name), "x")
        t.expect("picked.%s.text" % name, log.get("picked.%s.text" % name), "")
    for name, _, caption in CONTROLS:
        if caption:
            t.expect("picked.%s.text" % name, log.get("picked.%s.text" % name), caption)
    t.expect_state(log, "picked", checked=1, selection=12)
    t.expect_ended(log, "end")
    t.expect_file(record(1, 12, "+00:00", **kept))


def zone_pick_blank_entry(t):
    t.write_settings(record(0, 2, "+10:00"))
    log = t.drive("start", "window", "pick:24", "dump:picked", "close", "ended:end")
    t.expect_state(log, "picked", checked=0, selection=24)
    t.expect_ended(log, "end")
    # An empty text stores length 0; the characters after it are left as they were.
    t.expect_file(record(0, 24, "", chars=b"+10:00"))


def hints_toggled_twice(t):
    log = t.drive("start", "window", "hints", "dump:once", "hints", "dump:twice", "close",
                  "ended:end", tz="Australia/Sydney")
    t.expect_state(log, "once", checked=1, selection=2)
    t.expect_state(log, "twice", checked=0, selection=2)
    t.expect_ended(log, "end")
    t.expect_file(record(0, 2, "+10:00"))

    log = t.drive("start", "window", "hints", "close", "ended:on")
    t.expect_ended(log, "on")
    t.expect_file(record(1, 2, "+10:00"))
    log = t.drive("start", "window", "dump:restored", "close", "ended:end")
    t.expect_state(log, "restored", checked=1, selection=2)


def short_file_10_bytes(t):
    start = b"\x01\0\0\0\x02\0\0\0\x06+"
    t.write_settings(start)
    log = t.drive("start", "box:startup", "window", "dump:after", "close", "ended:end")
    t.expect_box(log, "startup", "Read beyond end of file.")
    # The rest of start-up is skipped: no check mark, no selection, no tooltips.
    t.expect_state(log, "after", checked=0, selection=-1)
    t.expect_ended(log, "end")
    t.expect_file(start + bytes(14))


def empty_file(t):
    t.write_settings(b"")
    log = t.drive("start", "box:startup", "window", "dump:after", "close", "ended:end",
                  tz="Australia/Sydney")
    t.expect_box(log, "startup", "Read beyond end of file.")
    t.expect_state(log, "after", checked=0, selection=-1)
    t.expect_ended(log, "end")
    t.expect_file(bytes(24))


def read_only_file(t):
    content = record(1, 5, "+07:00")
    t.write_settings(content)
    t.make_read_only()
    log = t.drive("start", "box:startup", "window", "dump:after", "close", "box:closing",
                  "ended:end")
    t.expect_box(log, "startup", "File access denied.")
    t.expect_state(log, "after", checked=0, selection=-1)
    t.expect_box(log, "closing", "File access denied.")
    t.expect_ended(log, "end")
    t.expect_file(content)


def file_held_open_at_close(t):
    content = record(0, 2, "+10:00")
    t.write_settings(content)
    log = t.drive("start", "window", "pick:3", "hold", "close", "box:closing", "ended:end",
                  "release")
    t.expect("hold", log.get("hold"), "ok")
    t.expect_box(log, "closing", "I/O error 32.")
    t.expect_ended(log, "end")
    t.expect_file(content)


def file_of_40_bytes(t):
    tail = bytes(range(0xF0, 0x100))
    t.write_settings(record(0, 2, "+10:00") + tail)
    log = t.drive("start", "window", "dump:start", "pick:4", "close", "ended:end")
    t.expect_state(log, "start", checked=0, selection=2)
    t.expect_ended(log, "end")
    t.expect_file(record(0, 4, "+08:00") + tail)


def settings_name_taken_by_a_folder(t):
    t.settings.mkdir()
    log = t.drive("start", "window", "dump:start", "close", "box:closing", "ended:end",
                  tz="Australia/Sydney")
    t.expect_state(log, "start", checked=0, selection=2)
    t.expect_box(log, "closing", "File access denied.")
    t.expect_ended(log, "end")
    t.expect("Daylit.cfg is still a folder", t.settings.is_dir(), True)


def exit_menu_item(t):
    t.write_settings(record(0, 2, "+10:00"))
    log = t.drive("start", "window", "pick:5", "exit", "ended:end")
    t.expect_ended(log, "end")
    t.expect_file(record(0, 5, "+07:00"))


def logoff_saves(t):
    log = t.drive("start", "window", "pick:9", "endsession", "file:ending", "close",
                  "ended:end")
    t.expect("ending.file", log.get("ending.file"), record(0, 9, "+03:00").hex())
    t.expect_ended(log, "end")
    t.expect_file(record(0, 9, "+03:00"))


def unexpected_stored_values(t):
    # A HintsOn byte of 7 reads as on and a text length of 9 as 6; neither is rewritten.
    content = bytearray(record(0, 3, "+09:00"))
    content[0] = 7
    content[8] = 9
    t.write_settings(bytes(content))
    log = t.drive("start", "window", "dump:start", "close", "ended:end")
    t.expect_state(log, "start", checked=1, selection=3)
    t.expect_ended(log, "end")
    t.expect_file(bytes(content))


def tooltips_follow_show_hints(t):
    # The caption labels never show one.
    untipped = ("Label1", "Label2", "Label3", "Label25", "Label28")
    steps = ["start", "window", "hover:Label7", "tip:off", "hints"]
    for name in list(TOOLTIPS) + list(untipped):
        steps += ["hover:" + name, "tip:" + name]
    steps += ["hints", "hover:Label22", "tip:offagain", "close", "ended:end"]
    log = t.drive(*steps)
    t.expect("tip before Show Hints", log.get("off.tip"), "")
    for name, tip in TOOLTIPS.items():
        t.expect("tip of " + name, log.get(name + ".tip"), tip)
    for name in untipped:
        t.expect("tip of " + name, log.get(name + ".tip"), "")
    t.expect("tip after Show Hints again", log.get("offagain.tip"), "")
    t.expect_ended(log, "end")


def rect_of(log, key):
    return [int(n) for n in log.get(key, "0,0,0,0").split(",")]


def small_window_scrolls(t):
    log = t.drive("start", "window", "dump:full", "size:200,200", "dump:small", "scroll:end",
                  "dump:scrolled", "size:255,353", "dump:restored", "close", "ended:end")
    t.expect_values(log, "full", window__scrollbars="")
    t.expect_values(log, "small", window__scrollbars="horizontal,vertical,",
                    window__rect="539,36,200,200", ComboBox1__rect="142,1,85,21",
                    Label22__rect="10,290,130,16")
    # At the far end the last control's edges meet the client area's.
    width, height = (int(n) for n in log.get("scrolled.window.client", "0,0").split(","))
    picker = rect_of(log, "scrolled.DateTimePicker1.rect")
    label = rect_of(log, "scrolled.Label22.rect")
    t.expect("right edge of DateTimePicker1 at the far right", picker[0] + picker[2], width)
    t.expect("bottom edge of Label22 at the far bottom", label[1] + label[3], height)
    t.expect_values(log, "restored", window__scrollbars="", ComboBox1__rect="142,1,85,21",
                    Label22__rect="10,290,130,16")
    t.expect_ended(log, "end")


def detected_zone(tz, selection):
    def scenario(t):
        log = t.drive("start", "window", "dump:start", "close", "ended:end", tz=tz)
        t.expect_state(log, "start", checked=0, selection=selection)
        t.expect_ended(log, "end")
        text = ZONES[selection] if selection >= 0 else ""
        t.expect_file(record(0, selection, text))
    return scenario


SCENARIOS = [
    ("first_start_sydney", first_start_sydney),
    ("stored_hints_and_zone_2", stored_hints_and_zone_2),
    ("stored_zone_index_30", stored_zone_index_30),
    ("zone_pick", zone_pick),
    ("zone_pick_blank_entry", zone_pick_blank_entry),
    ("hints_toggled_twice", hints_toggled_twice),
    ("short_file_10_bytes", short_file_10_bytes),
    ("empty_file", empty_file),
    ("read_only_file", read_only_file),
    ("file_held_open_at_close", file_held_open_at_close),
    ("file_of_40_bytes", file_of_40_bytes),
    ("settings_name_taken_by_a_folder", settings_name_taken_by_a_folder),
    ("exit_menu_item", exit_menu_item),
    ("logoff_saves", logoff_saves),
    ("unexpected_stored_values", unexpected_stored_values),
    ("small_window_scrolls", small_window_scrolls),
    ("tooltips_follow_show_hints", tooltips_follow_show_hints),
    ("zone_kolkata_half_hour", detected_zone("Asia/Kolkata", 7)),
    ("zone_st_johns_half_hour_west", detected_zone("America/St_Johns", 15)),
    # Sydney and New York between them keep daylight saving time on any date of the year.
    ("zone_new_york", detected_zone("America/New_York", 17)),
    ("zone_utc_minus_12_blank_entry", detected_zone("Etc/GMT+12", 24)),
    ("zone_tonga_beyond_the_list", detected_zone("Pacific/Tongatapu", -1)),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default="build/win64", type=Path)
    parser.add_argument("--only", action="append", help="run only this scenario")
    parser.add_argument("--keep", action="store_true", help="keep every scenario's folder")
    args = parser.parse_args()

    build_dir = args.build_dir.resolve()
    exe = build_dir / "app" / "Daylit.exe"
    driver = build_dir / "tests" / "e2e" / "daylit_driver.exe"
    for needed in (exe, driver):
        if not needed.is_file():
            print("e2e: %s is missing; build the win64 preset first" % needed)
            return 2
    chosen = [(n, s) for n, s in SCENARIOS if not args.only or n in args.only]

    work_dir = build_dir / "e2e"
    runs_dir = work_dir / "runs"
    runs_dir.mkdir(parents=True, exist_ok=True)
    wine = Wine(work_dir)
    passed = failed = 0
    started = time.time()
    try:
        wine.start()
        for name, body in chosen:
            scenario = Scenario(name, wine, exe, driver, runs_dir)
            begun = time.time()
            try:
                body(scenario)
            except Exception as error:  # a broken scenario fails, the run goes on
                scenario.failures.append("%s: %s" % (type(error).__name__, error))
            ok = not scenario.failures
            print("%s %s (%.1f s)" % ("PASS" if ok else "FAIL", name, time.time() - begun),
                  flush=True)
            for failure in scenario.failures:
                print("    " + failure)
            if not ok:
                print("    kept in %s" % scenario.folder)
            scenario.cleanup(keep=args.keep or not ok)
            passed += ok
            failed += not ok
    finally:
        wine.stop()
    print("e2e: %d passed, %d failed (%.0f s)" % (passed, failed, time.time() - started))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
