#!/usr/bin/env python3
"""The one Wine set-up of every Wine run: a private X server (Xvfb on a free display), a
Wine prefix of its own under a work folder (made once, kept for the next run, with the fonts
Debian's Wine ships), one persistent wineserver, and the programs of a Windows build copied
into fresh folders.

Python programs use the class Wine; a shell script runs a command inside the set-up:

    tools/wine_fixture.py run WORK_DIR [--display] [--desktop WxH] -- COMMAND [ARGS...]

The command finds the loader in WINE64 and the server in WINESERVER, with WINEPREFIX and
DISPLAY set, and DAYLIT_ON_DISPLAY=1 when it runs on the user's display. --display uses
the X display in DISPLAY when there is one that answers; the programs then stay open after
the command. Otherwise the set-up runs its own X server, and stops it and the wineserver
afterwards; there --desktop WxH puts every program of the prefix in one Wine virtual
desktop of that size, which draws the windows' frames and menus and lets programs see each
other's windows.

    tools/wine_fixture.py copy BUILD_DIR FOLDER PROGRAM...

copies programs of a 64-bit Windows build (daylit, library, practice_host, client, driver,
command; see PROGRAMS) into FOLDER under the names they run by.
"""

import argparse
import os
import select
import shutil
import subprocess
import sys
import time
from pathlib import Path

WINE64 = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
# Debian's Wine does not find the fonts it ships; the prefix gets a copy so that
# "MS Sans Serif" is the bitmap font it is on Windows, not a stand-in.
WINE_FONTS = Path("/usr/share/wine/fonts")
SCREEN = "1024x768x24"
EXPLORER_KEY = r"HKCU\Software\Wine\Explorer"

# The programs of a Windows build: where the build puts each, and the name it runs by.
PROGRAMS = {
    "daylit": ("app/Daylit.exe", "Daylit.exe"),
    "library": ("practice/oziapi.dll", "oziapi.dll"),
    "practice_host": ("practice/OziPractice.exe", "OziPractice.exe"),
    "client": ("tests/hostlink_e2e/HostLinkClient.exe", "HostLinkClient.exe"),
    "driver": ("tests/e2e/daylit_driver.exe", "daylit_driver.exe"),
    "command": ("cli/daylit.exe", "daylit.exe"),
}


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def program(build_dir, name):
    """Where the build puts the program."""
    return Path(build_dir) / PROGRAMS[name][0]


def missing_programs(build_dir, *names):
    """The programs among those named that the build has not made."""
    return [program(build_dir, name) for name in names
            if not program(build_dir, name).is_file()]


def copy_programs(build_dir, folder, *names):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name in names:
        shutil.copy(program(build_dir, name), folder / PROGRAMS[name][1])


