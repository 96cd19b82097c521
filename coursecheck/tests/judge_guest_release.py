#!/usr/bin/env python3
"""judge_guest_release.py BASE: what the 32-bit guest's runs of coursecheck.exe from the
unpacked release archive (coursecheck/tests/guest_release.sh) left in BASE.NAME.log and
BASE.NAME.rc, judged: as unpacked, every check ok or a warning for what the guest lacks (its
sound) and exit 0; with sysprobe.dll of an earlier version, that file named as left from an
earlier installation and exit 1; with cursorhop.dll deleted, that file named as missing and
exit 1. Prints each run and what was expected of it; exits 1 when anything differs.
"""
import os
import sys

FILES = ("edit.dll", "lxqshort.dll", "sysprobe.dll", "cursorhop.dll", "Vidlaunch.exe")


def read(base, name):
    log, rc = f"{base}.{name}.log", f"{base}.{name}.rc"
    if not os.path.exists(rc):
        return None, []
    with open(rc) as file:
        code = int(file.read().strip() or -1)
    with open(log, encoding="latin-1") as file:
        lines = [line.rstrip("\r\n") for line in file]
    return code, lines


def about(lines, subject):
    """The check's line on `subject`, or ""."""
    return next((line for line in lines if line[5:].startswith(subject + ": ")), "")


def judge(name, code, lines, wanted_code, named):
    """Faults of one run: `named` maps a file to what its FAIL line must say; every other file
    must be ok, and no other line may fail."""
    if code is None:
        return [f"{name}: the guest left no result"]
    faults = []
    if code != wanted_code:
        faults.append(f"{name}: exit code {code}, expected {wanted_code}")
    checks = [line for line in lines[1:-1] if line[:5] in ("ok   ", "WARN ", "FAIL ")]
    if not checks:
        faults.append(f"{name}: no check lines")
    summary = lines[-1] if lines else ""
    counts = [sum(line.startswith(v) for line in checks) for v in ("ok   ", "WARN ", "FAIL ")]
    expected_summary = f"coursecheck: {counts[0]} passed, {counts[1]} warnings, {counts[2]} failed"
    if summary != expected_summary:
        faults.append(f"{name}: last line {summary!r}, expected {expected_summary!r}")
    for file in FILES:
        line = about(lines, file)
        if file in named:
            if not (line.startswith(f"FAIL {file}: ") and named[file] in line):
                faults.append(f"{name}: {file}: found {line!r}, expected a FAIL saying {named[file]!r}")
        elif not line.startswith("ok   "):
            faults.append(f"{name}: {file}: found {line!r}, expected ok")
    for line in checks:
        subject = line[5:].split(": ", 1)[0]
        if line.startswith("FAIL ") and subject not in named:
            faults.append(f"{name}: unexpected failure: {line}")
    for subject in ("640 by 480", "passage box", "chosen answer", "essay box", "left behind"):
        if not about(lines, subject).startswith("ok   "):
            faults.append(f"{name}: {subject}: found {about(lines, subject)!r}, expected ok")
    return faults


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    base = argv[1]
    runs = (
        ("unpacked", 0, {}),
        ("earlier", 1, {"sysprobe.dll": "left from an earlier installation"}),
        ("missing", 1, {"cursorhop.dll": "missing"}),
    )
    faults = []
    for name, wanted_code, named in runs:
        code, lines = read(base, name)
        print(f"--- {name} (exit {code}):")
        print("\n".join(lines))
        faults += judge(name, code, lines, wanted_code, named)
    for fault in faults:
        print(f"judge: {fault}")
    if not faults:
        print("judge: as unpacked ready (warnings only for what the guest lacks); the earlier "
              "sysprobe.dll and the missing cursorhop.dll named")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
