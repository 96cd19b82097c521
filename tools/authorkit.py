#!/usr/bin/env python3
"""The authoring kit: what a course author needs on Windows to try passages and scripts.

  authorkit.py FILES VERSION [OUT]

Writes OUT/courseext-VERSION-authoring-win32.zip (OUT is FILES when not given): the 32-bit
coursehost.exe and the four extension DLLs from FILES (what `make dist` installed, or the
32-bit build's bin folder), the function reference, the markup guide with its pictures and
the script language's reference from docs/, the demonstration tour and sample passages from
examples/, a README.txt (docs/AUTHORING.txt with the version filled in) and SHA256SUMS, all in
one folder courseext-VERSION-authoring-win32. Made as the release archive is (tools/distzip.py):
the same files give the same archive byte for byte.
"""
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import distzip  # noqa: E402

PROGRAMS = ("coursehost.exe", "edit.dll", "lxqshort.dll", "sysprobe.dll", "cursorhop.dll")
GUIDES = ("functions.md", "passage-markup.md", "script-language.md")


def kit_name(version):
    return f"courseext-{version}-authoring-win32"


def windows_text(data):
    """A text file with CR LF line ends, which every Notepad shows as lines."""
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def read(path):
    with open(path, "rb") as file:
        return file.read()


def source_entries(root, version):
    """[(path in the kit, bytes)] of what comes from the source tree, in the kit's order: the
    README, the guides and their pictures, the examples. Passages keep their bytes as they
    are: the checker reads them as the box does."""
    readme = read(os.path.join(root, "docs", "AUTHORING.txt")).replace(b"@VERSION@",
                                                                        version.encode())
    entries = [("README.txt", windows_text(readme))]
    for guide in GUIDES:
        entries.append((f"docs/{guide}", windows_text(read(os.path.join(root, "docs", guide)))))
    for picture in sorted(glob.glob(os.path.join(root, "docs", "pictures", "*.png"))):
        entries.append((f"docs/pictures/{os.path.basename(picture)}", read(picture)))
    examples = os.path.join(root, "examples")
    # The tour shows "passage.txt" of the folder it runs in (tools/demo copies it so too).
    entries.append(("examples/demo.course", windows_text(read(os.path.join(examples, "demo.course")))))
    entries.append(("examples/passage.txt", read(os.path.join(examples, "passages", "tour.txt"))))
    for folder in ("passages", "encoding"):
        for passage in sorted(glob.glob(os.path.join(examples, folder, "*.txt"))):
            entries.append((f"examples/{folder}/{os.path.basename(passage)}", read(passage)))
    return entries


def kit(version, programs, sources):
    """The zip's bytes: programs maps each of PROGRAMS to its bytes; sources are what
    source_entries gives."""
    entries = sources[:1] + [(name, programs[name]) for name in PROGRAMS] + sources[1:]
    entries.append(("SHA256SUMS", distzip.check_sums(entries)))
    return distzip.zip_bytes(kit_name(version), entries)


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    files, version = argv[1], argv[2]
    out = argv[3] if len(argv) == 4 else files
    missing = [name for name in PROGRAMS if not os.path.isfile(os.path.join(files, name))]
    if missing:
        sys.exit(f"authorkit: {', '.join(missing)} missing in {files}")
    faults = distzip.version_faults(files, version, PROGRAMS)
    if faults:
        sys.exit("\n".join(f"authorkit: {fault}" for fault in faults))
    programs = {name: read(os.path.join(files, name)) for name in PROGRAMS}
    path = os.path.join(out, kit_name(version) + ".zip")
    with open(path, "wb") as file:
        file.write(kit(version, programs, source_entries(ROOT, version)))
    print(path)


if __name__ == "__main__":
    main(sys.argv)
