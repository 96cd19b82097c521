#!/usr/bin/env python3
"""The demonstration tour as `make demo` runs it: tools/demo into a fresh folder, then its page.

  demo_tour.py DEMO COURSEHOST FOLDER

The tour must end with exit code 0 and print nothing of the sound system; every picture the
page names must exist and be a PNG of the size the page claims, with its caption; the page
must be plain (no scripts, nothing from the network); the transcript must show what a course
reads (the answer chosen, the scroll state, the essay's activity).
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
    for name in ("currentAnswer", "scrollMonitor", "MonitorEssayBox"):
        if name + "\t" not in transcript:
            faults.append(f"the transcript has no {name}")
    return verdict(faults, images)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
