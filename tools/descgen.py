#!/usr/bin/env python3
"""Generates from an extension's export table what the build and the authors need.

  descgen.py build TABLE DLL OUTDIR ARCH   writes DLL.def and DLL_descriptors.rc (+ data files)
  descgen.py reference [--check] FILE     writes the authors' function reference (Markdown)
                                          from every <dll>/exports.tab of the project; with
                                          --check, fails when FILE is not current
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exportstab  # noqa: E402


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def def_file(table, arch):
    lines = [f"LIBRARY {table.dll}.dll", "EXPORTS"]
    for name, arg_bytes in table.exports():
        # On 32-bit the compiler decorates a stdcall symbol as Name@bytes; binding the plain
        # export to it makes the link fail when the code and the table disagree on a count.
        lines.append(f"  {name}={name}@{arg_bytes}" if arch == "i686" else f"  {name}")
    return ("\n".join(lines) + "\n").encode()


def rc_file(table, outdir):
    lines = ["// Generated from exports.tab: the \"DLL_HEADER\" descriptors.", "LANGUAGE 0, 0"]
    datadir = os.path.join(outdir, "descriptors")
    os.makedirs(datadir, exist_ok=True)
    for key, data in exportstab.descriptor_resources(table).items():
        fname = "functionlist.bin" if key == 1 else f"{key}.bin"
        write_if_changed(os.path.join(datadir, fname), data)
        path = os.path.abspath(os.path.join(datadir, fname)).replace("\\", "/")
        lines.append(f'{key} DLL_HEADER "{path}"')
    return ("\n".join(lines) + "\n").encode()


def reference(tables):
    out = ["# Function reference", "",
           "Generated from each extension's `exports.tab` by `tools/descgen.py reference`;",
           "`make test` checks that this file is current.", "",
           "Letters: I and L 32-bit integer, U window handle, S string (as a result: a string the",
           "runtime takes over), V no arguments or no result.", ""]
    for table in tables:
        out += [f"## {table.dll}", "", "| function | result | arguments |", "|---|---|---|"]
        out += [f"| `{f.name}` | {f.result} | {f.args} |" for f in table.functions]
        out.append("")
        for f in table.functions:
            out += [f"### {f.name}", "", "```"]
            out += [line.rstrip() for line in f.description.split("\r\n")]
            out += ["```", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) == 5 and argv[0] == "build":
        table_path, dll, outdir, arch = argv[1:]
        table = exportstab.load(table_path, dll)
        os.makedirs(outdir, exist_ok=True)
        write_if_changed(os.path.join(outdir, f"{dll}.def"), def_file(table, arch))
        write_if_changed(os.path.join(outdir, f"{dll}_descriptors.rc"), rc_file(table, outdir))
        return 0
    if argv[:1] == ["reference"] and len(argv) in (2, 3) and (len(argv) == 2 or argv[1] == "--check"):
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        paths = sorted(glob.glob(os.path.join(root, "*", "exports.tab")))
        text = reference([exportstab.load(p, os.path.basename(os.path.dirname(p))) for p in paths])
        out = argv[-1]
        if len(argv) == 3:
            with open(out, encoding="latin-1", newline="") as f:
                if f.read() != text:
                    sys.stderr.write(f"descgen: {out} is not current; run make reference\n")
                    return 1
            return 0
        with open(out, "w", encoding="latin-1", newline="") as f:
            f.write(text)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except exportstab.TableError as e:
        sys.stderr.write(f"descgen: {e}\n")
        sys.exit(1)
