#!/usr/bin/env python3
"""Writes a PNG of Daylit's window as Wine's virtual desktop shows it, frame and menu
included (without a window manager Wine draws no frame of its own), beside the practice
host's map, after the practice host has reported 33.9°S 151.0°E.

    tests/e2e/screenshot.py [--build-dir build/win64] [--tz Australia/Sydney] OUT.png
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from wine_fixture import WINE64, Wine, copy_programs, program, windows_path  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", type=Path)
    parser.add_argument("--build-dir", default="build/win64", type=Path)
    parser.add_argument("--tz", default="Australia/Sydney", help="the machine's time zone")
    args = parser.parse_args()

    build_dir = args.build_dir.resolve()
    driver = program(build_dir, "driver")
    work_dir = build_dir / "screenshot"
    wine = Wine(work_dir, extra_env={
        "DAYLIT_PRACTICE_HOST": windows_path(program(build_dir, "practice_host"))})
    folder = None
    try:
        wine.start()
        folder = Path(tempfile.mkdtemp(prefix="run-", dir=work_dir))
        copy_programs(build_dir, folder, "daylit", "library")
        log = folder / "driver.log"
        # The driver starts the practice host and Daylit on the virtual desktop it runs on,
        # has the practice host report a point, waits until the picture has been taken,
        # then closes both as a user would.
        desktop = wine.spawn([WINE64, "explorer", "/desktop=Daylit,1024x768", str(driver),
                              windows_path(log), windows_path(folder), "hoststart", "start",
                              "window", "send:shot --lat -33.9 --lon 151.0",
                              "await:shot-taken", "close", "ended:end", "hostdown"],
                             "desktop.log", tz=args.tz)
        deadline = time.time() + 60
        while time.time() < deadline and not (log.exists() and "shot.send=" in log.read_text()):
            time.sleep(0.2)
        shown = log.read_text() if log.exists() else ""
        if "window=found" not in shown or "shot.send=0 " not in shown:
            print("screenshot: the window did not appear or took no report:\n" + shown,
                  file=sys.stderr)
            return 1
        time.sleep(1.5)  # let it paint
        subprocess.run(["import", "-window", "root", str(args.output)], check=True,
                       env=wine.env)
        (folder / "shot-taken").touch()
        desktop.wait(60)
    finally:
        wine.stop()
        if folder is not None:
            shutil.rmtree(folder, ignore_errors=True)
    print("screenshot: %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
