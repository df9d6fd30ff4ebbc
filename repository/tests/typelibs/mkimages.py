#!/usr/bin/env python3
"""Writes the icon and bitmaps of the PE fixture into the folder given: a 16 by 16 icon of
32-bit pixels, a 4 by 2 bitmap and an 8 by 8 green one of 24-bit pixels, each in its file
format."""
import struct
import sys


def dib(width, height, bits, pixels, mask=b""):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def bmp_file(bitmap_dib):
    return b"BM" + struct.pack("<IHHI", 14 + len(bitmap_dib), 0, 0, 54) + bitmap_dib


def main(folder):
    size = 16
    pixels = b"".join(struct.pack("<BBBB", x * 16, y * 16, 128, 255) for y in range(size) for x in range(size))
    mask = b"\0" * (4 * size)
    image = dib(size, 2 * size, 32, pixels, mask)
    icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image
    with open(f"{folder}/widget.ico", "wb") as f:
        f.write(icon)
    rows = b"".join(bytes([10 * x, 20 * y, 200]) * 1 for y in range(2) for x in range(4))
    with open(f"{folder}/widget.bmp", "wb") as f:
        f.write(bmp_file(dib(4, 2, 24, rows)))
    green = bytes([0, 160, 0]) * (8 * 8)
    with open(f"{folder}/widget5.bmp", "wb") as f:
        f.write(bmp_file(dib(8, 8, 24, green)))


if __name__ == "__main__":
    main(sys.argv[1])
