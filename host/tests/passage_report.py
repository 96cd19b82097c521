#!/usr/bin/env python3
"""The passage checker's page for a whole course, as an author makes it: coursehost --passage
on a folder of passages with --html, then the page checked as the demonstration page is.

  passage_report.py RUNNER COURSEHOST EXAMPLES_FOLDER

Every picture the page names must exist and be a PNG of the size the page claims, one for
each passage of the folder; the page must be plain; every link to a line must find its line;
the passage with warnings must come first; the run must exit 1 (a sample warns by design).
Without --size and --answer each picture is the whole passage, no taller than the page says
(600 pixels), with the answers' stretches framed in blue and the warned places in brown
(looked for at 24 bits per pixel, where the screen shows both colours as they are).
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from demo_tour import page_faults, read_page, verdict  # noqa: E402
from run_course import read_png  # noqa: E402


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    runner, coursehost, examples = argv
    folder = "passage_report"
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    passages = os.path.join(examples, "passages")
    samples = sorted(n for n in os.listdir(passages) if n.endswith(".txt"))
    run = subprocess.run([runner, coursehost, "--passage", passages, "--size", "400x72",
                          "--answer", "1", "--html", os.path.join(folder, "passages.html")],
                         capture_output=True, text=True, errors="replace")
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    faults = []
    if run.returncode != 1:
        faults.append(f"exit code {run.returncode}, expected 1")
    summaries = [l for l in run.stdout.splitlines() if "; " in l and "answer spot" in l]
    if len(summaries) != len(samples):
        faults.append(f"{len(summaries)} summary lines for {len(samples)} passages")
    page = read_page(os.path.join(folder, "passages.html"), "cp1252", faults)
    found, images = page_faults(page, folder)
    faults += found
    if len(images) != len(samples):
        faults.append(f"the page shows {len(images)} pictures for {len(samples)} passages")
    if any((w, h) != ("400", "72") for _, w, h, _, _ in images):
        faults.append("a picture not of the size asked for")
    anchors = set(re.findall(r'<span id="([^"]+)"', page))
    for link in re.findall(r'href="#(p\d+-\d+)"', page):
        if link not in anchors:
            faults.append(f"a link to {link}, which the page does not have")
    headings = re.findall(r"<h2>([^<]*)</h2>", page)
    if not headings or not headings[0].endswith("odd.txt"):
        faults.append(f"the passage with warnings is not first: {headings}")
    faults += whole_passages(runner, coursehost, passages, samples)
    return verdict(faults, images)


def coloured(path, test):
    """How many pixels of a picture pass `test` (r, g, b)."""
    _, _, rows = read_png(path)
    return sum(1 for row in rows for pixel in row if test(*pixel))


def whole_passages(runner, coursehost, passages, samples):
    folder = "passage_report_whole"
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    page_path = os.path.join(folder, "whole.html")
    run = subprocess.run([runner, coursehost, "--passage", passages, "--html", page_path],
                         capture_output=True, text=True, errors="replace")
    faults = [] if run.returncode == 1 else [f"whole passages: exit code {run.returncode}"]
    page = read_page(page_path, "cp1252", faults)
    found, images = page_faults(page, folder)
    faults += [f"whole passages: {fault}" for fault in found]
    if "as tall as the passage, up to 600 pixels" not in page:
        faults.append("whole passages: the page does not state the pictures' limit")
    heights = {src.rsplit("-", 1)[-1]: int(h) for src, _, h, _, _ in images}
    if len(heights) != len(samples) or not all(0 < h <= 600 for h in heights.values()):
        faults.append(f"whole passages: picture heights {heights}")
    # The tour's ten lines need a taller box than the markers' two.
    if heights.get("tour.png", 0) <= heights.get("markers.png", 600):
        faults.append(f"whole passages: not each as tall as its text: {heights}")
    if os.environ.get("XVFB_DEPTH", "24") == "24":
        odd = os.path.join(folder, "whole-pictures", next(
            src for src, *_ in images if src.endswith("odd.png")).split("/")[-1])
        if coloured(odd, lambda r, g, b: (r, g, b) == (0, 0, 255)) < 20:
            faults.append("whole passages: no answer framed in blue in odd.png")
        if coloured(odd, lambda r, g, b: (r, g, b) == (154, 52, 18)) < 20:
            faults.append("whole passages: no warned place framed in brown in odd.png")
    return faults


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
