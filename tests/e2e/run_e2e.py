#!/usr/bin/env python3
"""End-to-end tests of Daylit.exe under Wine.

Starts one Xvfb on a free display and one Wine prefix under the build folder, copies the
64-bit Daylit.exe and our stand-in oziapi.dll into a fresh folder per scenario, runs the
practice host (OziPractice.exe) on the same desktop, works the real window through the
driver program (daylit_driver.exe), sends position reports with OziPractice.exe --send, and
checks what the window showed and the settings file, byte for byte.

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

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from wine_fixture import Wine, missing_programs, program, windows_path  # noqa: E402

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
POSITION_LABELS = RESULT_LABELS[:5]
TIME_LABELS = RESULT_LABELS[5:]
NO_POSITION = [""] * 5
NO_TIMES = [""] * 9

# Sydney on 2002-10-04 in +10:00, and what the window shows for it.
SYDNEY_REPORT = "--lat -33.9 --lon 151.0 --zone 56H --easting 334567.5 --northing 6246789.5"
SYDNEY_DATE = "2002-10-04"
SYDNEY_POSITION = ["33° 54.000'S", "151° 00.000'E", "56H", "334568", "6246790"]
ZERO_ZERO_TIMES = "14:36 15:00 15:24 15:45 21:48 03:52 04:13 04:37 05:01".split()
SYDNEY_TIMES = "04:04 04:34 05:04 05:29 11:45 18:01 18:26 18:56 19:26".split()
# The same place and date in +11:00: every event an hour later.
SYDNEY_TIMES_PLUS_11 = "05:04 05:34 06:04 06:29 12:45 19:01 19:26 19:56 20:26".split()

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


def surroundings(host=True, library=True):
    """What a scenario finds around Daylit.exe: by default the practice host running and the
    stand-in oziapi.dll beside the program."""
    def mark(body):
        body.surroundings = dict(host=host, library=library)
        return body
    return mark


def rect_of(log, key):
    return [int(n) for n in log.get(key, "0,0,0,0").split(",")]


class Scenario:
    """One scenario's folder beside its own copy of Daylit.exe, and what went wrong."""

    def __init__(self, name, wine, exe, library, driver, runs_dir):
        self.name = name
        self.wine = wine
        self.driver = driver
        self.folder = Path(tempfile.mkdtemp(prefix=name + "-", dir=runs_dir))
        shutil.copy(exe, self.folder / "Daylit.exe")
        if library is not None:
            shutil.copy(library, self.folder / "oziapi.dll")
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

    def drive(self, *steps, tz="UTC", locale=None):
        self.sessions += 1
        env = self.wine.unix_locale(locale) if locale else None
        return self.wine.drive(self.driver, self.folder, list(steps), tz,
                               self.folder / ("driver-%d.log" % self.sessions), env)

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

    def expect_startup_box(self, log, label, text):
        """The box of a start-up that cannot reach the host: titled "Error", centred."""
        self.expect_values(log, label, caption="Error", text=text, icon="stop", buttons="OK,")
        box = rect_of(log, label + ".rect")
        area = rect_of(log, label + ".workarea")
        for axis, name in ((0, "horizontally"), (1, "vertically")):
            offset = (2 * box[axis] + box[axis + 2]) - (2 * area[axis] + area[axis + 2])
            if abs(offset) > 2:
                self.failures.append("%s: box not centred %s on the screen: %s in %s" % (
                    label, name, log.get(label + ".rect"), log.get(label + ".workarea")))

    def expect_results(self, log, label, position, times):
        """The fourteen result labels: the five position texts and the nine times."""
        for name, expected in zip(RESULT_LABELS, list(position) + list(times)):
            self.expect("%s.%s" % (label, name), log.get("%s.%s.text" % (label, name)), expected)

    def expect_sent(self, log, label):
        """OziPractice --send ended with 0: Daylit's callback took the report."""
        outcome = log.get(label + ".send", "")
        if not (outcome.startswith("0 ") and outcome.endswith("delivered to 1 Daylit")):
            self.failures.append("%s: the report was not delivered: %r" % (label, outcome))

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


