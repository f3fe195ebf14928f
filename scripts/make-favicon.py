#!/usr/bin/env python3
"""Writes favicon.ico from PNG pictures of square sizes (each kept as PNG inside the
icon file, which every browser of today reads): make-favicon.py OUT.ico A.png [B.png ...]"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make-favicon.py OUT.ico A.png [B.png ...]")
    pictures = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        try:
            w, h = png_size(data)
        except ValueError as e:
            sys.exit(f"make-favicon: {name}: {e}")
        if w != h or w > 256:
            sys.exit(f"make-favicon: {name}: {w}x{h}, an icon is square and at most 256 pixels")
        pictures.append((w, data))
    out = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    for w, data in pictures:
        side = w % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(data for _, data in pictures))


if __name__ == "__main__":
    main()
