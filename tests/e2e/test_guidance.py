"""Finding the way from the screen alone, with the game's own inputs: the distance beside the
countdown falls as the player walks; the arrow lies on the ground by the walker and ahead of the
buggy, the taxi, the car and the motorbike; a mark off screen gets a pointer clear of every widget;
the round map goes and comes back with its switch in the pause dialog."""

import math

from e2e_support import Tally, game_binary
from level_play import MalldayDriver, active, axes, position, start_level
from level_routes import board, player, vehicle

ARROW = "World/WayFinding/Arrow"
DISTANCE = "HUD/MainUI/DistancePanel/DistanceText"
WIDGETS = ["HUD/MainUI/Controls/WalkControls/WalkStick", "HUD/MainUI/PauseButton", "HUD/MainUI/ObjectivesButton",
           "HUD/MainUI/TimerPanel", "HUD/MainUI/DistancePanel", "HUD/MainUI/MiniMap", "TestAds/Banner"]


def text(game, path):
    return game.check({"cmd": "get", "path": path, "component": "UiText", "field": "text"})["value"]


def metres(game):
    shown = text(game, DISTANCE)
    assert shown.endswith(" m") and shown[:-2].isdigit(), "the distance reads %r" % shown
    return int(shown[:-2])


def rect(game, path):
    return game.check({"cmd": "find", "path": path})["object"].get("screenRect")


def overlaps(a, b):
    return a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and \
        a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"]


def ground_gap(game, who):
    """How far the arrow lies from `who` on the ground, and its height."""
    a, w = position(game, ARROW), position(game, who)
    return math.hypot(a[0] - w[0], a[2] - w[2]), a[1]


def arrow_follows(game, who, gap):
    """The arrow is laid afresh each frame it shows: it keeps `gap` metres from `who` as they move."""
    before = position(game, ARROW)
    game.check({"cmd": "run", "seconds": 1.0})
    after = position(game, ARROW)
    assert math.dist(before, after) > 1.0, "the arrow stayed behind at %r" % (after,)
    seen, height = ground_gap(game, who)
    assert abs(seen - gap) < 0.6, "the arrow lies %.1f m from %s, not %.1f" % (seen, who, gap)
    assert 0.0 < height < 0.5, "the arrow is at height %.2f, not on the ground" % height


def walking(game):
    start_level(game)
    first = metres(game)
    axes(game, 0, 1)
    arrow_follows(game, player(0), 1.6)
    game.check({"cmd": "run", "seconds": 2.0})
    axes(game, 0, 0)
    walked = metres(game)
    assert walked < first - 3, "the distance read %d m, then %d m after walking towards it" % (first, walked)


def riding(level):
    def ride(game):
        start_level(game)
        board(game, level)
        assert text(game, DISTANCE).endswith(" m")
        axes(game, 0, 1)
        arrow_follows(game, vehicle(level), 14.0)
        axes(game, 0, 0)
    return ride


def pointer_clear(game):
    start_level(game)
    game.check({"cmd": "run", "seconds": 0.2})
    shown = rect(game, "HUD/MainUI/MarkPointer/Arrow")
    assert shown, "the boarding point behind the camera has no pointer"
    for widget in WIDGETS:
        r = rect(game, widget)
        assert r is None or not overlaps(shown, r), "the pointer %r lies over %s %r" % (shown, widget, r)
    game.check({"cmd": "screenshot", "file": "pointer.png"})


def map_switch(game):
    start_level(game)
    game.check({"cmd": "run", "seconds": 0.2})
    assert active(game, "HUD/MainUI/MiniMap/Disc"), "no map at the start"
    for want, label in [(False, "Map: Off"), (True, "Map: On")]:
        game.check({"cmd": "press", "path": "HUD/MainUI/PauseButton"})
        game.check({"cmd": "press", "path": "HUD/PauseScreen/Panel/MapSwitch"})
        assert text(game, "HUD/PauseScreen/Panel/MapSwitch/Label") == label
        assert game.check({"cmd": "prefs"})["prefs"].get("kKEYHIDEMAP", 0) == (0 if want else 1)
        game.check({"cmd": "press", "path": "HUD/PauseScreen/Panel/Resume"})
        game.check({"cmd": "run", "seconds": 0.2})
        assert active(game, "HUD/MainUI/MiniMap/Disc") == want, "the map did not follow its switch"
        assert active(game, "HUD/MainUI/MiniMap/Target") == want


def main():
    tally = Tally()
    cases = [("the distance falls while walking and the arrow lies by the feet, level 0", 0, walking),
             ("the arrow ahead of the buggy, level 1", 1, riding(1)),
             ("the arrow ahead of the taxi, level 3", 3, riding(3)),
             ("the arrow ahead of the car, level 4", 4, riding(4)),
             ("the arrow ahead of the motorbike, level 9", 9, riding(9)),
             ("a boarding point off screen gets a pointer clear of the widgets, level 3", 3, pointer_clear),
             ("the map's switch in the pause dialog, level 2", 2, map_switch)]
    for name, level, run in cases:
        with MalldayDriver(game_binary(), scene="Gameplay", level=level) as game:
            with tally.case(name):
                run(game)
    tally.finish()


if __name__ == "__main__":
    main()
