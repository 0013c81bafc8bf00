#!/usr/bin/env python3
"""Runs every example command of the README and compares its output with the text shown.

An example is an indented line `$ daylit ...` (a line ending in a backslash goes on), followed by
the output the README shows for it. It runs in sh, pipes and all, in a scratch folder, with the
built program first on PATH. Where the README cuts the output, `...` stands for what was cut:
on a line of its own any number of lines, inside a line any text on that line. An example whose
output goes to a file must make that file, not empty. `$ cat FILE` shows a file the examples
after it read: it is written from the README's own text.

Usage: check_readme_examples.py README.md path/to/daylit
"""

import os
import re
import subprocess
import sys
import tempfile

PROMPT = "    $ "


def examples(readme_lines):
    """Each example as (line number, command, shown output lines)."""
    found = []
    index = 0
    while index < len(readme_lines):
        line = readme_lines[index]
        if not line.startswith(PROMPT):
            index += 1
            continue
        number = index + 1
        command = line[len(PROMPT):]
        index += 1
        while command.endswith("\\"):
            command = command[:-1] + " " + readme_lines[index].strip()
            index += 1
        shown = []
        while index < len(readme_lines):
            following = readme_lines[index]
            if following.startswith(PROMPT):
                break
            if following.startswith("    "):
                shown.append(following[4:])
            elif following.strip() == "":
                shown.append("")
            else:
                break
            index += 1
        while shown and shown[-1] == "":
            shown.pop()
        found.append((number, command, shown))
    return found


def pattern_of(shown):
    """A pattern for the output the lines show, `...` standing for what the README cut."""
    parts = []
    for line in shown:
        if line.strip() == "...":
            parts.append("(?:[^\n]*\n)*?")
        else:
            pieces = [re.escape(piece) for piece in line.split("...")]
            parts.append("[^\n]*?".join(pieces) + "\n")
    return re.compile("".join(parts))


def written_file(command):
    """The file an example sends its output to, or None."""
    match = re.search(r">\s*(\S+)\s*$", command)
    return match.group(1) if match else None


def check(number, command, shown, folder, environment):
    """The mismatch of one example, or None when it shows what it prints."""
    if command.startswith("cat "):
        with open(os.path.join(folder, command[4:].strip()), "w", encoding="utf-8") as file:
            file.write("\n".join(shown) + "\n")
        return None
    run = subprocess.run(["sh", "-c", command], cwd=folder, env=environment,
                         capture_output=True, timeout=300)
    target = written_file(command)
    if target is not None:
        path = os.path.join(folder, target)
        if shown:
            return f"line {number}: shows output but writes it to {target}"
        if run.returncode != 0 or not os.path.isfile(path) or os.path.getsize(path) == 0:
            return (f"line {number}: `{command}` exits {run.returncode} and leaves "
                    f"{target} missing or empty\n{run.stderr.decode(errors='replace')}")
        return None
    out = run.stdout.decode("utf-8", errors="replace")
    if pattern_of(shown).fullmatch(out):
        return None
    return (f"line {number}: `{command}` (exit {run.returncode}) prints\n{out}"
            f"{run.stderr.decode(errors='replace')}which the README shows as\n"
            + "\n".join(shown) + "\n")


def main():
    readme, program = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as file:
        found = examples(file.read().split("\n"))
    if not found:
        print(f"{readme}: no example commands found")
        return 1
    environment = dict(os.environ, TZ="UTC0", LC_ALL="C.UTF-8")
    environment["PATH"] = os.path.dirname(program) + os.pathsep + environment.get("PATH", "")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for number, command, shown in found:
            if not command.startswith(("daylit ", "cat ")):
                failures.append(f"line {number}: `{command}` runs no daylit")
                continue
            failure = check(number, command, shown, folder, environment)
            if failure:
                failures.append(failure)
    for failure in failures:
        print(failure)
    print(f"{len(found) - len(failures)} of {len(found)} README examples as shown")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
