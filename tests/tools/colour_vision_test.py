#!/usr/bin/env python3
"""The colour-vision check's own arithmetic, on pictures small enough to reason about: WCAG's
contrast runs from 1:1 to 21:1, every simulated deficiency leaves greys grey (a mistyped matrix
entry tints them) and takes the red out of red for a protanope, and the beacon's contrast counts
the chevron's pixels inside its rectangle and the world's in the ring around it, whatever else
shares the beacon's colour.

Usage: tests/tools/colour_vision_test.py REPOSITORY_ROOT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.abspath(sys.argv[1]), "tools", "colour_vision"))
import colour_vision as cv  # noqa: E402

failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append(name)
        print("FAIL %s %s" % (name, detail))


def lum(rgb8, kind=None):
    return cv.luminance(cv.simulate_linear(rgb8, kind))


check("white on black is 21:1", abs(cv.contrast(lum((255, 255, 255)), lum((0, 0, 0))) - 21.0) < 1e-6)
check("a colour on itself is 1:1", cv.contrast(lum((40, 90, 200)), lum((40, 90, 200))) == 1.0)
for kind in cv.MACHADO:
    for grey in (0, 60, 128, 200, 255):
        seen = cv.simulate_linear((grey, grey, grey), kind)
        check("%s keeps grey %d grey" % (kind, grey), max(seen) - min(seen) < 2e-3, seen)
    check("%s keeps white white and black black in a picture" % kind,
          cv.simulate_image([[(255, 255, 255), (0, 0, 0)]], kind) == [[(255, 255, 255), (0, 0, 0)]])
red = cv.simulate_linear((255, 0, 0), "protanopia")
check("a protanope sees pure red dark and without its red", cv.luminance(red) < 0.2 and red[0] < 0.2, red)
check("red and a green of its lightness look alike to a deuteranope",
      abs(lum((200, 60, 40), "deuteranopia") - lum((110, 120, 40), "deuteranopia")) < 0.03)

# A 30 x 30 sky with a 4 x 6 navy chevron at (12, 10) inside a 10 x 14 rectangle, a lane line of
# the chevron's colour in the same rectangle that is there without the beacon too, and a spot of
# the chevron's colour in the ring that is the beacon's own (its edge past the rectangle).
SKY, NAVY, ROAD = (140, 199, 242), (0, 26, 107), (90, 90, 95)
without = [[SKY if y < 20 else ROAD for x in range(30)] for y in range(30)]
without[18][11] = NAVY                                      # the lane line, not the beacon
drawn = [row[:] for row in without]
for y in range(10, 16):
    for x in range(12, 16):
        drawn[y][x] = NAVY
drawn[7][14] = NAVY                                         # the beacon's edge in the ring
rect = {"x": 9, "y": 8, "width": 10, "height": 14}
ratio, beacon, ring = cv.beacon_contrast(drawn, without, rect, NAVY, None)
check("the chevron's 24 pixels and not the lane line", beacon == 24, beacon)
ring_pixels = [drawn[y][x] for y in range(8 - cv.RING, 22 + cv.RING) for x in range(9 - cv.RING, 19 + cv.RING)
               if 0 <= x < 30 and 0 <= y < 30 and not (9 <= x < 19 and 8 <= y < 22) and (x, y) != (14, 7)]
check("the ring is the world around the rectangle, less the beacon's own pixels", ring == len(ring_pixels),
      (ring, len(ring_pixels)))
want = cv.contrast(lum(NAVY), sum(lum(p) for p in ring_pixels) / len(ring_pixels))
check("the ratio is the chevron's luminance against the ring's mean", ratio is not None and abs(ratio - want) < 1e-9,
      (ratio, want))
check("a beacon hidden from view has no figure", cv.beacon_contrast(without, without, rect, NAVY, None)[0] is None)

print("%d failed" % len(failures) if failures else "all passed")
sys.exit(1 if failures else 0)
