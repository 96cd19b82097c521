"""The tour's page: steps found in the course, each picture with its size, caption and step."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import demopage  # noqa: E402


def write_png(path, width, height):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + b"\xff\xff\xff" * width for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class StepsTest(unittest.TestCase):
    def test_steps(self):
        cases = [
            ('-- caption: One\nscreenshot "a.png"\n', [("a.png", "One")]),
            ('-- caption: Whole\nwait 10\nscreenshot screen "s.png"\n-- caption: B\nscreenshot "b.png"',
             [("s.png", "Whole"), ("b.png", "B")]),
            ("print 1\n", []),
        ]
        for course, steps in cases:
            self.assertEqual(steps, demopage.steps(course), course)

    def test_a_screenshot_without_caption_is_refused(self):
        for course in ['screenshot "a.png"', '-- caption: A\nscreenshot "a.png"\nscreenshot "b.png"']:
            with self.assertRaises(ValueError, msg=course):
                demopage.steps(course)


class PageTest(unittest.TestCase):
    def test_pictures_captions_and_assignments(self):
        with tempfile.TemporaryDirectory() as folder:
            write_png(os.path.join(folder, "a.png"), 3, 2)
            write_png(os.path.join(folder, "b.png"), 5, 4)
            with open(os.path.join(folder, "tour.txt"), "w") as f:
                f.write('a.png assigned: currentAnswer=1; scrollMonitor="End"\n'
                        "sysprobe: 2 & 3\nb.png assigned: \n")
            with open(os.path.join(folder, "transcript.txt"), "w") as f:
                f.write("currentAnswer\tnumber\t1\n")
            page = demopage.page('-- caption: A <one>\nscreenshot "a.png"\n'
                                 '-- caption: B\nscreenshot "b.png"\n', folder)
        self.assertIn('<img src="a.png" width="3" height="2" alt="A &lt;one&gt;">'
                      "<figcaption>A &lt;one&gt;</figcaption>", page)
        self.assertIn('<img src="b.png" width="5" height="4" alt="B">', page)
        self.assertIn("<pre>currentAnswer=1\nscrollMonitor=&quot;End&quot;</pre>", page)
        self.assertIn("<pre>(nothing assigned)</pre><p>The tour printed:</p>"
                      "<pre>sysprobe: 2 &amp; 3</pre>", page)
        self.assertEqual(1, page.count("The tour printed:"))
        self.assertIn("currentAnswer\tnumber\t1", page)
        self.assertNotIn("<script", page)

    def test_a_missing_or_broken_picture_is_an_error(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "tour.txt"), "w") as f:
                f.write("")
            course = '-- caption: A\nscreenshot "a.png"\n'
            with self.assertRaises(OSError):
                demopage.page(course, folder)
            with open(os.path.join(folder, "a.png"), "wb") as f:
                f.write(b"GIF89a" + bytes(30))
            with self.assertRaises(ValueError):
                demopage.page(course, folder)


if __name__ == "__main__":
    unittest.main()