class Wine:
    """One X server, one prefix and one persistent wineserver for a whole run."""

    def __init__(self, work_dir, use_display=False, desktop=None, extra_env=None):
        self.work_dir = Path(work_dir)
        self.extra_env = extra_env or {}
        self.prefix = self.work_dir / "prefix"
        self.use_display = use_display
        self.desktop = desktop
        self.on_display = False
        self.xvfb = None
        self.env = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exception):
        self.stop()

    def start(self):
        self.work_dir.mkdir(parents=True, exist_ok=True)
        display = os.environ.get("DISPLAY") if self.use_display else None
        self.on_display = bool(display) and subprocess.run(
            ["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        if not self.on_display:
            display = self._start_xvfb()
        self.env = dict(os.environ, DISPLAY=display, WINEPREFIX=str(self.prefix),
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C",
                        WINE64=WINE64, WINESERVER=WINESERVER, **self.extra_env)
        self.env.pop("LANG", None)
        self._make_prefix()
        if not self.on_display:
            self._run([WINESERVER, "-p"], "wineserver.log")
        self._set_desktop()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        with open(self.work_dir / "xvfb.log", "w") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten",
                 "tcp"],
                pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        os.close(write_end)
        display = b""
        deadline = time.time() + 20
        while not display.endswith(b"\n") and time.time() < deadline:
            ready, _, _ = select.select([read_end], [], [], 1)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                display += chunk
        os.close(read_end)
        if not display.strip():
            raise RuntimeError("Xvfb did not start (see %s)" % (self.work_dir / "xvfb.log"))
        return ":" + display.decode().strip()

    def _make_prefix(self):
        if not (self.prefix / "system.reg").exists():
            shutil.rmtree(self.prefix, ignore_errors=True)
            print("wine: creating the Wine prefix %s (once)" % self.prefix, flush=True)
            self._run([WINE64, "wineboot", "-i"], "wineboot.log")
            self._run([WINESERVER, "-w"], "wineboot.log")
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        for font in WINE_FONTS.glob("*"):
            if not (fonts / font.name).exists():
                shutil.copy(font, fonts / font.name)

    def _set_desktop(self):
        """A prefix used with a desktop keeps it in the registry; one used without gets none,
        whatever an earlier run left."""
        if self.desktop and not self.on_display:
            self._run([WINE64, "reg", "add", EXPLORER_KEY + r"\Desktops", "/v", "Daylit", "/d",
                       self.desktop, "/f"], "wine.log")
            self._run([WINE64, "reg", "add", EXPLORER_KEY, "/v", "Desktop", "/d", "Daylit",
                       "/f"], "wine.log")
        elif (self.prefix / "user.reg").exists() and \
                "[Software\\\\Wine\\\\Explorer]" in (self.prefix / "user.reg").read_text(
                    errors="replace"):
            self._run([WINE64, "reg", "delete", EXPLORER_KEY, "/v", "Desktop", "/f"], "wine.log")

    def _run(self, command, log_name, env=None, timeout=300):
        # Wine's services inherit whatever the first program was given: files, never pipes.
        with open(self.work_dir / log_name, "a") as log:
            return subprocess.run(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=log, timeout=timeout,
                                  cwd=self.work_dir).returncode

    def drive(self, driver, folder, steps, tz, log_path, env=None, timeout=180):
        env = dict(self.env, TZ=tz, **(env or {}))
        if log_path.exists():
            log_path.unlink()
        self._run([WINE64, str(driver), windows_path(log_path), windows_path(folder), *steps],
                  "driver.log", env=env, timeout=timeout)
        entries = {}
        if log_path.exists():
            for line in log_path.read_text(encoding="utf-8").splitlines():
                key, _, value = line.partition("=")
                entries[key] = value
        return entries

    def spawn(self, command, log_name, tz=None):
        """Starts a Wine program and returns at once with its process."""
        env = dict(self.env, TZ=tz) if tz else self.env
        with open(self.work_dir / log_name, "a") as log:
            return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=log, cwd=self.work_dir)

    def unix_locale(self, name):
        """Environment for a program in the given Unix locale ("de_DE.UTF-8"), from which
        Wine takes the user's locale. The locale is compiled once into the work folder, so
        the machine needs none installed."""
        locales = self.work_dir / "locales"
        if not (locales / name / "LC_NUMERIC").exists():
            language, _, charset = name.partition(".")
            locales.mkdir(parents=True, exist_ok=True)
            # localedef may end with status 1 for mere warnings; what counts is the result.
            subprocess.run(["localedef", "-i", language, "-f", charset or "UTF-8",
                            str(locales / name)], stdout=subprocess.DEVNULL, check=False)
            if not (locales / name / "LC_NUMERIC").exists():
                raise RuntimeError("localedef could not make the locale %s" % name)
        return {"LC_ALL": name, "LOCPATH": str(locales)}

    def stop(self):
        if self.env is not None and not self.on_display:
            try:
                self._run([WINESERVER, "-k"], "wineserver.log", timeout=60)
            except subprocess.TimeoutExpired:
                pass
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()


def run_command(args):
    with Wine(Path(args.work_dir).resolve(), use_display=args.display,
              desktop=args.desktop) as wine:
        env = dict(wine.env, DAYLIT_ON_DISPLAY="1" if wine.on_display else "")
        return subprocess.run(args.command, env=env).returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    verbs = parser.add_subparsers(dest="verb", required=True)
    run = verbs.add_parser("run", help="run a command inside the set-up")
    run.add_argument("work_dir")
    run.add_argument("--display", action="store_true",
                     help="use the X display in DISPLAY when one answers")
    run.add_argument("--desktop", help="one Wine virtual desktop of this size (WxH)")
    run.add_argument("command", nargs="+")
    copy = verbs.add_parser("copy", help="copy programs of a build into a folder")
    copy.add_argument("build_dir")
    copy.add_argument("folder")
    copy.add_argument("programs", nargs="+", choices=sorted(PROGRAMS))
    args = parser.parse_args()
    if args.verb == "run":
        return run_command(args)
    absent = missing_programs(args.build_dir, *args.programs)
    if absent:
        print("wine: %s missing: build the preset first" % ", ".join(map(str, absent)),
              file=sys.stderr)
        return 2
    copy_programs(args.build_dir, args.folder, *args.programs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
