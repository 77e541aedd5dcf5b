"""How a player gets through each level: where to walk, which way to drive, what to
tap. `play(game, level)` plays one from its objective dialog to its end with the game's own
inputs and returns the game seconds it took. Run as a script it plays the levels asked for and
prints one line each, and exits 1 when any did not complete:

    python3 tests/e2e/level_routes.py build/mallday [FIRST-LAST]
"""

import json
import os
import sys

from level_play import (MalldayDriver, active, brake, drive, ended, game_time, position, screen_point, start_level,
                        tap, until_ended, walk)

ENTRANCE = (0.0, 63.5)
FROM_HOME = [(-6.0, -129.0), (-5.5, 40.0), (-2.0, 47.0), (0.0, 58.0), ENTRANCE]
TO_PLAZA = [(-6.5, 40.0), (-3.0, 47.0), (0.0, 57.0)]
HOME_ROUTE = [(50, 56), (46, 48.5), (4, 47.5), (-2.5, 40), (-2.5, -120), (-2.5, -130)]
INTO_MALL = [(2.5, 40.0), (2.5, 49.0), (0.5, 56.0), (0.0, 63.0)]
STOP_Z = {"Grocery": 85, "Fruit": 95, "Bakery": 105, "Drinks": 115, "Household": 85, "Clothes": 95, "Toys": 105,
          "Electronics": 115}
WEST = {"Grocery", "Fruit", "Bakery", "Drinks"}
BAY_SPOTS = {"Bay3": (42.75, 74.0), "Bay4": (42.75, 71.0), "Bay10": (57.25, 74.0), "Bay12": (57.25, 68.0)}
# Each level's kind and its shops, bay or vehicle, as the level generator writes them from its table.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_table.json")) as table:
    LEVELS = json.load(table)["levels"]


def player(level):
    return "#levels.l%d_player" % level


def vehicle(level):
    return "#levels.l%d_vehicle" % level


def board(game, level, via=()):
    cp = position(game, "#levels.l%d_carPoint" % level)
    walk(game, player(level), list(via) + [(cp[0], cp[2])], stop_when=lambda: not active(game, player(level)))
    assert not active(game, player(level)), "level %d: the character never got in" % level


def walk_to_end(game, level, route):
    walk(game, player(level), route, stop_when=lambda: ended(game) or not active(game, "HUD/MainUI"))


def drive_to_end(game, level, route, **kw):
    drive(game, vehicle(level), route, stop_when=lambda: ended(game), **kw)


def shop(game, level):
    me = player(level)
    walk(game, me, [(-16.0, 72.0)], stop_when=lambda: active(game, me + ".cartInHands"))
    aisle = -6.5
    for k, goods in enumerate(LEVELS[level]["stops"]):
        z, side = STOP_Z[goods], (-1 if goods in WEST else 1)
        if side * aisle < 0:  # over to the other row of shops
            walk(game, me, [(aisle, z - 6), (-aisle, z - 6)])
            aisle = -aisle
        walk(game, me, [(aisle, z - 6), (aisle, z), (17.5 * side, z)])
        item = position(game, "Levels/Level%d/ShopStop%d/Item" % (level, k))
        tap(game, screen_point(game, "TPCamera", item))
        assert active(game, "Levels/Level%d/InCart%d" % (level, k)), "level %d: item %d not taken" % (level, k)
        walk(game, me, [(aisle, z)])
    walk_to_end(game, level, [(aisle, 80.0), (10.0, 78.0), (16.25, 74.5)])


def park(game, level):
    board(game, level)
    bx, bz = BAY_SPOTS[LEVELS[level]["bay"]]
    side = -1 if bx < 50 else 1
    # Up the far side of the aisle, then straight into the bay: it counts with every wheel inside.
    drive_to_end(game, level, [(0, 52.5), (44, 52.5), (50, 58), (50 - side, bz - 8), (50 - side, bz - 4),
                               (50 + side * 2.5, bz), (50 + side * 4.5, bz), (bx + side * 1.5, bz)], near=2.0)
    brake(game, 1.0)


def play(game, level):
    """Plays `level` to its end; returns the game seconds from OK to the end dialog."""
    start_level(game)
    t0 = game_time(game)
    row = LEVELS[level]
    kind = row["kind"]
    if kind in ("walk_together", "walk_alone"):
        walk_to_end(game, level, FROM_HOME)
    elif kind == "meet":
        # In through the glass doors to the lobby, the talk, then at the wheel of the mall taxi
        # (the cut-scene hands it over) up the walkway.
        meeting = position(game, "#levels.l%d_meet" % level)
        walk(game, player(level), TO_PLAZA + [ENTRANCE, (meeting[0], meeting[2])],
             stop_when=lambda: active(game, "Levels/Level%d/IntermediateCutScene" % level))
        game.check({"cmd": "until", "path": "Levels/Level%d/IntermediateCutScene" % level, "active": False, "timeout": 8})
        end = position(game, "#levels.l%d_destination" % level)
        drive_to_end(game, level, [(-2.0, 80.0), (end[0], end[2])], top=7)
    elif kind == "mall_taxi" and not row.get("get_out"):
        board(game, level)
        drive_to_end(game, level, [(-2.0, 100.0), (-2.0, 118.0)], top=7)
    elif kind == "mall_taxi":
        board(game, level)
        drive(game, vehicle(level), [(-2.0, 100.0), (-2.0, 108.0)], top=7,
              stop_when=lambda: active(game, player(level)))
        brake(game, 0.5)
        walk_to_end(game, level, [(-5.0, 115.0), (-6.0, 122.4)])
    elif kind in ("street_taxi", "colleague_taxi"):
        board(game, level)
        drive_to_end(game, level, INTO_MALL)
    elif kind == "shopping":
        shop(game, level)
    elif kind == "to_parking":
        park(game, level)
    else:
        board(game, level)
        drive_to_end(game, level, HOME_ROUTE, top=12)
    assert until_ended(game, 10), "level %d did not complete" % level
    return game_time(game) - t0


def main():
    binary = sys.argv[1]
    first, last = 0, len(LEVELS) - 1
    if len(sys.argv) > 2:
        first, _, rest = sys.argv[2].partition("-")
        first = int(first)
        last = int(rest) if rest else first
    incomplete = 0
    for level in range(first, last + 1):
        with MalldayDriver(binary, scene="Gameplay", level=level) as game:
            try:
                print("level %2d: complete in %.1f game seconds" % (level, play(game, level)), flush=True)
            except AssertionError as failure:
                incomplete += 1
                where = "fail dialog" if active(game, "HUD/LevelFailScreen") else "still playing"
                print("level %2d: NOT complete (%s; %s)" % (level, failure, where), flush=True)
    sys.exit(1 if incomplete else 0)


if __name__ == "__main__":
    main()
