"""The version resource checks of the shipped files."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import versioninfo  # noqa: E402


def good_info(file_name="lxqshort.dll", version="1.2.3"):
    return {"fixed": {"FileVersion": versioninfo.numbers(version),
                      "ProductVersion": versioninfo.numbers(version)},
            "tables": {"040904b0": {
                "CompanyName": "us", "FileDescription": "what it is", "LegalCopyright": "(C) us",
                "ProductName": "the product", "FileVersion": version, "ProductVersion": version,
                "OriginalFilename": file_name,
                "InternalName": os.path.splitext(file_name)[0]}},
            "translations": {"040904b0"}}


class VersionFaultsTest(unittest.TestCase):
    def test_numbers_fill_four(self):
        self.assertEqual((1, 2, 3, 0), versioninfo.numbers("1.2.3"))
        self.assertEqual((1, 0, 0, 0), versioninfo.numbers("1"))
        self.assertEqual((1, 2, 3, 4), versioninfo.numbers("1.2.3.4"))

    def test_a_file_as_built_is_right(self):
        self.assertEqual([], versioninfo.faults(good_info(), "1.2.3", "lxqshort.dll"))
        self.assertEqual([], versioninfo.faults(good_info("Vidlaunch.exe"), "1.2.3",
                                                "Vidlaunch.exe"))

    def test_each_fault_is_named(self):
        def change(edit):
            info = good_info()
            edit(info)
            return info

        strings = lambda info: info["tables"]["040904b0"]  # noqa: E731
        cases = [
            ("no resource", None, "carries no version resource"),
            ("older fixed version",
             change(lambda i: i["fixed"].update(FileVersion=(1, 2, 2, 0))),
             "fixed FileVersion is 1.2.2.0, not 1.2.3.0"),
            ("older product version",
             change(lambda i: i["fixed"].update(ProductVersion=(1, 0, 0, 0))),
             "fixed ProductVersion is 1.0.0.0, not 1.2.3.0"),
            ("older string", change(lambda i: strings(i).update(FileVersion="1.2.2")),
             "version string FileVersion is '1.2.2', not '1.2.3'"),
            ("another file's resource",
             change(lambda i: strings(i).update(OriginalFilename="edit.dll")),
             "version string OriginalFilename is 'edit.dll', not 'lxqshort.dll'"),
            ("internal name with extension",
             change(lambda i: strings(i).update(InternalName="lxqshort.dll")),
             "version string InternalName is 'lxqshort.dll', not 'lxqshort'"),
            ("no maker", change(lambda i: strings(i).pop("CompanyName")),
             "version string CompanyName is missing or empty"),
            ("blank description", change(lambda i: strings(i).update(FileDescription=" ")),
             "version string FileDescription is missing or empty"),
            ("strings Explorer cannot find", change(lambda i: i.update(translations={"04090000"})),
             "version strings in 040904b0, which the translation list (04090000) does not name"),
            ("no strings", change(lambda i: i.update(tables={})),
             "version resource has no strings"),
        ]
        for label, info, fault in cases:
            with self.subTest(label):
                self.assertEqual([fault], versioninfo.faults(info, "1.2.3", "lxqshort.dll"))


if __name__ == "__main__":
    unittest.main()
