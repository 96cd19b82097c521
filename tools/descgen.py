#!/usr/bin/env python3
"""Generates from an extension's export table what the build and the authors need.

  descgen.py build TABLE DLL OUTDIR ARCH   writes DLL.def and DLL_descriptors.rc (+ data files)
  descgen.py reference [--check] FILE     writes the authors' function reference (Markdown)
                                          from every <dll>/exports.tab of the project and the
                                          notes beside it (<dll>/author-notes.md); with
                                          --check, fails when FILE is not current
  descgen.py header FILE TABLE...         writes a C++ header listing every function of the
                                          tables (DLL, name, result, argument letters), for
                                          tests that walk all exports
  descgen.py arguments FILE               writes a C++ table of every function's arguments as
                                          the notes for authors name them (coursehost's
                                          messages quote them where a usage line leaves them
                                          out)
"""
import glob
import os
import re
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


class NotesError(Exception):
    pass


def parse_notes(text, table, source="author-notes.md"):
    """The notes for authors beside a table: what comes before the first "## NAME" heading is
    the extension's introduction, each "## NAME" section the note on that function.

    Returns (introduction, {name: note}, [functions without a note]); a note for a function
    the table does not list, or one given twice, is refused.
    """
    known = {f.name for f in table.functions}
    sections = [[None, []]]  # [function or None for the introduction, lines]
    for number, line in enumerate(text.splitlines(), 1):
        match = re.match(r"^## (\S+)\s*$", line)
        if not match:
            sections[-1][1].append(line.rstrip())
            continue
        name = match.group(1)
        if name not in known:
            raise NotesError(f"{source}:{number}: a note on {name}, which "
                             f"{table.dll}'s exports.tab does not list")
        if any(section[0] == name for section in sections):
            raise NotesError(f"{source}:{number}: a second note on {name}")
        sections.append([name, []])
    bodies = {name: "\n".join(lines).strip("\n") for name, lines in sections}
    intro = bodies.pop(None)
    missing = [f.name for f in table.functions if not bodies.get(f.name)]
    return intro, bodies, missing


# An argument in a note: "7. font height (number): in pixels; ...", lines of its own, a longer
# text going on indented; "2. text 1 (string)," shares the text of the next argument that has
# one. "Arguments 2 to 12 as for `EditboxDisplay`..." takes those of another function.
ARGUMENT = re.compile(r"^(\d+)\. (.+?) \(([^)]*)\)(?:: (.*)|([.,]))?\s*$")
SAME_AS = re.compile(r"^Arguments (\d+) to (\d+) as for `(\w+)`")
KINDS = {"string": "S", "number": "IL", "window handle": "U"}


def first_clause(text):
    """What an argument is, in a few words: its text up to the first full stop or semicolon."""
    text = " ".join(text.split()).replace("`", "")
    match = re.search(r"\.(\s|$)|;\s", text)
    return text[:match.start()] if match else text


def note_arguments(note, function, notes_of, source):
    """[(name, kind, what)] for each argument of `function` in order, from its note."""
    items, same_as = [], []
    for line in note.splitlines():
        match = ARGUMENT.match(line)
        if match:
            items.append([int(match.group(1)), match.group(2), match.group(3),
                          match.group(4) or "", match.group(5) == ","])
        elif items and line.startswith("   ") and line.strip():
            items[-1][3] += " " + line.strip()
        elif SAME_AS.match(line):
            same_as.append(SAME_AS.match(line).groups())
    for number, name, kind, what, shared in items:
        if kind not in KINDS:
            raise NotesError(f"{source}: {function.name}, argument {number}: kind \"{kind}\", "
                             f"not one of {', '.join(KINDS)}")
    # A shared text is the next one given.
    for i in range(len(items) - 2, -1, -1):
        if items[i][4] and not items[i][3]:
            items[i][3] = items[i + 1][3]
    arguments = {number: (name, kind, first_clause(what)) for number, name, kind, what, _ in items}
    for first, last, other in same_as:
        if other not in notes_of:
            raise NotesError(f"{source}: {function.name} takes arguments of {other}, which has "
                             "no note")
        theirs = note_arguments(notes_of[other][0], notes_of[other][1], notes_of, source)
        for number in range(int(first), int(last) + 1):
            arguments[number] = theirs[number - 1]
    letters = "" if function.args == "V" else function.args
    if sorted(arguments) != list(range(1, len(letters) + 1)):
        raise NotesError(f"{source}: the note on {function.name} names arguments "
                         f"{sorted(arguments)}; its descriptor \"{function.args}\" has "
                         f"{len(letters)}")
    for number, letter in enumerate(letters, 1):
        if letter not in KINDS[arguments[number][1]]:
            raise NotesError(f"{source}: {function.name}, argument {number} is a "
                             f"{arguments[number][1]} in the note, \"{letter}\" in the table")
    return [arguments[number] for number in range(1, len(letters) + 1)]


