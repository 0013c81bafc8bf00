"""One Xvfb, one Wine prefix and one persistent wineserver, shared by every Wine program
that a test run or a screenshot starts."""

import os
import select
import shutil
import subprocess
import time
from pathlib import Path

WINE64 = shutil.which("wine64") or "/usr/lib/wine/wine64"
WINESERVER = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
# Debian's Wine does not find the fonts it ships; the prefix gets a copy so that
# "MS Sans Serif" is the bitmap font it is on Windows, not a stand-in.
WINE_FONTS = Path("/usr/share/wine/fonts")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class Wine:
    """One Xvfb, one prefix and one persistent wineserver for the whole run."""

    def __init__(self, work_dir):
        self.work_dir = work_dir
        self.prefix = work_dir / "prefix"
        self.xvfb = None
        self.env = None

    def start(self):
        self.work_dir.mkdir(parents=True, exist_ok=True)
        read_end, write_end = os.pipe()
        with open(self.work_dir / "xvfb.log", "w") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp"],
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
        self.env = dict(os.environ, DISPLAY=":" + display.decode().strip(),
                        WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C")
        self.env.pop("LANG", None)
        self._make_prefix()
        self._run([WINESERVER, "-p"], "wineserver.log")

    def _make_prefix(self):
        if not (self.prefix / "system.reg").exists():
            shutil.rmtree(self.prefix, ignore_errors=True)
            print("e2e: creating the Wine prefix %s" % self.prefix, flush=True)
            self._run([WINE64, "wineboot", "-i"], "wineboot.log")
            self._run([WINESERVER, "-w"], "wineboot.log")
        fonts = self.prefix / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        for font in WINE_FONTS.glob("*"):
            if not (fonts / font.name).exists():
                shutil.copy(font, fonts / font.name)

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
        if self.env is not None:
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