# --- the host link ----------------------------------------------------------------------

@surroundings(host=False)
def host_not_running(t):
    log = t.drive("start", "box:startup", "ended:end", tz="Australia/Sydney")
    t.expect_startup_box(log, "startup", "Please start OziExplorer")
    t.expect_ended(log, "end")
    t.expect_file(record(0, 2, "+10:00"))


@surroundings(library=False)
def library_missing(t):
    t.write_settings(record(1, 5, "+07:00"))
    log = t.drive("start", "box:startup", "ended:end")
    t.expect_startup_box(log, "startup", "oziapi.dll was not found in %s\\" % windows_path(t.folder))
    t.expect_ended(log, "end")
    t.expect_file(record(1, 5, "+07:00"))


def report_sydney(t):
    t.write_settings(record(0, 2, "+10:00"))
    log = t.drive("start", "window", "date:" + SYDNEY_DATE, "dump:before",
                  "send:sydney " + SYDNEY_REPORT, "dump:shown", "close", "ended:end")
    t.expect_results(log, "before", NO_POSITION, NO_TIMES)
    t.expect_sent(log, "sydney")
    t.expect_results(log, "shown", SYDNEY_POSITION, SYDNEY_TIMES)
    t.expect_ended(log, "end")
    t.expect_file(record(0, 2, "+10:00"))


def reports_that_change_nothing(t):
    t.write_settings(record(0, 2, "+10:00"))
    elsewhere = "--lat 10 --lon 20 --zone 34P --easting 1 --northing 2"
    ignored = {"other": "--name other_event", "upper": "--name MAP_DBLCLICK",
               "longer": "--name map_dblclick2", "noname": "--no-name",
               "nulltext": "--null-name-text"}
    steps = ["start", "window", "date:" + SYDNEY_DATE, "send:sydney " + SYDNEY_REPORT]
    for label, name in ignored.items():
        steps += ["send:%s %s %s" % (label, name, elsewhere), "dump:" + label]
    # The stored position is still Sydney's: the calendar shows its times again.
    steps += ["calendar:recompute", "dump:recomputed", "close", "ended:end"]
    log = t.drive(*steps)
    for label in ignored:
        t.expect_sent(log, label)
        t.expect_results(log, label, SYDNEY_POSITION, SYDNEY_TIMES)
    t.expect_results(log, "recomputed", SYDNEY_POSITION, SYDNEY_TIMES)
    t.expect_ended(log, "end")


def null_zone_text(t):
    t.write_settings(record(0, 2, "+10:00"))
    sydney_without_zone = "--lat -33.9 --lon 151.0 --easting 334567.5 --northing 6246789.5 "
    log = t.drive("start", "window", "date:" + SYDNEY_DATE, "send:zone " + SYDNEY_REPORT,
                  "send:nulladdress " + sydney_without_zone + "--no-zone", "dump:nulladdress",
                  "send:zone2 " + SYDNEY_REPORT,
                  "send:nulltext " + sydney_without_zone + "--null-zone-text", "dump:nulltext",
                  "close", "ended:end")
    without_zone = SYDNEY_POSITION[:2] + [""] + SYDNEY_POSITION[3:]
    for label in ("nulladdress", "nulltext"):
        t.expect_sent(log, label)
        t.expect_results(log, label, without_zone, SYDNEY_TIMES)
    t.expect_ended(log, "end")


