#!/usr/bin/env python3
"""Static checks of a 32-bit extension DLL against its export table, or of a 32-bit program.

  pecheck.py --table exports.tab [--objdump OBJDUMP [--symbols FULL]] [--max-bytes N]
             [--version V] DLL
  pecheck.py --program [--console] [--max-bytes N] [--version V] [--string ID=TEXT ...] EXE

Checks that the DLL is a 32-bit x86 DLL; that it exports exactly the table's names,
undecorated and once each; that each export pops the bytes the table says (4 per argument
letter, callbacks by their own count; read from the disassembly); that it imports only
Windows system DLLs; and that its "DLL_HEADER" resources are the table's, byte for byte, in
the neutral language. A program is checked for being a 32-bit x86 Windows (GUI) program that
imports only system DLLs and exports nothing (a console program with --console), and for the
string resources given. Either
may be held to a size. The file checked is the one that ships: when it is stripped, FULL is
the same file before stripping, whose symbols give each export's extent (its code must be
the shipped code byte for byte). Prints one line per fault and exits 1 when there is any.

With --version, the file's version resource must carry version V and the file's own name
(tools/versioninfo.py).
"""
import argparse
import os
import re
import subprocess
import sys

import pefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exportstab  # noqa: E402
import versioninfo  # noqa: E402

# What a statically linked extension may import: DLLs that every Windows installation has.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "advapi32.dll", "msvcrt.dll",
    "shell32.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "version.dll",
    "ntdll.dll", "shlwapi.dll", "ws2_32.dll",
}
MACHINE_I386 = 0x14C
RT_LANG_NEUTRAL = 0
SUBSYSTEM_WINDOWS_GUI = 2
SUBSYSTEM_WINDOWS_CONSOLE = 3


def load(path):
    try:
        return pefile.PE(path, fast_load=False)
    except pefile.PEFormatError as error:
        raise SystemExit(f"{path}: not a PE file ({error.value})")


def is_dll(pe):
    return bool(pe.FILE_HEADER.Characteristics & 0x2000)


def exports(pe):
    """{name: rva}, plus the count of functions exported by ordinal only."""
    directory = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    if not directory:
        return {}, 0
    named = {symbol.name.decode("latin-1"): symbol.address
             for symbol in directory.symbols if symbol.name}
    unnamed = sum(1 for symbol in directory.symbols if not symbol.name and symbol.address)
    return named, unnamed


def imports(pe):
    return [entry.dll.decode("latin-1") for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]


def resource_entries(pe, type_key):
    """{(name or id, language): bytes} of one resource type, named (str) or numbered (int)."""
    found = {}
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for rtype in root.entries if root else []:
        key = str(rtype.name) if rtype.name is not None else rtype.id
        if key != type_key or not hasattr(rtype, "directory"):
            continue
        for entry in rtype.directory.entries:
            name = str(entry.name) if entry.name is not None else entry.id
            for language in entry.directory.entries:
                data = language.data.struct
                found[(name, language.id)] = pe.get_data(data.OffsetToData, data.Size)
    return found


def strings(pe):
    """{id: text} of the string table resources, in whichever language."""
    found = {}
    for (block, _), data in resource_entries(pe, pefile.RESOURCE_TYPE["RT_STRING"]).items():
        at = 0
        for index in range(16):
            length = int.from_bytes(data[at:at + 2], "little")
            if length:
                found[(block - 1) * 16 + index] = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            at += 2 + 2 * length
    return found


def text_section(pe):
    for section in pe.sections:
        if section.Name.rstrip(b"\0") == b".text":
            return section
    return None


def extents(objdump, full_path, exports):
    """{export: (start, stop)} addresses of each export's code, from the symbols of the
    unstripped file: an export runs up to the next symbol's address."""
    full = load(full_path)
    base = full.OPTIONAL_HEADER.ImageBase
    text = subprocess.run([objdump, "-t", full_path], check=True, capture_output=True,
                          text=True).stdout
    addresses = set()
    for line in text.splitlines():
        # [ 60](sec  1)(fl 0x00)(ty   20)(scl   2) (nx 1) 0x000004b0 _Sysprobe@0
        symbol = re.match(r"^\[\s*\d+\]\(sec\s+(\d+)\).* 0x([0-9a-f]+) ", line)
        if symbol and 0 < int(symbol.group(1)) <= len(full.sections):
            section = full.sections[int(symbol.group(1)) - 1]
            addresses.add(base + section.VirtualAddress + int(symbol.group(2), 16))
    ordered = sorted(addresses)
    result = {}
    for name, rva in exports.items():
        start = base + rva
        later = [a for a in ordered if a > start]
        result[name] = (start, later[0] if later else None)
    return result


def popped_bytes(objdump, path, ranges):
    """{export: set of bytes its returns pop}, read from the disassembly of its extent."""
    result = {}
    for name, (start, stop) in ranges.items():
        command = [objdump, "-d", "--no-show-raw-insn", f"--start-address={start:#x}"]
        if stop:
            command.append(f"--stop-address={stop:#x}")
        text = subprocess.run(command + [path], check=True, capture_output=True, text=True).stdout
        seen = result.setdefault(name, set())
        for line in text.splitlines():
            ret = re.match(r"^\s*[0-9a-f]+:\s+ret[lw]?\s*(\$0x([0-9a-f]+))?\s*$", line)
            if ret:
                seen.add(int(ret.group(2), 16) if ret.group(2) else 0)
    return result


