"""The contrast tool's measures: WCAG 2 contrast ratios, the sample passage's stretches, and the
colours it takes as a stretch's text and ground."""
import importlib.machinery
import os
import types
import unittest

# The tool is a script without a .py suffix: loaded by its path.
PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contrast")
contrast = types.ModuleType("contrast")
contrast.__file__ = PATH
importlib.machinery.SourceFileLoader("contrast", PATH).exec_module(contrast)

WHITE, BLACK = (255, 255, 255), (0, 0, 0)


class RatioTest(unittest.TestCase):
    def test_wcag_figures(self):
        # Figures as WCAG 2 states them or as its formula gives them, worked out by hand.
        cases = [
            (WHITE, BLACK, 21.0),
            (BLACK, BLACK, 1.0),
            ((0x76, 0x76, 0x76), WHITE, 4.54),  # the lightest grey with 4.5:1 on white
            ((0x77, 0x77, 0x77), WHITE, 4.48),
            ((202, 202, 202), WHITE, 1.64),     # the shade on a white window
            ((24, 24, 24), BLACK, 1.18),        # the insertion box's ground and its inner rule
            ((255, 255, 0), BLACK, 19.56),
        ]
        for a, b, expected in cases:
            with self.subTest(a=a, b=b):
                self.assertAlmostEqual(expected, contrast.ratio(a, b), places=2)
                self.assertAlmostEqual(contrast.ratio(a, b), contrast.ratio(b, a))


class SampleTest(unittest.TestCase):
    def test_the_stretches_where_the_box_shows_them(self):
        text, _, _ = contrast.strip(contrast.PASSAGE)
        self.assertTrue(text.startswith("Plain words, the chosen answer and box one or box two.\r\n"))
        expected = {
            "answer": "the chosen answer", "insertion box": "box one",
            "key insertion box": "box two", "underline": "underlined words",
            "bold": "bold words", "shade": "shaded words", "key answer": "The key answer",
            "plain": "Plain",
        }
        found = contrast.stretches()
        for name, words in expected.items():
            lo, hi = found[name]
            self.assertEqual(words, text[lo:hi], name)
        # Each arrow stands on the first of the blanks its icon covers.
        for name in ("black arrow", "yellow arrow"):
            lo, _ = found[name]
            self.assertEqual("    ", text[lo:lo + 4], name)


class ColoursTest(unittest.TestCase):
    def test_ground_and_text_of_a_cell(self):
        # A glyph's full colour, its blended edge and the ground around it.
        cells = [BLACK] * 20 + [WHITE] * 3 + [(128, 128, 128)] * 5
        self.assertEqual(BLACK, contrast.mode(cells))
        self.assertEqual(WHITE, contrast.strongest(cells, BLACK))


if __name__ == "__main__":
    unittest.main()
