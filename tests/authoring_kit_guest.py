#!/usr/bin/env python3
"""The authoring kit's coursehost.exe in the 32-bit guest, run from the unpacked kit as its
README.txt tells an author (tools/guest/run-tests, items kit/demo and kit/passages).

  authoring_kit_guest.py GUEST32_OUT ITEM KIT

KIT is the unpacked kit on the host (the build's bin/kit). kit/demo: the demonstration tour
ends with exit code 0 (every expect held) and leaves every picture it takes, each a PNG.
kit/passages: the check of the kit's sample passages exits 1 (one sample warns by design),
prints one summary line per sample named as typed ("examples\\passages\\NAME.txt"), and writes
its page with a picture of each sample.
"""
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "host", "tests"))
sys.path.insert(0, HERE)
from demo_tour import page_faults, read_page  # noqa: E402
from run_course import read_png, tally  # noqa: E402


def result(out, item):
    base = os.path.join(out, "results", item)
    if not os.path.exists(base + ".rc"):
        state = "was still running when the guest stopped" if os.path.exists(base + ".started") \
            else "has no result from the guest"
        return None, "", "", base + ".work", f"{item} {state} (see {out}/console.log)"
    texts = []
    for suffix in (".stdout", ".stderr"):
        with open(base + suffix, encoding="latin-1") as f:
            texts.append(f.read())
    with open(base + ".rc") as f:
        return int(f.read()), texts[0], texts[1], base + ".work", None


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    out, item, kit = argv
    folders = glob.glob(os.path.join(kit, "*", "coursehost.exe"))
    if len(folders) != 1:
        return tally([f"no unpacked kit in {kit}"], 1, 1)
    kit = os.path.dirname(folders[0])
    rc, stdout, stderr, work, missing = result(out, item)
    sys.stdout.write(stdout)
    sys.stderr.write(stderr)
    if missing:
        return tally([missing], 1, 1)
    faults = []
    if item == "kit/demo":
        if rc != 0:
            faults.append(f"the tour exited {rc}, expected 0")
        with open(os.path.join(kit, "examples", "demo.course"), encoding="latin-1") as f:
            pictures = re.findall(r'^screenshot (?:screen )?"([^"]+)"', f.read(), re.M)
        if not pictures:
            faults.append("the kit's tour takes no picture")
        for picture in pictures:
            try:
                read_png(os.path.join(work, picture))
            except (OSError, ValueError) as e:
                faults.append(f"{picture}: {e}")
    else:
        if rc != 1:
            faults.append(f"the check exited {rc}, expected 1 (odd.txt warns)")
        samples = sorted(os.path.basename(p)
                         for p in glob.glob(os.path.join(kit, "examples", "passages", "*.txt")))
        summaries = [line.split(":")[0] for line in stdout.splitlines() if "; " in line]
        expected = ["examples\\passages\\" + name for name in samples]
        if summaries != expected:
            faults.append(f"summary lines for {summaries}, expected {expected}")
        page = read_page(os.path.join(work, "report.html"), "cp1252", faults)
        found, images = page_faults(page, work)
        faults += found
        if len(images) != len(samples):
            faults.append(f"the page shows {len(images)} pictures for {len(samples)} passages")
    return tally(faults, 1, 1 if faults else 0)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