def all_arguments(tables, notes):
    """{function name: (letters, [(name, kind, what)])} over every table."""
    found = {}
    for table in tables:
        _, notes_of, _ = notes[table.dll]
        by_name = {f.name: (notes_of.get(f.name, ""), f) for f in table.functions}
        for f in table.functions:
            found[f.name] = (f.args, note_arguments(notes_of.get(f.name, ""), f, by_name,
                                                    f"{table.dll}/author-notes.md"))
    return found


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def arguments_source(tables, notes):
    out = ["// Generated by tools/descgen.py from each extension's exports.tab and the notes for",
           "// authors beside it; do not edit. Included by host/author_arguments.cpp.", "",
           "const NotedArgument kNotedArguments[] = {"]
    functions = []
    index = 0
    for name, (letters, arguments) in all_arguments(tables, notes).items():
        functions.append(f"    {{{c_string(name)}, {c_string(letters)}, {index}, {len(arguments)}}},")
        for arg_name, kind, what in arguments:
            out.append(f"    {{{c_string(arg_name)}, {c_string(kind)}, {c_string(what)}}},")
            index += 1
    out += ["};", "", "const NotedFunction kNotedFunctions[] = {"] + functions + ["};", ""]
    return "\n".join(out)


def reference(tables, notes):
    """`notes` maps each table's DLL to what parse_notes gave for it."""
    out = ["# Function reference", "",
           "Generated by `tools/descgen.py reference` from each extension's `exports.tab` and the",
           "notes beside it (`author-notes.md`); `make test` checks that this file is current.", "",
           "Under each function: its descriptor text in a box, as the runtime shows it to course",
           "authors (it is the runtime's own and is kept as it is, spelling included), then our",
           "note: every argument in order, the result, and the course variables it assigns.", "",
           "Letters: I and L 32-bit integer, U window handle, S string (as a result: a string the",
           "runtime takes over), V no arguments or no result.", ""]
    for table in tables:
        intro, notes_of, _ = notes[table.dll]
        out += [f"## {table.dll}", ""]
        if intro:
            out += [intro, ""]
        out += ["| function | result | arguments |", "|---|---|---|"]
        out += [f"| [`{f.name}`](#{f.name.lower()}) | {f.result} | {f.args} |"
                for f in table.functions]
        out.append("")
        for f in table.functions:
            out += [f"### {f.name}", "", "```"]
            out += [line.rstrip() for line in f.description.split("\r\n")]
            out += ["```", ""]
            if notes_of.get(f.name):
                out += [notes_of[f.name], ""]
    return "\n".join(out)


def load_project():
    """Every table of the project, and the notes beside each; a missing note is reported."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tables, notes, complete = [], {}, True
    for path in sorted(glob.glob(os.path.join(root, "*", "exports.tab"))):
        dll = os.path.basename(os.path.dirname(path))
        table = exportstab.load(path, dll)
        notes_path = os.path.join(os.path.dirname(path), "author-notes.md")
        text = ""
        if os.path.exists(notes_path):
            with open(notes_path, encoding="utf-8") as f:
                text = f.read()
        notes[dll] = parse_notes(text, table, os.path.relpath(notes_path, root))
        for name in notes[dll][2]:
            sys.stderr.write(f"descgen: {dll}/author-notes.md has no note on {name}\n")
            complete = False
        tables.append(table)
    all_arguments(tables, notes)  # every argument named, and of its letter's kind
    return tables, notes, complete


def header(tables):
    out = ["// Generated by tools/descgen.py from the extensions' exports.tab; do not edit.",
           "#pragma once", "", "struct TableFunction {",
           "    const char* dll;", "    const char* name;", "    char result;",
           "    const char* args;  // \"\" for V", "};", "",
           "static const TableFunction TABLE_FUNCTIONS[] = {"]
    for t in tables:
        for f in t.functions:
            args = "" if f.args == "V" else f.args
            out.append(f'    {{"{t.dll}.dll", "{f.name}", \'{f.result}\', "{args}"}},')
    out += ["};", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) >= 3 and argv[0] == "header":
        tables = [exportstab.load(p, os.path.basename(os.path.dirname(os.path.abspath(p))))
                  for p in argv[2:]]
        os.makedirs(os.path.dirname(os.path.abspath(argv[1])), exist_ok=True)
        write_if_changed(argv[1], header(tables).encode("latin-1"))
        return 0
    if len(argv) == 2 and argv[0] == "arguments":
        tables, notes, _ = load_project()
        os.makedirs(os.path.dirname(os.path.abspath(argv[1])), exist_ok=True)
        write_if_changed(argv[1], arguments_source(tables, notes).encode("utf-8"))
        return 0
    if len(argv) == 5 and argv[0] == "build":
        table_path, dll, outdir, arch = argv[1:]
        table = exportstab.load(table_path, dll)
        os.makedirs(outdir, exist_ok=True)
        write_if_changed(os.path.join(outdir, f"{dll}.def"), def_file(table, arch))
        write_if_changed(os.path.join(outdir, f"{dll}_descriptors.rc"), rc_file(table, outdir))
        return 0
    if argv[:1] == ["reference"] and len(argv) in (2, 3) and (len(argv) == 2 or argv[1] == "--check"):
        tables, notes, complete = load_project()
        text = reference(tables, notes)
        out = argv[-1]
        if len(argv) == 3:
            with open(out, encoding="utf-8", newline="") as f:
                if f.read() != text:
                    sys.stderr.write(f"descgen: {out} is not current; run make reference\n")
                    return 1
            return 0 if complete else 1
        with open(out, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return 0 if complete else 1
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (exportstab.TableError, NotesError) as e:
        sys.stderr.write(f"descgen: {e}\n")
        sys.exit(1)
