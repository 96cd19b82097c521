"""The authoring kit's own rules: what it holds, in which order, and its text files as Notepad
shows them."""
import hashlib
import io
import os
import sys
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import authorkit  # noqa: E402
import distzip  # noqa: E402

PROGRAMS = {name: f"the bytes of {name}".encode() for name in authorkit.PROGRAMS}


class KitTest(unittest.TestCase):
    def setUp(self):
        self.sources = authorkit.source_entries(authorkit.ROOT, "1.2.3")
        self.zip = zipfile.ZipFile(io.BytesIO(authorkit.kit("1.2.3", PROGRAMS, self.sources)))
        self.folder = "courseext-1.2.3-authoring-win32/"

    def test_readme_first_then_the_programs_the_guides_the_examples_and_the_sums(self):
        files = [n[len(self.folder):] for n in self.zip.namelist() if not n.endswith("/")]
        self.assertEqual(["README.txt", "coursehost.exe", "edit.dll", "lxqshort.dll",
                          "sysprobe.dll", "cursorhop.dll", "docs/functions.md",
                          "docs/passage-markup.md", "docs/script-language.md"], files[:9])
        self.assertEqual("SHA256SUMS", files[-1])
        self.assertIn("docs/pictures/utf8.png", files)
        self.assertIn("examples/demo.course", files)
        self.assertIn("examples/passage.txt", files)
        self.assertIn("examples/passages/odd.txt", files)
        self.assertIn("examples/encoding/dust-utf8.txt", files)
        # Every subfolder has its entry before its first file.
        names = self.zip.namelist()
        for sub in ("docs/", "docs/pictures/", "examples/", "examples/passages/"):
            first = min(i for i, n in enumerate(names) if n.startswith(self.folder + sub)
                        and not n.endswith("/"))
            self.assertLess(names.index(self.folder + sub), first, sub)

    def test_the_readme_starts_with_the_two_commands_and_has_the_version(self):
        readme = self.zip.read(self.folder + "README.txt").decode("ascii")
        self.assertTrue(readme.startswith("Course authoring kit 1.2.3 for Windows\r\n"))
        top = readme.split("\r\n")[:12]
        self.assertIn("  coursehost.exe --passage passages --html report.html", top)
        self.assertIn("  coursehost.exe lesson.course", top)
        self.assertNotIn("\n", readme.replace("\r\n", ""))

    def test_text_files_in_cr_lf_passages_as_they_are(self):
        for name in ("docs/functions.md", "examples/demo.course"):
            data = self.zip.read(self.folder + name)
            self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), name)
        with open(os.path.join(authorkit.ROOT, "examples", "passages", "odd.txt"), "rb") as f:
            self.assertEqual(f.read(), self.zip.read(self.folder + "examples/passages/odd.txt"))

    def test_sums_of_every_file(self):
        sums = self.zip.read(self.folder + "SHA256SUMS").decode("ascii").splitlines()
        files = [n for n in self.zip.namelist() if not n.endswith("/") and
                 not n.endswith("SHA256SUMS")]
        self.assertEqual(len(files), len(sums))
        for line, name in zip(sums, files):
            self.assertEqual(f"{hashlib.sha256(self.zip.read(name)).hexdigest()}  "
                             f"{name[len(self.folder):]}", line)

    def test_entries_as_in_the_release_archive(self):
        for info in self.zip.infolist():
            self.assertEqual(distzip.FIXED_TIME, info.date_time)
            self.assertEqual(0o40755 if info.is_dir() else 0o100644, info.external_attr >> 16)


if __name__ == "__main__":
    unittest.main()
