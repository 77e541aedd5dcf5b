"""The colour-vision palettes seen as their players see them: each palette is picked on the Options
screen with the game's own button, the next run starts a town level and a mall level with it, and
on the screenshots, simulated for the matching deficiency (tools/colour_vision), the beacon stands
out from what surrounds it by WCAG's 3:1. With the palette off it does so for ordinary colour
vision too; the palette-off figures under the three simulations (the "before") are printed."""

import os
import sys

from e2e_support import MalldayDriver, Tally, game_binary

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "colour_vision"))
import colour_vision  # noqa: E402

os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")  # screenshots without a display

TOWN, MALL = 4, 1  # the parking lot with the beacon over the sky line; the mall's walkway


def main():
    tally = Tally()
    binary = os.path.abspath(game_binary())
    figures = {}
    with tally.case("every palette is picked, kept across a restart and shot in town and in the mall"):
        out = os.path.join(os.environ.get("TMPDIR", "/tmp"), "mallday-colour-vision-%d" % os.getpid())
        figures = colour_vision.measure(binary, [TOWN, MALL], out, driver_class=MalldayDriver, keep_pictures=False)
    if figures:
        print(colour_vision.table(figures))
    for level, place in ((TOWN, "town"), (MALL, "mall")):
        for palette in colour_vision.PALETTES[1:]:
            with tally.case("%s: the beacon stands out seen with %s in its palette" % (place, palette)):
                ratio = figures[(level, palette)][palette]
                assert ratio is not None, "no beacon pixels found"
                assert ratio >= colour_vision.GOAL, "contrast %.2f:1, under %.1f:1" % (ratio, colour_vision.GOAL)
        with tally.case("%s: the beacon stands out with the palette off, and is measured in all four views" % place):
            for view in ["normal"] + colour_vision.PALETTES[1:]:
                assert figures[(level, view)]["off"] is not None, view
            ratio = figures[(level, "normal")]["off"]
            assert ratio >= colour_vision.GOAL, "contrast %.2f:1, under %.1f:1" % (ratio, colour_vision.GOAL)
    tally.finish()


if __name__ == "__main__":
    main()
