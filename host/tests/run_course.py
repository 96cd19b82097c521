#!/usr/bin/env python3
"""Runs a course script through coursehost and checks the outcome its header lines ask for.

  run_course.py RUNNER COURSEHOST SCRIPT [--log TRANSCRIPT]

Without header lines the run must exit 0. Header lines (anywhere in the script):

  -- fails with: LINE:COLUMN: TEXT
      The run must fail just so: exactly one error or failed-expect line on standard error,
      of the form "SCRIPT:LINE:COLUMN: TEXT..." (a "*" in TEXT stands for any text), and exit
      code 1 for "expect failed: ..." or 2 for "error: ..." (3 for "error: exception ...", an
      extension that crashed).
  -- warns with: LINE:COLUMN: TEXT
      The run must print this warning, "SCRIPT:LINE:COLUMN: warning: TEXT..." ("*" as above);
      every warning line the run prints must be one that such a header asks for.
  -- transcript: NAME KIND VALUE
      With --log: the transcript must hold exactly these assignments, in the order of these
      lines (VALUE as the transcript writes it, the rest of the line).
  -- png: FILE WIDTH HEIGHT [X Y RRGGBB]
      FILE (relative to the working directory) must be a valid PNG of that size ("*" for
      any: the screen's size is the machine's), whose pixel at X, Y has that colour when one
      is given.
"""
import re
import struct
import subprocess
import sys
import zlib

FAILS = re.compile(r"^-- fails with: (\d+:\d+): (.+?)\s*$")
WARNS = re.compile(r"^-- warns with: (\d+:\d+): (.+?)\s*$")
TRANSCRIPT = re.compile(r"^-- transcript: (\S+) (number|string) ?(.*)$")
PNG = re.compile(r"^-- png: (\S+) (\d+|\*) (\d+|\*)(?: (\d+) (\d+) ([0-9A-Fa-f]{6}))?\s*$")
REPORT = re.compile(r":\d+:\d+: (error|expect failed): ")
WARNING = re.compile(r":\d+:\d+: warning: ")


def matches(script, where, text, line):
    """Whether a report line is SCRIPT:WHERE: TEXT..., "*" in TEXT standing for any text."""
    return re.match(".*".join(map(re.escape, f"{script}:{where}: {text}".split("*"))), line)


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB/RGBA PNG; raises on any fault."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack_from(">I", data, pos + 8 + length)
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad CRC in chunk {kind!r}")
        chunks.append((kind, body))
        pos += 12 + length
    if chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        raise ValueError("chunks out of order")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unexpected format: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError("pixel data of the wrong length")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
            elif kind != 0:
                raise ValueError(f"unknown filter {kind}")
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def tally(faults, total, failed):
    """Prints the faults and "N passed, M failed" for a script of cases; its exit code."""
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{total - failed} passed, {failed} failed")
    return 1 if faults else 0


def check_png(header):
    path, width, height = header.group(1), header.group(2), header.group(3)
    try:
        w, h, rows = read_png(path)
    except (OSError, ValueError, zlib.error, struct.error, IndexError) as e:
        return [f"{path}: {e}"]
    if width != "*" and w != int(width) or height != "*" and h != int(height):
        return [f"{path}: {w} by {h}, expected {width} by {height}"]
    if header.group(4):
        x, y, colour = int(header.group(4)), int(header.group(5)), header.group(6).upper()
        actual = "%02X%02X%02X" % rows[y][x]
        if actual != colour:
            return [f"{path}: pixel {x},{y} is {actual}, expected {colour}"]
    return []


def main(argv):
    if len(argv) not in (3, 5) or (len(argv) == 5 and argv[3] != "--log"):
        sys.exit(__doc__)
    runner, coursehost, script = argv[:3]
    with open(script, encoding="latin-1") as f:
        lines = f.read().splitlines()
    fails = [m for m in map(FAILS.match, lines) if m]
    pngs = [m for m in map(PNG.match, lines) if m]
    assignments = ["\t".join(m.groups()) for m in map(TRANSCRIPT.match, lines) if m]
    run = subprocess.run([runner, coursehost, script] + argv[3:], capture_output=True, text=True,
                         errors="replace")
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    reports = [l for l in run.stderr.splitlines() if REPORT.search(l)]
    faults = []
    if sum(l.startswith("-- fails with:") for l in lines) != len(fails):
        faults.append("a '-- fails with:' line not of the form LINE:COLUMN: TEXT")
    if len(fails) > 1:
        faults.append("more than one '-- fails with:' line")
    elif fails:
        line, text = fails[0].group(1), fails[0].group(2)
        code = 1 if text.startswith("expect failed:") else 3 if text.startswith("error: exception") else 2
        if run.returncode != code:
            faults.append(f"exit code {run.returncode}, expected {code}")
        if len(reports) != 1:
            faults.append(f"{len(reports)} error lines, expected 1")
        elif not matches(script, line, text, reports[0]):
            faults.append(f"error line {reports[0]!r} does not start with {script}:{line}: {text}")
    elif run.returncode != 0:
        faults.append(f"exit code {run.returncode}")
    warns = [m for m in map(WARNS.match, lines) if m]
    if sum(l.startswith("-- warns with:") for l in lines) != len(warns):
        faults.append("a '-- warns with:' line not of the form LINE:COLUMN: TEXT")
    printed = [l for l in run.stderr.splitlines() if WARNING.search(l)]
    for header in warns:
        text = "warning: " + header.group(2)
        if not any(matches(script, header.group(1), text, l) for l in printed):
            faults.append(f"no warning {script}:{header.group(1)}: {text}")
    for l in printed:
        if not any(matches(script, h.group(1), "warning: " + h.group(2), l) for h in warns):
            faults.append(f"a warning no '-- warns with:' line asks for: {l!r}")
    if assignments:
        if len(argv) != 5:
            faults.append("'-- transcript:' lines need --log")
        else:
            with open(argv[4], encoding="latin-1") as f:
                written = f.read().splitlines()
            if written != assignments:
                faults.append(f"transcript {written!r}, expected {assignments!r}")
    for header in pngs:
        faults += check_png(header)
    for fault in faults:
        print(f"run_course: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
