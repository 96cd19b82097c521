#!/usr/bin/env python3
"""coursehost's own command line: usage asked for and misused, its version.

  command_line.py RUNNER COURSEHOST
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_course import tally  # noqa: E402

# The release's version, which the build puts into coursehost's version resource.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "VERSION")) as file:
    VERSION = file.read().strip()

# arguments, exit code, where the usage goes ("out", "err" or None), what stdout starts with
CASES = [
    (["--help"], 0, "out", "usage: coursehost.exe SCRIPT"),
    (["-h"], 0, "out", "usage: coursehost.exe SCRIPT"),
    ([], 2, "err", ""),
    (["--frobnicate"], 2, "err", ""),
    (["a.course", "b.course"], 2, "err", ""),
    (["--passage"], 2, "err", ""),
    (["--passage", "a.txt", "--png", "a.png", "--html", "r.html"], 2, "err", ""),
    (["--passage", "a.txt", "--colours", "purple"], 2, "err", ""),
    (["a.course", "--colours", "purple"], 2, "err", ""),
    (["a.course", "--colours"], 2, "err", ""),
    (["--version"], 0, None, f"coursehost {VERSION}\n"),
]


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    runner, coursehost = argv
    faults, failed = [], 0
    for args, code, usage, starts in CASES:
        before = len(faults)
        run = subprocess.run([runner, coursehost] + args, capture_output=True, text=True,
                             errors="replace")
        streams = {"out": run.stdout, "err": run.stderr}
        if run.returncode != code:
            faults.append(f"{args}: exit code {run.returncode}, expected {code}")
        for name, text in streams.items():
            if ("usage: coursehost.exe" in text) != (name == usage):
                faults.append(f"{args}: the usage {'not ' if name == usage else ''}on std{name}")
        if not run.stdout.startswith(starts):
            faults.append(f"{args}: standard output {run.stdout[:60]!r}")
        failed += len(faults) > before
    return tally(faults, len(CASES), failed)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
