#!/usr/bin/env python3
"""The passage checker's preview: runs coursehost --passage --png on sample passages and checks
key pixels of each picture with the PNG checks of the course scripts.

  passage_preview.py RUNNER COURSEHOST EXAMPLES_FOLDER
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_course import PNG, check_png, tally  # noqa: E402

# examples/passages/answers.txt in a 400 by 56 box: answer 1 ("old lighthouse") starts near
# x 40 on the first line, insertion box 1 ("cliff") near x 235, answer 2 at the line's end.
ANSWER, BOX, ANSWER2 = (60, 3), (240, 3), (297, 3)
CASES = [
    # options, then (point, colour) pairs; exit code 0: the sample has no warnings
    (["--answer", "1"], [(ANSWER, "000000"), (BOX, "181818"), (ANSWER2, "FFFFFF")]),
    (["--key", "2"], [(ANSWER, "FFFFFF"), (BOX, "181818"), (ANSWER2, "FEC15D")]),
    (["--answer", "2", "--key", "2"], [(ANSWER, "FFFFFF"), (ANSWER2, "000000")]),
]


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    runner, coursehost, examples = argv
    sample = os.path.join(examples, "passages", "answers.txt")
    faults, failed = [], 0
    for i, (options, pixels) in enumerate(CASES):
        before = len(faults)
        picture = f"preview{i}.png"
        if os.path.exists(picture):
            os.remove(picture)
        run = subprocess.run([runner, coursehost, "--passage", sample, "--png", picture,
                              "--size", "400x56"] + options, capture_output=True, text=True,
                             errors="replace")
        if run.returncode != 0:
            faults.append(f"{options}: exit code {run.returncode}\n{run.stderr}")
        else:
            for (x, y), colour in pixels:
                header = PNG.match(f"-- png: {picture} 400 56 {x} {y} {colour}")
                faults += [f"{options}: {fault}" for fault in check_png(header)]
        failed += len(faults) > before
    return tally(faults, len(CASES), failed)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
