#!/usr/bin/env python3
"""How well the way's beacon stands out for every eye, measured on the game's own screenshots.

For each colour-vision palette of the Options screen the game is started with that palette chosen,
a level is played to where the beacon is in view, and a screenshot is taken. The picture is then
seen as a viewer with the matching colour-vision deficiency sees it (the Machado, Oliveira and
Fernandes 2009 matrices at severity 1.0, applied in linear RGB), and the WCAG contrast ratio of the
beacon against what surrounds it is measured: the beacon's pixels (those of its chevron's colour
inside the rectangle the driver's `seen` gives for it, told apart by a second screenshot of the
same moment without the beacon) against a ring of pixels around that rectangle, each side's
relative luminance averaged.

    python3 tools/colour_vision/colour_vision.py build/mallday [--out DIR] [--level N ...]

prints a table of views × palettes and leaves the screenshots and their simulations in DIR.
Pure Python (zlib and struct), like the end-to-end tests that import it.
"""

import argparse
import os
import struct
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "automation"))
import png_pixels  # noqa: E402

# The stored option and its values, as the game keeps them (PlayerOptions::kColourVision).
OPTION_KEY = "optColourVision"
PALETTES = ["off", "protanopia", "deuteranopia", "tritanopia"]
# The Options screen's button that cycles the palette, and the label it shows for each.
BUTTON = "MenusUI/OptionsScreen/Panel/ColourVision"
LABELS = {"off": "Colour vision: Off", "protanopia": "Colour vision: Protanopia",
          "deuteranopia": "Colour vision: Deuteranopia", "tritanopia": "Colour vision: Tritanopia"}
BEACON = "World/WayFinding/Beacon"

# Machado et al. 2009, severity 1.0, for linear RGB.
MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}

RING = 10          # pixels of the ring around the beacon's rectangle
MATCH = 40         # how far (per 8-bit channel) a pixel may be from the chevron's colour to count as it
CHANGED = 12       # how far a pixel must move when the beacon is hidden to count as drawn by it
GOAL = 3.0         # WCAG's ratio for graphical objects that must be seen


# --- colour ---------------------------------------------------------------------------------------

def to_linear(c8):
    c = c8 / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb8(linear):
    linear = min(1.0, max(0.0, linear))
    c = linear * 12.92 if linear <= 0.0031308 else 1.055 * linear ** (1 / 2.4) - 0.055
    return int(round(c * 255))


LINEAR = [to_linear(i) for i in range(256)]


def simulate_linear(rgb8, kind):
    """The linear RGB (clipped to 0..1) an eye with deficiency `kind` sees for an sRGB pixel;
    `kind` None is normal vision."""
    lin = [LINEAR[c] for c in rgb8]
    if kind is None:
        return lin
    return [min(1.0, max(0.0, sum(m * v for m, v in zip(row, lin)))) for row in MACHADO[kind]]


