#!/usr/bin/env python3
"""Draws the installed page's icons (the manifest's 192 and 512 px PNGs) in the game's colours:
the loading bar's amber tile with "MD" in the page's dark blue, standard library only. The letters
and the PNG writer are the promotion server's icon maker's, so both kinds of icon share one font.

    python3 scripts/web/make_icons.py scripts/web/page
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "promo-server"))
from make_icons import png_bytes, stamp_centred  # noqa: E402

AMBER, DARK = (0xF2, 0xB6, 0x32), (0x1D, 0x27, 0x33)


def draw(size):
    # Full-bleed (a "maskable" icon: the launcher may cut any shape out of it), letters inside the
    # middle 60 % so a round mask keeps them whole.
    pixels = [[AMBER + (255,)] * size for _ in range(size)]
    text = "MD"
    stamp_centred(pixels, text, size * 6 // 10 // (len(text) * 6 - 1), DARK + (255,))
    return pixels


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "scripts/web/page")
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png_bytes(draw(size)))


if __name__ == "__main__":
    main()