def calendar_close_recomputes_times(t):
    t.write_settings(record(0, 2, "+10:00"))
    log = t.drive("start", "window", "date:" + SYDNEY_DATE, "calendar:early", "dump:early",
                  "send:today " + SYDNEY_REPORT, "dump:today",
                  # A date typed into the picker's field changes nothing by itself.
                  "date:" + SYDNEY_DATE, "dump:typed",
                  "calendar:first", "dump:first", "calendar:again", "dump:again",
                  "close", "ended:end")
    # Before any report the stored position is 0, 0: its times, and no position texts.
    t.expect_values(log, "early", calendar__opened="1", calendar__closed="1")
    t.expect_results(log, "early", NO_POSITION, ZERO_ZERO_TIMES)
    t.expect_results(log, "today", SYDNEY_POSITION,
                     [log.get("today.%s.text" % name) for name in TIME_LABELS])
    for name in TIME_LABELS:
        if len(log.get("today.%s.text" % name) or "") != 5:
            t.failures.append("today.%s: no time shown" % name)
    t.expect("typed.DateTimePicker1.text", log.get("typed.DateTimePicker1.text"), "10/4/2002")
    for name in RESULT_LABELS:
        t.expect("typed.%s (unchanged)" % name, log.get("typed.%s.text" % name),
                 log.get("today.%s.text" % name))
    t.expect_values(log, "first", calendar__opened="1", calendar__closed="1")
    t.expect_results(log, "first", SYDNEY_POSITION, SYDNEY_TIMES)
    t.expect_values(log, "again", calendar__opened="1", calendar__closed="1")
    t.expect_results(log, "again", SYDNEY_POSITION, SYDNEY_TIMES)
    t.expect_ended(log, "end")


def zone_pick_then_calendar(t):
    t.write_settings(record(0, 2, "+10:00"))
    log = t.drive("start", "window", "date:" + SYDNEY_DATE, "send:sydney " + SYDNEY_REPORT,
                  "pick:1", "dump:picked", "calendar:close", "dump:closed", "close",
                  "ended:end")
    t.expect_results(log, "picked", NO_POSITION, NO_TIMES)
    t.expect_results(log, "closed", NO_POSITION, SYDNEY_TIMES_PLUS_11)
    t.expect_ended(log, "end")
    t.expect_file(record(0, 1, "+11:00"))


def comma_decimal_locale(t):
    t.write_settings(record(0, 2, "+10:00"))
    log = t.drive("start", "window", "date:" + SYDNEY_DATE, "send:sydney " + SYDNEY_REPORT,
                  "dump:shown", "close", "ended:end", locale="de_DE.UTF-8")
    # The picker's German short date (Wine's has no leading zero for the day) shows that the
    # program runs in that locale.
    t.expect("shown.DateTimePicker1.text (German date)",
             (log.get("shown.DateTimePicker1.text") or "").endswith(".10.2002"), True)
    t.expect_results(log, "shown", ["33° 54,000'S", "151° 00,000'E"] + SYDNEY_POSITION[2:],
                     SYDNEY_TIMES)
    t.expect_ended(log, "end")


def report_while_picking_a_zone(t):
    t.write_settings(record(0, 2, "+10:00"))
    steps = ["start", "window", "date:" + SYDNEY_DATE, "zonelist:open",
             "send:during " + SYDNEY_REPORT, "dump:during", "pick:1", "zonelist:close",
             "dump:picked"]
    # Reports from the library's thread racing zone picks: whichever comes first, the window
    # shows one whole state, never a mixture.
    picks = [2, 1, 2, 1, 2, 1]
    for i, position in enumerate(picks):
        steps += ["sendasync:race%d %s" % (i, SYDNEY_REPORT), "pick:%d" % position,
                  "sendwait:race%d" % i, "dump:race%d" % i]
    steps += ["close", "ended:end"]
    log = t.drive(*steps)
    t.expect_sent(log, "during")
    t.expect_results(log, "during", SYDNEY_POSITION, SYDNEY_TIMES)
    t.expect_results(log, "picked", NO_POSITION, NO_TIMES)
    for i, position in enumerate(picks):
        label = "race%d" % i
        t.expect_sent(log, label)
        shown = [log.get("%s.%s.text" % (label, name)) for name in RESULT_LABELS]
        times = SYDNEY_TIMES if position == 2 else SYDNEY_TIMES_PLUS_11
        if shown not in (NO_POSITION + NO_TIMES, SYDNEY_POSITION + times):
            t.failures.append("%s: a mixed state after a report and a pick of %s: %s" % (
                label, ZONES[position], shown))
    t.expect_ended(log, "end")
    t.expect_file(record(0, picks[-1], ZONES[picks[-1]]))


