"""Reads an extension's export table (<dll>/exports.tab), the one source of its function list.

Each line of the table is one of
    function NAME RESULT ARGS "DESCRIPTION"
    callback NAME ARGBYTES
with '#' starting a comment line. RESULT is one of I L S V, ARGS one letter per argument
(I L U S) or V alone; the description is written with the escapes \\r \\n \\\\ \\" and must
keep its trailing blanks. Callbacks are window procedures and enumeration callbacks that
are exported by name but are in no function list; ARGBYTES is what they pop on 32-bit.
"""
import re
from dataclasses import dataclass

RESULT_LETTERS = set("ILSV")
ARG_LETTERS = set("ILUS")


@dataclass
class Function:
    name: str
    result: str
    args: str
    description: str

    @property
    def resource_name(self):
        return self.name.upper()

    @property
    def arg_bytes(self):
        return 0 if self.args == "V" else 4 * len(self.args)


@dataclass
class Callback:
    name: str
    arg_bytes: int


@dataclass
class ExportTable:
    dll: str
    functions: list
    callbacks: list

    def exports(self):
        """Every export as (name, bytes popped on 32-bit), functions first."""
        return [(f.name, f.arg_bytes) for f in self.functions] + \
               [(c.name, c.arg_bytes) for c in self.callbacks]


class TableError(Exception):
    pass


_FUNCTION = re.compile(r'^function\s+(\w+)\s+(\S+)\s+(\S+)\s+"((?:[^"\\]|\\.)*)"\s*$')
_CALLBACK = re.compile(r'^callback\s+(\w+)\s+(\d+)\s*$')
_ESCAPES = {"r": "\r", "n": "\n", "\\": "\\", '"': '"'}


def _unescape(text, where):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            nxt = text[i + 1] if i + 1 < len(text) else ""
            if nxt not in _ESCAPES:
                raise TableError(f"{where}: unknown escape \\{nxt}")
            out.append(_ESCAPES[nxt])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse(text, dll, source="exports.tab"):
    functions, callbacks, seen = [], [], set()
    for number, line in enumerate(text.splitlines(), 1):
        where = f"{source}:{number}"
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        m = _FUNCTION.match(stripped)
        if m:
            name, result, args, desc = m.groups()
            if result not in RESULT_LETTERS:
                raise TableError(f"{where}: result letter {result!r} is not one of I L S V")
            if args != "V" and not set(args) <= ARG_LETTERS:
                raise TableError(f"{where}: argument letters {args!r} must be I L U S, or V alone")
            item = Function(name, result, args, _unescape(desc, where))
            functions.append(item)
        else:
            m = _CALLBACK.match(stripped)
            if not m:
                raise TableError(f"{where}: not a function or callback line")
            item = Callback(m.group(1), int(m.group(2)))
            if item.arg_bytes % 4:
                raise TableError(f"{where}: argument bytes must be a multiple of 4")
            callbacks.append(item)
        if item.name in seen:
            raise TableError(f"{where}: {item.name} is listed twice")
        seen.add(item.name)
    if not functions:
        raise TableError(f"{source}: lists no function")
    return ExportTable(dll, functions, callbacks)


def load(path, dll):
    with open(path, encoding="latin-1", newline="") as f:
        return parse(f.read(), dll, path)


def function_list_bytes(table):
    """Resource 1: every name and a NUL, then one more NUL."""
    return b"".join(f.name.encode("latin-1") + b"\0" for f in table.functions) + b"\0"


def descriptor_bytes(function):
    """A function's own resource: empty string, result, arguments, description, each NUL-ended."""
    parts = ["", function.result, function.args, function.description]
    return b"".join(p.encode("latin-1") + b"\0" for p in parts)


def descriptor_resources(table):
    """All "DLL_HEADER" resources as {name or id: bytes}."""
    resources = {1: function_list_bytes(table)}
    for f in table.functions:
        resources[f.resource_name] = descriptor_bytes(f)
    return resources
