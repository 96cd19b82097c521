"""The export-table reader and the descriptor bytes it yields."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import descgen  # noqa: E402
import exportstab  # noqa: E402

TABLE = r'''
# a comment
function EditboxClear I V "EditboxClear( )\r\n\r\nThis will Clear any highlited text in the edit box."
function TP_WriteEPR V USSSL "say \"hi\" \\ there "
callback EditDlg 16
'''


class ExportTableTest(unittest.TestCase):
    def setUp(self):
        self.table = exportstab.parse(TABLE, "edit")

    def test_descriptor_bytes_are_four_nul_ended_strings(self):
        data = exportstab.descriptor_bytes(self.table.functions[0])
        self.assertEqual(76, len(data))
        self.assertTrue(data.startswith(b"\0I\0V\0EditboxClear( )\r\n\r\n"))
        self.assertTrue(data.endswith(b"edit box.\0"))
        self.assertEqual(b'\0V\0USSSL\0say "hi" \\ there \0',
                         exportstab.descriptor_bytes(self.table.functions[1]))

    def test_function_list_ends_with_an_extra_nul(self):
        one = exportstab.parse('function MoveMouse L II "x"', "cursorhop")
        self.assertEqual(b"MoveMouse\0\0", exportstab.function_list_bytes(one))

    def test_resources_are_named_in_upper_case_and_callbacks_have_none(self):
        self.assertEqual({1, "EDITBOXCLEAR", "TP_WRITEEPR"},
                         set(exportstab.descriptor_resources(self.table)))

    def test_export_bytes(self):
        self.assertEqual([("EditboxClear", 0), ("TP_WriteEPR", 20), ("EditDlg", 16)],
                         self.table.exports())

    def test_def_file_binds_plain_names_to_decorated_symbols_on_32_bit(self):
        self.assertIn(b"  TP_WriteEPR=TP_WriteEPR@20\n", descgen.def_file(self.table, "i686"))
        self.assertIn(b"  TP_WriteEPR\n", descgen.def_file(self.table, "x86_64"))

    def test_bad_lines_are_refused_with_their_place(self):
        bad = [
            'function F X V "d"',          # unknown result letter
            'function F I VI "d"',         # V mixed with arguments
            'function F I Q "d"',          # unknown argument letter
            'function F I V "\\t"',        # unknown escape
            'function F I V "a"\nfunction F I V "b"',  # listed twice
            'callback C 6',                # not whole words
            'functon F I V "d"',
            '# only a comment',
        ]
        for text in bad:
            with self.subTest(text=text):
                with self.assertRaises(exportstab.TableError):
                    exportstab.parse(text, "x")


class NotesTest(unittest.TestCase):
    """The notes for authors beside a table, which the reference puts under each function."""

    def setUp(self):
        self.table = exportstab.parse(TABLE, "edit")

    def test_introduction_and_one_note_per_function(self):
        intro, notes, missing = descgen.parse_notes(
            "What edit does.\n\n## EditboxClear\n\nPaints.\n\n## TP_WriteEPR\nSends.\n",
            self.table)
        self.assertEqual("What edit does.", intro)
        self.assertEqual({"EditboxClear": "Paints.", "TP_WriteEPR": "Sends."}, notes)
        self.assertEqual([], missing)

    def test_a_function_without_a_note_is_reported(self):
        _, _, missing = descgen.parse_notes("## TP_WriteEPR\n\n## EditboxClear\nx\n",
                                            self.table)
        self.assertEqual(["TP_WriteEPR"], missing)
        self.assertEqual(["EditboxClear", "TP_WriteEPR"],
                         descgen.parse_notes("", self.table)[2])

    def test_a_note_on_no_listed_function_or_a_second_one_is_refused(self):
        for text in ("## EditboxClear\nx\n## EditDlg\ny\n",     # a callback: not listed
                     "## editboxclear\nx\n",                    # names keep their case
                     "## EditboxClear\nx\n## EditboxClear\ny\n"):
            with self.subTest(text=text):
                with self.assertRaises(descgen.NotesError):
                    descgen.parse_notes(text, self.table)

    def test_the_reference_puts_each_note_under_its_descriptor(self):
        notes = {"edit": descgen.parse_notes("Intro.\n## EditboxClear\nPaints.\n", self.table)}
        text = descgen.reference([self.table], notes)
        self.assertIn("## edit\n\nIntro.\n\n| function |", text)
        self.assertIn("This will Clear any highlited text in the edit box.\n```\n\nPaints.\n",
                      text)


if __name__ == "__main__":
    unittest.main()