def position_not_computable(t):
    # What a faulty host might send: shown as it came, and no sun times for it.
    t.write_settings(record(0, 2, "+10:00"))
    faulty = {"nan": ("--lat nan --lon 151 --zone 56H --easting nan --northing inf",
                      ["nan", "151° 00.000'E", "56H", "nan", "inf"]),
              "beyond": ("--lat 95 --lon -200.5 --zone ?? --easting 1 --northing 2",
                         ["95° 00.000'N", "200° 30.000'W", "??", "1", "2"])}
    steps = ["start", "window", "date:" + SYDNEY_DATE, "send:sydney " + SYDNEY_REPORT]
    for label, (options, _) in faulty.items():
        steps += ["send:%s --unchecked-position %s" % (label, options), "dump:" + label,
                  "calendar:" + label + "closed", "dump:" + label + "closed"]
    steps += ["send:again " + SYDNEY_REPORT, "dump:again", "close", "ended:end"]
    log = t.drive(*steps)
    for label, (_, position) in faulty.items():
        t.expect_sent(log, label)
        t.expect_results(log, label, position, NO_TIMES)
        t.expect_results(log, label + "closed", position, NO_TIMES)
    t.expect_results(log, "again", SYDNEY_POSITION, SYDNEY_TIMES)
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
    ("host_not_running", host_not_running),
    ("library_missing", library_missing),
    ("report_sydney", report_sydney),
    ("reports_that_change_nothing", reports_that_change_nothing),
    ("null_zone_text", null_zone_text),
    ("calendar_close_recomputes_times", calendar_close_recomputes_times),
    ("zone_pick_then_calendar", zone_pick_then_calendar),
    ("comma_decimal_locale", comma_decimal_locale),
    ("report_while_picking_a_zone", report_while_picking_a_zone),
    ("position_not_computable", position_not_computable),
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


def programs_built(build_dir, who):
    """Whether the build has every program the window's tests run; says which it lacks."""
    absent = missing_programs(build_dir, "daylit", "library", "practice_host", "driver")
    for needed in absent:
        print("%s: %s is missing; build the win64 preset first" % (who, needed))
    return not absent


def e2e_wine(build_dir):
    """The Wine set-up of the window's tests (the driver finds the practice host through
    DAYLIT_PRACTICE_HOST), its work folder and the scenarios' folder."""
    work_dir = build_dir / "e2e"
    runs_dir = work_dir / "runs"
    runs_dir.mkdir(parents=True, exist_ok=True)
    practice_host = windows_path(program(build_dir, "practice_host"))
    return Wine(work_dir, extra_env={"DAYLIT_PRACTICE_HOST": practice_host}), work_dir, runs_dir


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default="build/win64", type=Path)
    parser.add_argument("--only", action="append", help="run only this scenario")
    parser.add_argument("--keep", action="store_true", help="keep every scenario's folder")
    args = parser.parse_args()

    build_dir = args.build_dir.resolve()
    if not programs_built(build_dir, "e2e"):
        return 2
    exe, library, driver = (program(build_dir, name) for name in ("daylit", "library", "driver"))
    chosen = [(n, s) for n, s in SCENARIOS if not args.only or n in args.only]

    wine, work_dir, runs_dir = e2e_wine(build_dir)
    passed = failed = 0
    started = time.time()
    host_running = False
    try:
        wine.start()
        for name, body in chosen:
            wanted = getattr(body, "surroundings", dict(host=True, library=True))
            scenario = Scenario(name, wine, exe, library if wanted["library"] else None, driver,
                                runs_dir)
            begun = time.time()
            try:
                # The practice host runs on the same desktop as Daylit, from one scenario
                # to the next, and is closed for those that want it gone.
                if wanted["host"] != host_running:
                    step = "hoststart" if wanted["host"] else "hostdown"
                    log = wine.drive(driver, work_dir, [step], "UTC", work_dir / "host.log")
                    if log.get(step) not in ("found", "gone"):
                        raise RuntimeError("%s: %s" % (step, log.get(step)))
                    host_running = wanted["host"]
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
