#!/usr/bin/env python3
"""The passage checker's preview: runs coursehost --passage --png on sample passages and checks
pixels of each picture with the PNG checks of the course scripts, at characters as the box's
control places them and in the colours the screen shows.

  passage_preview.py RUNNER COURSEHOST EXAMPLES_FOLDER
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_course import PNG, check_png, shown_colours, tally  # noqa: E402

# examples/passages/answers.txt in a 400 by 56 box, as the text the box shows counts: answer 1
# ("old lighthouse") from character 4, insertion box 1 ("cliff") from 32, answer 2 ("two
# hundred years") from 42.
ANSWER, BOX, ANSWER2 = 4, 32, 42
SIZE = (400, 56)
CASES = [
    # options, then (character, colour) pairs; exit code 0: the sample has no warnings
    (["--answer", "1"], [(ANSWER, "000000"), (BOX, "181818"), (ANSWER2, "FFFFFF")]),
    (["--key", "2"], [(ANSWER, "FFFFFF"), (BOX, "181818"), (ANSWER2, "FEC15D")]),
    (["--answer", "2", "--key", "2"], [(ANSWER, "FFFFFF"), (ANSWER2, "000000")]),
    # As an examinee with a contrast scheme sees the passage: the written black and white are
    # the window's text and ground, the insertion box's ground near the text colour.
    (["--answer", "1", "--colours", "white-on-black"],
     [(ANSWER, "FFFFFF"), (BOX, "E7E7E7"), (ANSWER2, "000000")]),
    (["--answer", "1", "--key", "2", "--colours", "yellow-on-black"],
     [(ANSWER, "FFFF00"), (BOX, "E7E700"), (ANSWER2, "FEC15D")]),
]


def corners(runner, coursehost, sample, characters):
    """{character: (x, y)}, the top left corner of each in the picture: the preview's box, shown
    as the preview shows it, asked where its control places them."""
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "corners.course")
        with open(script, "w") as f:
            f.write(f'load "edit.dll"\nplace 40, 40, {SIZE[0]}, {SIZE[1]}\n'
                    f'r := EditboxDisplay("{sample}", 0, 0, {SIZE[1]}, {SIZE[0]}, "Arial", 16, '
                    '0, 0, 0, "", 0)\n'
                    "print " + ", ".join(f"CharX({c}), CharY({c})" for c in characters) + "\n")
        run = subprocess.run([runner, coursehost, script], capture_output=True, text=True,
                             errors="replace")
    values = [int(v) for v in run.stdout.split()]
    if run.returncode != 0 or len(values) != 2 * len(characters):
        sys.exit(f"the box's characters: exit code {run.returncode}\n{run.stdout}{run.stderr}")
    return {c: (values[2 * i], values[2 * i + 1]) for i, c in enumerate(characters)}


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    runner, coursehost, examples = argv
    sample = os.path.abspath(os.path.join(examples, "passages", "answers.txt"))
    at = corners(runner, coursehost, sample, [ANSWER, BOX, ANSWER2])
    shown = shown_colours(runner, coursehost, [c for _, pixels in CASES for _, c in pixels])
    faults, failed = [], 0
    for i, (options, pixels) in enumerate(CASES):
        before = len(faults)
        picture = f"preview{i}.png"
        if os.path.exists(picture):
            os.remove(picture)
        run = subprocess.run([runner, coursehost, "--passage", sample, "--png", picture,
                              "--size", "%dx%d" % SIZE] + options, capture_output=True, text=True,
                             errors="replace")
        if run.returncode != 0:
            faults.append(f"{options}: exit code {run.returncode}\n{run.stderr}")
        else:
            for character, colour in pixels:
                # Three pixels into the character, on the ground of its decoration.
                x, y = at[character][0] + 3, at[character][1] + 3
                header = PNG.match(f"-- png: {picture} {SIZE[0]} {SIZE[1]} {x} {y} {colour}")
                faults += [f"{options}: character {character}: {fault}"
                           for fault in check_png(header, shown)]
        failed += len(faults) > before
    return tally(faults, len(CASES), failed)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
