"""The release archive's own rules: what it holds, and nothing of the machine that made it."""
import hashlib
import io
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import distzip  # noqa: E402


FILES = {name: f"the bytes of {name}".encode() * (index + 1)
         for index, name in enumerate(distzip.DELIVERABLES)}


class ArchiveTest(unittest.TestCase):
    def setUp(self):
        with open(distzip.INSTALL_TEMPLATE, encoding="ascii") as file:
            self.install = distzip.install_text(file.read(), "1.2.3")
        self.zip = zipfile.ZipFile(io.BytesIO(distzip.archive("1.2.3", FILES, self.install)))

    def test_one_folder_with_the_six_deliverables_their_sums_and_the_guide(self):
        folder = "courseext-1.2.3-win32/"
        self.assertEqual([folder] + [folder + name for name in distzip.DELIVERABLES]
                         + [folder + "INSTALL.txt", folder + "SHA256SUMS"], self.zip.namelist())
        for name, data in FILES.items():
            self.assertEqual(data, self.zip.read(folder + name))
        self.assertEqual(self.install, self.zip.read(folder + "INSTALL.txt"))

    def test_nothing_of_the_build_machine_in_the_entries(self):
        for info in self.zip.infolist():
            with self.subTest(info.filename):
                self.assertEqual(distzip.FIXED_TIME, info.date_time)
                self.assertEqual(3, info.create_system)
                self.assertEqual(b"", info.extra)
                mode = 0o40755 if info.is_dir() else 0o100644
                self.assertEqual(mode, info.external_attr >> 16)
        self.assertEqual(b"", self.zip.comment)

    def test_sha256sum_verifies_the_unpacked_folder(self):
        with tempfile.TemporaryDirectory() as folder:
            self.zip.extractall(folder)
            unpacked = os.path.join(folder, "courseext-1.2.3-win32")
            result = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=unpacked,
                                    capture_output=True, text=True)
            self.assertEqual(0, result.returncode, result.stdout + result.stderr)
            self.assertEqual(sorted(f"{name}: OK" for name in
                                    list(distzip.DELIVERABLES) + ["INSTALL.txt"]),
                             sorted(result.stdout.splitlines()))

    def test_sums_are_of_the_files_as_packed(self):
        sums = self.zip.read("courseext-1.2.3-win32/SHA256SUMS").decode("ascii")
        self.assertIn(f"{hashlib.sha256(FILES['edit.dll']).hexdigest()}  edit.dll\n", sums)

    def test_the_guide_names_every_file_and_the_version_in_lines_notepad_shows(self):
        text = self.install.decode("ascii")
        self.assertNotIn("@VERSION@", text)
        self.assertIn("Course runtime extensions 1.2.3", text)
        self.assertEqual(text.count("\n"), text.count("\r\n"))
        for name in list(distzip.DELIVERABLES) + ["SHA256SUMS", "LOGBOOK.DLL", "LEXIQ.DLL"]:
            self.assertIn(name, text)


if __name__ == "__main__":
    unittest.main()
