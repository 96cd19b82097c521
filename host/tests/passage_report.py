#!/usr/bin/env python3
"""The passage checker's page for a whole course, as an author makes it: coursehost --passage
on a folder of passages with --html, then the page checked as the demonstration page is.

  passage_report.py RUNNER COURSEHOST EXAMPLES_FOLDER

Every picture the page names must exist and be a PNG of the size the page claims, one for
each passage of the folder; the page must be plain; every link to a line must find its line;
the passage with warnings must come first; the run must exit 1 (a sample warns by design).
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from demo_tour import page_faults, read_page, verdict  # noqa: E402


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
    return verdict(faults, images)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
