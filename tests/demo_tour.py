#!/usr/bin/env python3
"""The demonstration tour as `make demo` runs it: tools/demo into a fresh folder, then its page.

  demo_tour.py DEMO COURSEHOST FOLDER

The tour must end with exit code 0 and print nothing of the sound system; every picture the
page names must exist and be a PNG of the size the page claims, with its caption; the page
must be plain (no scripts, nothing from the network); the transcript must hold what each of the
tour's steps assigns (the answers chosen, the scroll state, the essay's and the browse box's
monitors) with the values the steps give.
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host", "tests"))
from run_course import read_png, tally  # noqa: E402

IMAGE = re.compile(r'<img src="([^"]+)" width="(\d+)" height="(\d+)" alt="([^"]*)">'
                   r"<figcaption>([^<]+)</figcaption>")


def page_faults(page, folder):
    """What is wrong with a plain page of pictures: an <img> not of the form, a picture that is
    missing, no PNG or not of the size the page claims, one without a caption, anything from
    outside the page. Also the pictures named."""
    faults = []
    images = IMAGE.findall(page)
    if len(images) != page.count("<img"):
        faults.append("an <img> not of the page's form (src, width, height, alt, caption)")
    for src, width, height, _, caption in images:
        try:
            w, h, _ = read_png(os.path.join(folder, src))
        except (OSError, ValueError) as e:
            faults.append(f"{src}: {e}")
            continue
        if (w, h) != (int(width), int(height)):
            faults.append(f"{src}: {w} by {h}, the page says {width} by {height}")
        if not caption.strip():
            faults.append(f"{src}: no caption")
    for plain in ("<script", "http://", "https://", "<link", "<iframe", "url("):
        if plain in page.lower():
            faults.append(f"the page is not plain: it has {plain}")
    return faults, images


def read_page(path, encoding, faults):
    """The page's text, or "" with the fault noted when it cannot be read."""
    try:
        return open(path, encoding=encoding).read()
    except OSError as e:
        faults.append(f"no page: {e}")
        return ""


def verdict(faults, images):
    """Prints the faults and the count of pictures; the exit code."""
    print(f"{len(images)} pictures named")
    return tally(faults, 1, 1 if faults else 0)


# What the tour's steps assign, in order, as examples/demo.course makes them: answer 1 at the
# passage's creation, answer 2 clicked, none at the replace-mode box's creation, answer 3
# clicked; the essay's first key, the key and the click of the frozen essay; the browse box's
# first arrow and two presses of Up at its top.
EXPECTED_ASSIGNMENTS = {
    "currentAnswer": ["1", "2", "0", "3"],
    "MonitorEssayBox": ["1", "1"],
    "EssayBoxTypeSinceNext": ["1", "1"],
    "EssayBoxLastKey": ["k"],
    "EssayBoxSelLow": ["4"],
    "EssayBoxSelHi": ["4"],
    "MonitorDumbArrowHit": ["1", "2"],
    "MonitorLastKey": ["38", "38"],
}


def transcript_faults(transcript):
    """What the transcript (name, kind, value a line) shows against the tour's steps: the
    values above in order, and a passage that starts at its top and is scrolled down."""
    values = {}
    for line in transcript.splitlines():
        fields = line.split("\t")
        if len(fields) == 3:
            values.setdefault(fields[0], []).append(fields[2])
    faults = []
    for name, expected in EXPECTED_ASSIGNMENTS.items():
        found = values.get(name, [])
        if found != expected:
            faults.append(f"the transcript's {name}: {found}, expected {expected}")
    tops = values.get("scrollTopLine", [])
    if not tops or tops[0] != "1" or all(top == "1" for top in tops):
        faults.append(f"the transcript's scrollTopLine: {tops}, expected 1 first and a line "
                      "below it after the scroll")
    if values.get("scrollMonitor", [""])[0] != "Beginning":
        faults.append(f"the transcript's scrollMonitor: {values.get('scrollMonitor')}, "
                      "expected \"Beginning\" first")
    return faults


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    demo, coursehost, folder = argv
    shutil.rmtree(folder, ignore_errors=True)
    run = subprocess.run([demo, folder, coursehost], capture_output=True, text=True,
                         errors="replace")
    faults = []
    if run.returncode != 0:
        faults.append(f"the tour ended with exit code {run.returncode}:\n{run.stderr}")
    if "ALSA" in run.stdout + run.stderr:
        faults.append("the sound system's complaints are in the tour's output")
    page = read_page(os.path.join(folder, "index.html"), "utf-8", faults)
    found, images = page_faults(page, folder)
    faults += found
    if len(images) < 12:
        faults.append(f"the page shows {len(images)} pictures")
    try:
        transcript = open(os.path.join(folder, "transcript.txt"), encoding="latin-1").read()
    except OSError:
        transcript = ""
    faults += transcript_faults(transcript)
    return verdict(faults, images)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
