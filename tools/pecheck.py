#!/usr/bin/env python3
"""Static checks of a 32-bit extension DLL against its export table, or of a 32-bit program.

  pecheck.py --table exports.tab [--objdump OBJDUMP] DLL
  pecheck.py --program [--string ID=TEXT ...] EXE

Checks that the DLL is a 32-bit x86 DLL; that it exports exactly the table's names,
undecorated and once each; that each export pops the bytes the table says (4 per argument
letter, callbacks by their own count; read from the disassembly); that it imports only
Windows system DLLs; and that its "DLL_HEADER" resources are the table's, byte for byte, in
the neutral language. A program is checked for being a 32-bit x86 Windows (GUI) program that
imports only system DLLs and exports nothing, and for the string resources given. Prints one
line per fault and exits 1 when there is any.
"""
import argparse
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exportstab  # noqa: E402

# What a statically linked extension may import: DLLs that every Windows installation has.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "advapi32.dll", "msvcrt.dll",
    "shell32.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "version.dll",
    "ntdll.dll", "shlwapi.dll", "ws2_32.dll",
}
MACHINE_I386 = 0x14C
RT_LANG_NEUTRAL = 0
RT_STRING = 6
SUBSYSTEM_WINDOWS_GUI = 2


class PE:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.machine, nsections, _, _, _, optsize, self.characteristics = \
            struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        self.pe32plus = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", data, opt + 68)[0]
        self.image_base = struct.unpack_from("<Q" if self.pe32plus else "<I", data,
                                             opt + (24 if self.pe32plus else 28))[0]
        ddir = opt + (112 if self.pe32plus else 96)
        self.directories = [struct.unpack_from("<II", data, ddir + 8 * i) for i in range(16)]
        self.sections = []
        sec = opt + optsize
        for i in range(nsections):
            vsize, va, rawsize, rawptr = struct.unpack_from("<IIII", data, sec + 40 * i + 8)
            self.sections.append((va, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def exports(self):
        """{name: rva}, plus the count of functions exported by ordinal only."""
        rva, size = self.directories[0]
        if not rva:
            return {}, 0
        (_, _, _, _, _, base, nfuncs, nnames, funcs, names, ords) = \
            struct.unpack_from("<IIHHIIIIIII", self.data, self.offset(rva))
        addresses = [struct.unpack_from("<I", self.data, self.offset(funcs) + 4 * i)[0]
                     for i in range(nfuncs)]
        result, named = {}, set()
        for i in range(nnames):
            name_rva = struct.unpack_from("<I", self.data, self.offset(names) + 4 * i)[0]
            ordinal = struct.unpack_from("<H", self.data, self.offset(ords) + 2 * i)[0]
            result[self.cstring(name_rva)] = addresses[ordinal]
            named.add(ordinal)
        unnamed = sum(1 for i, a in enumerate(addresses) if a and i not in named)
        return result, unnamed

    def imports(self):
        rva, _ = self.directories[1]
        names = []
        while rva:
            entry = struct.unpack_from("<IIIII", self.data, self.offset(rva))
            if not any(entry):
                break
            names.append(self.cstring(entry[3]))
            rva += 20
        return names

    def _resource_dir(self, base, rel):
        at = self.offset(base + rel)
        nnamed, nid = struct.unpack_from("<HH", self.data, at + 12)
        for i in range(nnamed + nid):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
            if name & 0x80000000:
                s = self.offset(base + (name & 0x7FFFFFFF))
                length = struct.unpack_from("<H", self.data, s)[0]
                key = self.data[s + 2:s + 2 + 2 * length].decode("utf-16-le")
            else:
                key = name
            yield key, bool(target & 0x80000000), target & 0x7FFFFFFF

    def resources(self, type_name):
        """{(name or id, language): bytes} of one resource type."""
        base, _ = self.directories[2]
        found = {}
        if not base:
            return found
        for tkey, tdir, toff in self._resource_dir(base, 0):
            if tkey != type_name or not tdir:
                continue
            for nkey, ndir, noff in self._resource_dir(base, toff):
                for lkey, _, loff in self._resource_dir(base, noff):
                    data_rva, size = struct.unpack_from("<II", self.data, self.offset(base + loff))
                    start = self.offset(data_rva)
                    found[(nkey, lkey)] = self.data[start:start + size]
        return found


    def strings(self):
        """{id: text} of the string table resources, in whichever language."""
        found = {}
        for (block, _), data in self.resources(RT_STRING).items():
            at = 0
            for index in range(16):
                length = struct.unpack_from("<H", data, at)[0]
                if length:
                    found[(block - 1) * 16 + index] = \
                        data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                at += 2 + 2 * length
        return found


def popped_bytes(objdump, path, image_base, exports):
    """{export: set of bytes its returns pop}, read from the disassembly of each function."""
    text = subprocess.run([objdump, "-d", "--no-show-raw-insn", path], check=True,
                          capture_output=True, text=True).stdout
    wanted = {image_base + rva: name for name, rva in exports.items()}
    result, current = {}, None
    for line in text.splitlines():
        header = re.match(r"^([0-9a-f]+) <.*>:$", line)
        if header:
            current = wanted.get(int(header.group(1), 16))
            if current:
                result.setdefault(current, set())
            continue
        if current:
            ret = re.match(r"^\s*[0-9a-f]+:\s+ret[lw]?\s*(\$0x([0-9a-f]+))?\s*$", line)
            if ret:
                result[current].add(int(ret.group(2), 16) if ret.group(2) else 0)
    return result


def check(pe, table, objdump, path):
    faults = []
    if pe.machine != MACHINE_I386:
        faults.append(f"machine type {pe.machine:#x} is not 32-bit x86")
    if not pe.characteristics & 0x2000:
        faults.append("not a DLL")

    exports, unnamed = pe.exports()
    expected = dict(table.exports())
    for name in sorted(set(expected) - set(exports)):
        faults.append(f"export {name} is missing")
    for name in sorted(set(exports) - set(expected)):
        faults.append(f"export {name} is not in the table (decorated twin or stray export)")
    if unnamed:
        faults.append(f"{unnamed} exports have no name")

    if objdump:
        present = {n: exports[n] for n in expected if n in exports}
        popped = popped_bytes(objdump, path, pe.image_base, present)
        for name in present:
            seen = popped.get(name)
            if not seen:
                faults.append(f"export {name}: no return instruction found at its address")
            elif seen != {expected[name]}:
                faults.append(f"export {name} pops {sorted(seen)} bytes, the table says {expected[name]}")

    faults += import_faults(pe)

    resources = pe.resources("DLL_HEADER")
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
            for dll in pe.imports() if dll.lower() not in SYSTEM_DLLS]


def check_program(pe, strings):
    faults = []
    if pe.machine != MACHINE_I386:
        faults.append(f"machine type {pe.machine:#x} is not 32-bit x86")
    if pe.characteristics & 0x2000:
        faults.append("a DLL, not a program")
    if pe.subsystem != SUBSYSTEM_WINDOWS_GUI:
        faults.append(f"subsystem {pe.subsystem} is not the Windows GUI (a console would show)")
    exports, unnamed = pe.exports()
    if exports or unnamed:
        faults.append(f"exports {sorted(exports) or unnamed}")
    faults += import_faults(pe)
    present = pe.strings()
    for number, text in strings.items():
        if present.get(number) != text:
            faults.append(f"string {number} is {present.get(number)!r}, not {text!r}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table")
    parser.add_argument("--objdump", help="i686 objdump for the stack-bytes check")
    parser.add_argument("--program", action="store_true", help="check a program, not a DLL")
    parser.add_argument("--string", action="append", default=[], metavar="ID=TEXT",
                        help="a string resource the program must hold")
    parser.add_argument("dll")
    args = parser.parse_args()
    if not args.program and not args.table:
        parser.error("--table is required for a DLL")
    with open(args.dll, "rb") as f:
        pe = PE(f.read())
    if args.program:
        strings = {int(number): text for number, text in
                   (item.split("=", 1) for item in args.string)}
        faults = check_program(pe, strings)
        success = "32-bit program, system imports and strings as expected"
    else:
        dll = os.path.splitext(os.path.basename(args.dll))[0]
        table = exportstab.load(args.table, dll)
        faults = check(pe, table, args.objdump, args.dll)
        success = f"{len(table.exports())} exports, imports, descriptors: all as the table says"
    for fault in faults:
        print(f"{args.dll}: {fault}")
    if not faults:
        print(f"{args.dll}: {success}")
    return 1 if faults else 0

if __name__ == "__main__":
    sys.exit(main())