def code_faults(pe, full):
    """The unstripped file must hold the same code as the one checked."""
    mine, theirs = text_section(pe), text_section(full)
    if not mine or not theirs or mine.VirtualAddress != theirs.VirtualAddress \
            or mine.get_data() != theirs.get_data():
        return ["its code differs from the unstripped file given for its symbols"]
    return []


def size_faults(path, max_bytes):
    size = os.path.getsize(path)
    if max_bytes and size > max_bytes:
        return [f"{size} bytes, more than the {max_bytes} allowed"]
    return []


def check(pe, table, objdump, path, full_path):
    faults = []
    if pe.FILE_HEADER.Machine != MACHINE_I386:
        faults.append(f"machine type {pe.FILE_HEADER.Machine:#x} is not 32-bit x86")
    if not is_dll(pe):
        faults.append("not a DLL")

    exported, unnamed = exports(pe)
    expected = dict(table.exports())
    for name in sorted(set(expected) - set(exported)):
        faults.append(f"export {name} is missing")
    for name in sorted(set(exported) - set(expected)):
        faults.append(f"export {name} is not in the table (decorated twin or stray export)")
    if unnamed:
        faults.append(f"{unnamed} exports have no name")

    if objdump:
        if full_path != path:
            faults += code_faults(pe, load(full_path))
        present = {n: exported[n] for n in expected if n in exported}
        ranges = extents(objdump, full_path, present)
        popped = popped_bytes(objdump, path, ranges)
        for name in present:
            seen = popped.get(name)
            if not seen:
                faults.append(f"export {name}: no return instruction found at its address")
            elif seen != {expected[name]}:
                faults.append(f"export {name} pops {sorted(seen)} bytes, the table says {expected[name]}")

    faults += import_faults(pe)

    resources = resource_entries(pe, "DLL_HEADER")
    wanted = exportstab.descriptor_resources(table)
    for (name, lang), data in sorted(resources.items(), key=str):
        if lang != RT_LANG_NEUTRAL:
            faults.append(f"DLL_HEADER {name} has language {lang:#x}, not neutral")
        if name not in wanted:
            faults.append(f"DLL_HEADER {name} is not in the table")
        elif data != wanted[name]:
            faults.append(f"DLL_HEADER {name} is {data!r}, the table gives {wanted[name]!r}")
    for name in wanted:
        if not any(key == name for key, _ in resources):
            faults.append(f"DLL_HEADER {name} is missing")
    return faults


def import_faults(pe):
    return [f"imports {dll}, which is not a Windows system DLL"
            for dll in imports(pe) if dll.lower() not in SYSTEM_DLLS]


def check_program(pe, wanted_strings, console=False):
    faults = []
    if pe.FILE_HEADER.Machine != MACHINE_I386:
        faults.append(f"machine type {pe.FILE_HEADER.Machine:#x} is not 32-bit x86")
    if is_dll(pe):
        faults.append("a DLL, not a program")
    if console and pe.OPTIONAL_HEADER.Subsystem != SUBSYSTEM_WINDOWS_CONSOLE:
        faults.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem} is not the console "
                      "(its lines would go nowhere)")
    elif not console and pe.OPTIONAL_HEADER.Subsystem != SUBSYSTEM_WINDOWS_GUI:
        faults.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem} is not the Windows GUI "
                      "(a console would show)")
    exported, unnamed = exports(pe)
    if exported or unnamed:
        faults.append(f"exports {sorted(exported) or unnamed}")
    faults += import_faults(pe)
    present = strings(pe)
    for number, text in wanted_strings.items():
        if present.get(number) != text:
            faults.append(f"string {number} is {present.get(number)!r}, not {text!r}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table")
    parser.add_argument("--objdump", help="i686 objdump for the stack-bytes check")
    parser.add_argument("--symbols", help="the unstripped file, when the one checked is stripped")
    parser.add_argument("--max-bytes", type=int, help="the most the file may weigh")
    parser.add_argument("--program", action="store_true", help="check a program, not a DLL")
    parser.add_argument("--console", action="store_true", help="the program is a console one")
    parser.add_argument("--version", help="the version the version resource must carry")
    parser.add_argument("--string", action="append", default=[], metavar="ID=TEXT",
                        help="a string resource the program must hold")
    parser.add_argument("dll")
    args = parser.parse_args()
    if not args.program and not args.table:
        parser.error("--table is required for a DLL")
    pe = load(args.dll)
    if args.program:
        wanted = {int(number): text for number, text in
                  (item.split("=", 1) for item in args.string)}
        faults = check_program(pe, wanted, args.console)
        success = (f"32-bit {'console ' if args.console else ''}program, system imports and "
                   "strings as expected")
    else:
        dll = os.path.splitext(os.path.basename(args.dll))[0]
        table = exportstab.load(args.table, dll)
        faults = check(pe, table, args.objdump, args.dll, args.symbols or args.dll)
        success = f"{len(table.exports())} exports, imports, descriptors: all as the table says"
    faults += size_faults(args.dll, args.max_bytes)
    if args.version:
        faults += versioninfo.faults(versioninfo.read(pe), args.version,
                                     os.path.basename(args.dll))
        success += f"; version {args.version}"
    for fault in faults:
        print(f"{args.dll}: {fault}")
    if not faults:
        print(f"{args.dll}: {success}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
