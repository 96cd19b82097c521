#!/usr/bin/env python3
"""The release archive a course maintainer installs from.

  distzip.py DIST VERSION

Writes DIST/courseext-VERSION-win32.zip: the six 32-bit deliverables from DIST (what
`make dist` installed there; never coursehost.exe or the 64-bit twins), INSTALL.txt
(docs/INSTALL.txt with the version filled in) and SHA256SUMS over both, for `sha256sum -c`,
all in one folder courseext-VERSION-win32. Each deliverable must carry VERSION and its own
name in its version resource. The archive depends only on the files' bytes: entries in a
fixed order with a fixed time and fixed permissions, so that two builds of the same commit
give the same archive byte for byte.
"""
import hashlib
import io
import os
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import versioninfo  # noqa: E402

# In the order INSTALL.txt presents them.
DELIVERABLES = ("edit.dll", "lxqshort.dll", "sysprobe.dll", "cursorhop.dll", "Vidlaunch.exe",
                "coursecheck.exe")
INSTALL_TEMPLATE = os.path.join(HERE, "..", "docs", "INSTALL.txt")
# Zip times are local times without a zone: the earliest a zip can hold, never the build's.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)
UNIX = 3
FILE_MODE = 0o100644
FOLDER_MODE = 0o040755
MSDOS_DIRECTORY = 0x10


def archive_name(version):
    return f"courseext-{version}-win32"


def install_text(template, version):
    """INSTALL.txt with the version filled in, with CR LF line ends, which every Notepad
    shows as lines."""
    text = template.replace("@VERSION@", version)
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("ascii")


def check_sums(entries):
    """SHA256SUMS as sha256sum writes it: the hash, two blanks, the name; one line each."""
    return "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                   for name, data in entries).encode("ascii")


def zip_bytes(folder, entries):
    """A zip of one folder holding `entries`, [(path, bytes)] in that order (a path with "/"
    lies in a subfolder, whose own entry comes before its first file); every entry with the
    fixed time and permissions, so that the bytes depend on nothing but the entries."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as zip_file:
        made = set()

        def add_folder(name):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.create_system = UNIX
            info.external_attr = FOLDER_MODE << 16 | MSDOS_DIRECTORY
            zip_file.writestr(info, b"")
            made.add(name)

        add_folder(folder + "/")
        for name, data in entries:
            parts = name.split("/")[:-1]
            for depth in range(1, len(parts) + 1):
                sub = folder + "/" + "/".join(parts[:depth]) + "/"
                if sub not in made:
                    add_folder(sub)
            info = zipfile.ZipInfo(folder + "/" + name, FIXED_TIME)
            info.create_system = UNIX
            info.external_attr = FILE_MODE << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            zip_file.writestr(info, data, compresslevel=9)
    return buffer.getvalue()


def archive(version, files, install):
    """The zip's bytes: files maps each deliverable's name to its bytes; install is
    INSTALL.txt's bytes."""
    entries = [(name, files[name]) for name in DELIVERABLES] + [("INSTALL.txt", install)]
    entries.append(("SHA256SUMS", check_sums(entries)))
    return zip_bytes(archive_name(version), entries)


def version_faults(dist, version, names=DELIVERABLES):
    import pefile  # only here: the archive's own rules are tested without it
    faults = []
    for name in names:
        pe = pefile.PE(os.path.join(dist, name))
        faults += [f"{name}: {fault}"
                   for fault in versioninfo.faults(versioninfo.read(pe), version, name)]
    return faults


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    dist, version = argv[1], argv[2]
    missing = [name for name in DELIVERABLES if not os.path.isfile(os.path.join(dist, name))]
    if missing:
        sys.exit(f"distzip: {', '.join(missing)} missing in {dist}")
    faults = version_faults(dist, version)
    if faults:
        sys.exit("\n".join(f"distzip: {fault}" for fault in faults))
    files = {}
    for name in DELIVERABLES:
        with open(os.path.join(dist, name), "rb") as file:
            files[name] = file.read()
    with open(INSTALL_TEMPLATE, encoding="ascii") as file:
        install = install_text(file.read(), version)
    path = os.path.join(dist, archive_name(version) + ".zip")
    with open(path, "wb") as file:
        file.write(archive(version, files, install))
    print(path)


if __name__ == "__main__":
    main(sys.argv)
