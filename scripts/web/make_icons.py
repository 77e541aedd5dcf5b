#!/usr/bin/env python3
"""Draws the installed page's icons (the manifest's 192 and 512 px PNGs) in the game's colours:
the loading bar's amber tile with "MD" in the page's dark blue, standard library only.

    python3 scripts/web/make_icons.py scripts/web/page
"""
import struct
import sys
import zlib
from pathlib import Path

AMBER, DARK = (0xF2, 0xB6, 0x32), (0x1D, 0x27, 0x33)
GLYPHS = {
    "M": ["10001", "11011", "10101", "10001", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
}


def draw(size):
    # Full-bleed (a "maskable" icon: the launcher may cut any shape out of it), letters inside the
    # middle 60 % so a round mask keeps them whole.
    pixels = [[AMBER + (255,)] * size for _ in range(size)]
    text = "MD"
    scale = size * 6 // 10 // (len(text) * 6 - 1)
    width = (len(text) * 6 - 1) * scale
    left, top = (size - width) // 2, (size - 7 * scale) // 2
    for i, letter in enumerate(text):
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for yy in range(scale):
                        line = pixels[top + row * scale + yy]
                        for xx in range(scale):
                            line[left + (i * 6 + col) * scale + xx] = DARK + (255,)
    return pixels


def png_bytes(pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "scripts/web/page")
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png_bytes(draw(size)))


if __name__ == "__main__":
    main()
