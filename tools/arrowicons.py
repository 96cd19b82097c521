#!/usr/bin/env python3
"""Writes the two arrow icons of edit: arrowbk.ico (16 colours, solid black) and arrowy.ico
(256 colours, black outline around a yellow fill). Both are one 32x32 image of the same
right-pointing arrow; every other pixel is transparent.

usage: tools/arrowicons.py OUTPUT_FOLDER     (the committed icons live in edit/)
"""
import os
import struct
import sys

SIZE = 32
BLACK = (0, 0, 0)
YELLOW = (224, 192, 0)


def in_arrow(row, col):
    # The shaft, rows 6..10 from column 4 up to the head; the head, a triangle with its base
    # on column 16 from row 2 to row 14 and its tip at column 22, row 8.
    if 6 <= row <= 10 and 4 <= col <= 16:
        return True
    return 16 <= col <= 22 and abs(row - 8) <= 22 - col


def on_outline(row, col):
    # An arrow pixel with one of its four neighbours outside the arrow.
    return in_arrow(row, col) and not all(
        in_arrow(r, c) for r, c in ((row - 1, col), (row + 1, col), (row, col - 1), (row, col + 1)))


def solid_black(row, col):
    return BLACK if in_arrow(row, col) else None


def outlined_yellow(row, col):
    if not in_arrow(row, col):
        return None
    return BLACK if on_outline(row, col) else YELLOW


def icon(pixel, bits):
    """One icon file: the header, one directory entry and a DIB image with its AND mask."""
    palette_size = 1 << bits
    palette = [BLACK, YELLOW]  # index 0 also fills the transparent pixels
    palette += [(0, 0, 0)] * (palette_size - len(palette))
    index = {BLACK: 0, YELLOW: 1}

    row_bytes = SIZE * bits // 8
    mask_row_bytes = SIZE // 8  # 32 pixels: already a multiple of four bytes
    xor, mask = bytearray(), bytearray()
    for row in range(SIZE - 1, -1, -1):  # bottom-up, as DIBs are stored
        line, mask_bits = [], 0
        for col in range(SIZE):
            colour = pixel(row, col)
            line.append(0 if colour is None else index[colour])
            if colour is None:
                mask_bits |= 1 << (SIZE - 1 - col)
        if bits == 4:
            xor += bytes((line[i] << 4) | line[i + 1] for i in range(0, SIZE, 2))
        else:
            xor += bytes(line)
        mask += mask_bits.to_bytes(mask_row_bytes, "big")
    assert len(xor) == row_bytes * SIZE

    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0,
                         len(xor) + len(mask), 0, 0, palette_size, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colours + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, palette_size if bits < 8 else 0, 0, 1, bits,
                        len(image), 6 + 16)
    return directory + entry + image


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    for name, pixel, bits in (("arrowbk.ico", solid_black, 4), ("arrowy.ico", outlined_yellow, 8)):
        with open(os.path.join(argv[1], name), "wb") as out:
            out.write(icon(pixel, bits))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
