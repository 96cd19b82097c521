"""The version resource of a shipped Windows file: read with pefile, checked against the
release's version.

Every shipped file carries the version of the VERSION file, in its fixed part (the numbers
Explorer shows as "File version") and in its strings, names itself (OriginalFilename, and
InternalName without the extension) and says what it is and whose it is. Explorer finds
the strings through the translation list, so the string table's language must be on it.
"""
import os

# Strings every shipped file must carry, not empty.
OWN_STRINGS = ("CompanyName", "FileDescription", "LegalCopyright", "ProductName")


def numbers(version):
    """"1.2.3" -> (1, 2, 3, 0): the four numbers of the fixed part."""
    parts = [int(part) for part in version.split(".")]
    return tuple(parts + [0] * (4 - len(parts)))


def read(pe):
    """The version resource of a parsed PE file, or None when it has none:
    {"fixed": {"FileVersion": (a, b, c, d), "ProductVersion": ...},
     "tables": {"040904b0": {name: text}}, "translations": {"040904b0", ...}}."""
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        return None
    fixed = fixed[0]

    def four(high, low):
        return (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)

    info = {"fixed": {"FileVersion": four(fixed.FileVersionMS, fixed.FileVersionLS),
                      "ProductVersion": four(fixed.ProductVersionMS, fixed.ProductVersionLS)},
            "tables": {}, "translations": set()}
    for group in getattr(pe, "FileInfo", []):
        for entry in group:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    info["tables"][table.LangID.decode("ascii").lower()] = {
                        key.decode("utf-8", "replace"): value.decode("utf-8", "replace")
                        for key, value in table.entries.items()}
            elif entry.Key == b"VarFileInfo":
                for var in entry.Var:
                    # pefile gives "0x0409 0x04b0" per language and code page pair.
                    for pair in var.entry.values():
                        language, codepage = (int(n, 16) for n in pair.split())
                        info["translations"].add(f"{language:04x}{codepage:04x}")
    return info


def faults(info, version, file_name):
    """What is wrong with a file's version resource, one text per fault."""
    if info is None:
        return ["carries no version resource"]
    found = []
    for name, value in info["fixed"].items():
        if value != numbers(version):
            found.append(f"fixed {name} is {'.'.join(map(str, value))}, "
                         f"not {'.'.join(map(str, numbers(version)))}")
    if not info["tables"]:
        found.append("version resource has no strings")
    wanted = {"FileVersion": version, "ProductVersion": version,
              "OriginalFilename": file_name,
              "InternalName": os.path.splitext(file_name)[0]}
    for language, strings in sorted(info["tables"].items()):
        if language not in info["translations"]:
            found.append(f"version strings in {language}, which the translation list "
                         f"({', '.join(sorted(info['translations'])) or 'empty'}) does not name")
        for name, value in wanted.items():
            if strings.get(name) != value:
                found.append(f"version string {name} is {strings.get(name)!r}, not {value!r}")
        for name in OWN_STRINGS:
            if not strings.get(name, "").strip():
                found.append(f"version string {name} is missing or empty")
    return found
