"""The arguments named in the notes for authors, as coursehost's messages quote them: every
argument of the table, in order, of its letter's kind."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import descgen  # noqa: E402
import exportstab  # noqa: E402

TABLE = r'''
function Show L SIS "result:=Show(name)"
function Again L SIS "Again( )"
function Point V UII "Point( )"
function Quiet V V "Quiet( )"
'''


def arguments(notes_text):
    table = exportstab.parse(TABLE, "demo")
    _, notes, _ = descgen.parse_notes(notes_text, table)
    return descgen.all_arguments([table], {"demo": (None, notes, [])})


NOTES = """
## Show

1. file name (string): the file. A name without a folder is looked for
   in the current folder; more here.
2. font height (number): in pixels; positive for the cell.
3. ignored (string): pass "".

## Again

1. text (string): the text itself.

Arguments 2 to 3 as for `Show`: font height, ignored.

## Point

1. window (window handle).
2. x (number),
3. y (number): the point, in `presentation` coordinates.

## Quiet

Nothing.
"""


class NoteArgumentsTest(unittest.TestCase):
    def test_each_argument_with_its_kind_and_first_clause(self):
        found = arguments(NOTES)
        self.assertEqual(("SIS", [("file name", "string", "the file"),
                                  ("font height", "number", "in pixels"),
                                  ("ignored", "string", 'pass ""')]), found["Show"])
        self.assertEqual([("text", "string", "the text itself"),
                          ("font height", "number", "in pixels"),
                          ("ignored", "string", 'pass ""')], found["Again"][1])
        # A text shared with the next argument; no text at all; backticks dropped.
        self.assertEqual([("window", "window handle", ""),
                          ("x", "number", "the point, in presentation coordinates"),
                          ("y", "number", "the point, in presentation coordinates")],
                         found["Point"][1])
        self.assertEqual(("V", []), found["Quiet"])

    def test_notes_that_disagree_with_the_table_are_refused(self):
        cases = [
            (NOTES.replace("3. ignored (string)", "3. ignored (number)"),
             'Show, argument 3 is a number in the note, "S" in the table'),
            (NOTES.replace('3. ignored (string): pass "".', ""),
             "names arguments [1, 2]"),
            (NOTES.replace("1. window (window handle).", "1. window (handle)."),
             'kind "handle"'),
            (NOTES.replace("as for `Show`", "as for `Nobody`"),
             "Again takes arguments of Nobody"),
        ]
        for text, message in cases:
            with self.assertRaises(descgen.NotesError) as caught:
                arguments(text)
            self.assertIn(message, str(caught.exception))

    def test_the_generated_table(self):
        table = exportstab.parse(TABLE, "demo")
        _, notes, _ = descgen.parse_notes(NOTES, table)
        source = descgen.arguments_source([table], {"demo": (None, notes, [])})
        self.assertIn('    {"ignored", "string", "pass \\"\\""},\n', source)
        self.assertIn('    {"Show", "SIS", 0, 3},\n', source)
        self.assertIn('    {"Again", "SIS", 3, 3},\n', source)
        self.assertIn('    {"Quiet", "V", 9, 0},\n', source)


if __name__ == "__main__":
    unittest.main()
