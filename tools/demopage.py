#!/usr/bin/env python3
"""demopage.py COURSE FOLDER: writes FOLDER/index.html for a tour that ran in FOLDER.

Each step of the course is a "-- caption: TEXT" line followed by its `screenshot "NAME"`; the
tour prints "NAME assigned: ..." with what the extensions assigned in that step (tour.txt), and
what else it prints before that line belongs to the step too.
The page is plain HTML: no scripts, nothing from the network.
"""
import html
import os
import re
import struct
import sys

CAPTION = re.compile(r"^-- caption: (.+?)\s*$")
SCREENSHOT = re.compile(r'^screenshot (?:screen )?"([^"]+)"')
ASSIGNED = re.compile(r"^(\S+\.png) assigned: ?(.*)$")


def png_size(path):
    """Width and height from a PNG's header; raises ValueError when it is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def steps(course):
    """(picture, caption) in the order the course takes them."""
    found, caption = [], None
    for line in course.splitlines():
        match = CAPTION.match(line)
        if match:
            caption = match.group(1)
            continue
        match = SCREENSHOT.match(line)
        if match:
            if caption is None:
                raise ValueError(f'screenshot "{match.group(1)}" has no caption')
            found.append((match.group(1), caption))
            caption = None
    return found


def page(course, folder):
    printed = open(os.path.join(folder, "tour.txt"), encoding="latin-1").read()
    assigned, told, lines = {}, {}, []
    for line in printed.splitlines():
        match = ASSIGNED.match(line)
        if match:
            assigned[match.group(1)], told[match.group(1)] = match.group(2), lines
            lines = []
        elif line.strip():
            lines.append(line)
    transcript = ""
    if os.path.exists(os.path.join(folder, "transcript.txt")):
        transcript = open(os.path.join(folder, "transcript.txt"), encoding="latin-1").read()
    out = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">',
           "<title>The demonstration tour</title>",
           "<style>body{font-family:sans-serif;margin:1em 2em}section{display:flex;gap:1.5em;"
           "margin:1.5em 0;align-items:flex-start}img{border:1px solid #888}"
           "pre{white-space:pre-wrap;background:#f4f4f4;padding:.5em;min-width:16em;"
           "max-width:36em}</style>",
           "</head><body>", "<h1>The demonstration tour</h1>",
           "<p>What a course sees of each extension, step by step: the picture of the screen, "
           "what it shows, and the variables the extensions assigned in that step, as the "
           "course would read them. Vidlaunch, the display-mode launcher, starts the course "
           "itself and has no step here. Made by <code>make demo</code> from "
           "<code>examples/demo.course</code>.</p>"]
    for picture, caption in steps(course):
        width, height = png_size(os.path.join(folder, picture))
        values = assigned.get(picture, "")
        variables = "\n".join(values.split("; ")) if values else "(nothing assigned)"
        out += ["<section>",
                f'<figure><img src="{html.escape(picture)}" width="{width}" height="{height}" '
                f'alt="{html.escape(caption)}"><figcaption>{html.escape(caption)}</figcaption>'
                "</figure>",
                f"<div><h2>{html.escape(picture)}</h2><p>Variables assigned:</p>"
                f"<pre>{html.escape(variables)}</pre>"
                + (f"<p>The tour printed:</p><pre>{html.escape(chr(10).join(told[picture]))}</pre>"
                   if told.get(picture) else "") + "</div>",
                "</section>"]
    out += ["<h2>The whole transcript</h2>",
            "<p>Every assignment an extension made, in order: name, kind, value.</p>",
            f"<pre>{html.escape(transcript) or '(empty)'}</pre>", "</body></html>", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    course, folder = argv
    try:
        text = page(open(course, encoding="latin-1").read(), folder)
    except (OSError, ValueError) as e:
        print(f"demopage: {e}", file=sys.stderr)
        return 1
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
