#!/usr/bin/env python3
"""Draws the promoted games' icons as PNG files: a rounded tile in the game's colour with its
initials, written with the standard library only (zlib), so the folder can be rebuilt anywhere.

    python3 make_icons.py CrossPromotion/MoreApps.json CrossPromotion/Icons
"""
import hashlib
import json
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128

# 5 x 7 bitmap letters for the initials.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "11110", "10001", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "11110", "10000", "10000", "10000", "11111"],
    "F": ["11111", "10000", "11110", "10000", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "11111", "10001", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "11100", "10010", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10001", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10010", "10001", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}


def colour_of(package):
    digest = hashlib.sha256(package.encode()).digest()
    return tuple(60 + digest[i] * 150 // 255 for i in range(3))


def initials(package):
    words = [w for w in package.split(".")[-1].replace("-", "_").split("_") if w]
    letters = "".join(w[0] for w in words).upper()
    if len(letters) < 2:
        letters = package.split(".")[-1][:2].upper()
    return "".join(c for c in letters if c in GLYPHS)[:2] or "G"


def draw(package):
    r, g, b = colour_of(package)
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    radius = 22
    for y in range(SIZE):
        for x in range(SIZE):
            dx = max(radius - x, 0, x - (SIZE - 1 - radius))
            dy = max(radius - y, 0, y - (SIZE - 1 - radius))
            if dx * dx + dy * dy <= radius * radius:
                shade = 1.0 - 0.25 * y / SIZE
                pixels[y][x] = (int(r * shade), int(g * shade), int(b * shade), 255)
    stamp_centred(pixels, initials(package), 8, (255, 255, 255, 255))
    return pixels


def stamp_centred(pixels, text, scale, colour):
    """Writes text in the bitmap letters, each dot scale pixels square, in the middle of the image."""
    width = len(text) * 6 * scale - scale
    left, top = (len(pixels[0]) - width) // 2, (len(pixels) - 7 * scale) // 2
    for i, letter in enumerate(text):
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for yy in range(scale):
                        line = pixels[top + row * scale + yy]
                        for xx in range(scale):
                            line[left + (i * 6 + col) * scale + xx] = colour


def png_bytes(pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    feed_path, out_dir = Path(sys.argv[1]), Path(sys.argv[2])
    feed = json.loads(feed_path.read_text())
    packages = sorted({p for games in feed.values() for p in games if isinstance(p, str)})
    out_dir.mkdir(parents=True, exist_ok=True)
    for package in packages:
        (out_dir / f"{package}.png").write_bytes(png_bytes(draw(package)))
    print(f"{len(packages)} icons in {out_dir}")


if __name__ == "__main__":
    main()