def luminance(linear):
    r, g, b = linear
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(l1, l2):
    hi, lo = max(l1, l2), min(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def simulate_image(rows, kind):
    """The picture as seen with deficiency `kind`, back in sRGB, for looking at."""
    cache = {}
    out = []
    for row in rows:
        line = []
        for px in row:
            seen = cache.get(px)
            if seen is None:
                seen = cache[px] = tuple(to_srgb8(c) for c in simulate_linear(px, kind))
            line.append(seen)
        out.append(line)
    return out


# --- measuring ------------------------------------------------------------------------------------

def beacon_contrast(rows, without, rect, chevron8, kind):
    """The WCAG contrast of the beacon against its surroundings seen with deficiency `kind` (None:
    normal vision). `rows` is the picture as drawn and `without` the same moment with the beacon
    hidden, `rect` the beacon's window rectangle (`seen`'s screenRect) and `chevron8` the sRGB
    colour its chevron is drawn in. The beacon's pixels are those inside the rectangle that the
    beacon changed and that show the chevron's colour (not the faint column, which lets the world
    through); the ring is `RING` pixels around the rectangle, less any of the beacon's own.
    Returns (ratio or None, beacon pixels, ring pixels)."""
    height, width = len(rows), len(rows[0])
    x0, y0 = max(0, int(rect["x"])), max(0, int(rect["y"]))
    x1 = min(width, int(rect["x"] + rect["width"] + 0.999))
    y1 = min(height, int(rect["y"] + rect["height"] + 0.999))

    def near(px, colour, limit):
        return max(abs(a - b) for a, b in zip(px, colour)) <= limit

    def drawn_by_beacon(x, y):
        return not near(rows[y][x], without[y][x], CHANGED) and near(rows[y][x], chevron8, MATCH)

    beacon = [rows[y][x] for y in range(y0, y1) for x in range(x0, x1) if drawn_by_beacon(x, y)]
    ring = [rows[y][x]
            for y in range(max(0, y0 - RING), min(height, y1 + RING))
            for x in range(max(0, x0 - RING), min(width, x1 + RING))
            if not (x0 <= x < x1 and y0 <= y < y1) and near(rows[y][x], without[y][x], CHANGED)]
    if not beacon or not ring:
        return None, len(beacon), len(ring)

    cache = {}

    def mean_luminance(pixels):
        total = 0.0
        for px in pixels:
            l = cache.get(px)
            if l is None:
                l = cache[px] = luminance(simulate_linear(px, kind))
            total += l
        return total / len(pixels)

    return contrast(mean_luminance(beacon), mean_luminance(ring)), len(beacon), len(ring)


# --- pictures -------------------------------------------------------------------------------------

def read_png(path):
    """Rows of (r, g, b) tuples of a screenshot."""
    return png_pixels.read_png(path)[2]


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


# --- playing --------------------------------------------------------------------------------------

def choose_palette(driver_class, binary, data_dir, palette):
    """Picks `palette` as a player does: Settings, Options, the colour-vision button pressed until
    it shows. Returns the label read off the button."""
    with driver_class(binary, scene="Menus", data_dir=data_dir) as game:
        game.check({"cmd": "run", "seconds": 0.2})
        game.check({"cmd": "press", "path": "MenusUI/MainMenuScreen/Settings"})
        game.check({"cmd": "press", "path": "MenusUI/SettingsScreen/Options"})
        label = None
        for _ in range(len(PALETTES)):
            label = game.check({"cmd": "get", "path": BUTTON + "/Label", "component": "UiText", "field": "text"})["value"]
            if label == LABELS[palette]:
                break
            game.check({"cmd": "press", "path": BUTTON})
        game.quit()
    return label


def shoot_level(driver_class, binary, data_dir, level, name):
    """Starts `level` with the stored options (a fresh run, so the choice is read back from the
    store), plays its first moments and takes two screenshots of one moment: with the beacon and
    without it, so its pixels are told from a look-alike behind it (a yellow lane line). Returns
    (rows with the beacon, rows without, the beacon's rectangle, its chevron's colour)."""
    with driver_class(binary, scene="Gameplay", level=level, data_dir=data_dir, headless=False) as game:
        game.check({"cmd": "until", "path": "HUD/ObjectiveScreen", "active": True, "timeout": 2})
        game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
        game.check({"cmd": "run", "seconds": 0.8})
        # The world stands still and the chevron stops turning; only its bob (a hundredth of a
        # metre a frame) moves between the frames below.
        game.check({"cmd": "timeScale", "value": 0})
        game.check({"cmd": "set", "path": BEACON, "component": "WayBeacon", "field": "spinSpeed", "value": 0.0})
        game.check({"cmd": "screenshot", "file": name})
        seen = game.check({"cmd": "seen", "path": BEACON})
        if not seen.get("onScreen"):
            raise AssertionError("level %d: the beacon is not in view: %r" % (level, seen))
        chevron = game.check({"cmd": "get", "path": BEACON, "component": "MeshRenderer", "field": "color"})["value"]
        game.check({"cmd": "set", "path": BEACON, "component": "WayBeacon", "field": "enabled", "value": False})
        game.check({"cmd": "screenshot", "file": "without-" + name})
        game.quit()
    shots = os.path.join(data_dir, "screenshots")
    # Scene colours are sRGB and an unlit mesh is drawn in its colour as it stands.
    colour8 = tuple(int(round(min(1.0, max(0.0, c)) * 255)) for c in chevron[:3])
    return (read_png(os.path.join(shots, name)), read_png(os.path.join(shots, "without-" + name)),
            seen["screenRect"], colour8)


def measure(binary, levels, out_dir, driver_class=None, keep_pictures=True):
    """{(level, view): {palette: ratio}} where a view is "normal" or a deficiency, and the pictures
    looked at under out_dir. Each palette is measured in the views it is meant for (off in normal
    vision) and off in every simulation, as the "before"."""
    if driver_class is None:
        from mallday_driver import MalldayDriver as driver_class
    if keep_pictures:
        os.makedirs(out_dir, exist_ok=True)
    figures = {}
    for palette in PALETTES:
        with tempfile.TemporaryDirectory(prefix="mallday-vision-") as data_dir:
            measure_palette(driver_class, binary, data_dir, palette, levels, out_dir, keep_pictures, figures)
    return figures


def measure_palette(driver_class, binary, data_dir, palette, levels, out_dir, keep_pictures, figures):
    """One palette, picked on the Options screen, in every level; its figures go into `figures`."""
    label = choose_palette(driver_class, binary, data_dir, palette)
    if label != LABELS[palette]:
        raise AssertionError("the Options screen's button reads %r, not %r" % (label, LABELS[palette]))
    for level in levels:
        name = "level%d-%s.png" % (level, palette)
        rows, without, rect, chevron = shoot_level(driver_class, binary, data_dir, level, name)
        if keep_pictures:
            write_png(os.path.join(out_dir, name), rows)
        views = [None] + list(MACHADO) if palette == "off" else [palette]
        for kind in views:
            ratio, _, _ = beacon_contrast(rows, without, rect, chevron, kind)
            figures.setdefault((level, kind or "normal"), {})[palette] = ratio
            if keep_pictures and kind:
                write_png(os.path.join(out_dir, "level%d-%s-seen-%s.png" % (level, palette, kind)),
                          simulate_image(rows, kind))


def table(figures):
    lines = ["| view | " + " | ".join(PALETTES) + " |", "|---" * (len(PALETTES) + 1) + "|"]
    for (level, view), by_palette in sorted(figures.items(), key=lambda kv: (kv[0][0], kv[0][1] != "normal", kv[0][1])):
        cells = ["%.2f" % by_palette[p] if by_palette.get(p) else "" for p in PALETTES]
        lines.append("| level %d, %s | %s |" % (level, view, " | ".join(cells)))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--out", default="colour-vision")
    parser.add_argument("--level", type=int, action="append", help="level index (default: 4 in town, 1 in the mall)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")  # no window to draw in: draw off screen
    figures = measure(os.path.abspath(args.binary), args.level or [4, 1], args.out)
    print(table(figures))
    print("pictures in %s" % os.path.abspath(args.out))


if __name__ == "__main__":
    main()
