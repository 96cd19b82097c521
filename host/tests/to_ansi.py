#!/usr/bin/env python3
"""A passage saved as UTF-8, as an author's editor leaves it: the checker warns of it, --to-ansi
writes it again in Windows-1252, and the copy then checks clean and shows the text meant.
Also the names the checker gives the passages of a folder: as the author typed the folder.

  to_ansi.py RUNNER COURSEHOST EXAMPLES_FOLDER
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_course import tally  # noqa: E402

SAMPLE = "dust-utf8.txt"
# The sample's text in Windows-1252, byte for byte: curly quotes 0x93 0x94, the em dash 0x97,
# the apostrophe 0x92.
EXPECTED = (b"In the 1930s the \x93|black blizzards|\x94 rolled over the southern plains \x97 and "
            b"the farmers\x92 fields blew away.\r\n")


def run(runner, coursehost, args, cwd):
    return subprocess.run([runner, coursehost] + args, capture_output=True, cwd=cwd)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    runner, coursehost, examples = argv
    runner, coursehost = os.path.abspath(runner), os.path.abspath(coursehost)
    work = os.path.abspath("to_ansi")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    shutil.copy(os.path.join(examples, "encoding", SAMPLE), work)
    faults, cases, failed = [], 0, set()

    def expect(what, holds, shown):
        if not holds:
            faults.append(f"{what}: {shown}")
            failed.add(cases)

    cases += 1
    check = run(runner, coursehost, ["--passage", SAMPLE], work)
    err = check.stderr.decode("latin-1")
    expect("the UTF-8 file's check exits 1", check.returncode == 1, check.returncode)
    expect("the first UTF-8 character warned of with what to do",
           f"{SAMPLE}:1:18: warning: bytes E2 80 9C are UTF-8 for U+201C LEFT DOUBLE QUOTATION "
           "MARK" in err and "--to-ansi OUT" in err, err)
    expect("every UTF-8 character warned of", err.count("warning: bytes ") == 4, err)

    cases += 1
    convert = run(runner, coursehost, ["--passage", SAMPLE, "--to-ansi", "ansi.txt"], work)
    expect("--to-ansi exits 0", convert.returncode == 0, convert.returncode)
    expect("--to-ansi says what it did",
           convert.stdout.decode("latin-1").startswith(
               f"{SAMPLE}: 4 characters from UTF-8 made Windows-1252; written to ansi.txt"),
           convert.stdout)
    with open(os.path.join(work, "ansi.txt"), "rb") as f:
        written = f.read()
    expect("the copy in Windows-1252", written == EXPECTED, written)

    cases += 1
    again = run(runner, coursehost, ["--passage", "ansi.txt"], work)
    out = again.stdout.decode("cp1252").replace("\r\n", "\n")
    expect("the copy checks clean", again.returncode == 0 and not again.stderr,
           (again.returncode, again.stderr))
    expect("the box shows the text meant",
           "In the 1930s the \u201cblack blizzards\u201d rolled over the southern plains \u2014 "
           "and the farmers\u2019 fields blew away.\n" in out, out)

    # A folder's passages named as the author typed the folder: "." adds nothing, "./" and
    # "dir/" keep their separator, a folder typed without one takes the other paths' style.
    for args, cwd, first in [(["."], work, "ansi.txt:"),
                             (["./"], work, "./ansi.txt:"),
                             (["to_ansi/"], os.path.dirname(work), "to_ansi/ansi.txt:"),
                             (["to_ansi", "to_ansi/ansi.txt"], os.path.dirname(work),
                              "to_ansi/ansi.txt:")]:
        cases += 1
        listed = run(runner, coursehost, ["--passage"] + args, cwd)
        lines = listed.stdout.decode("latin-1").splitlines()
        expect(f"--passage {' '.join(args)} names its first passage {first}",
               lines and lines[0].startswith(first), lines[:1])
    return tally(faults, cases, len(failed))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
