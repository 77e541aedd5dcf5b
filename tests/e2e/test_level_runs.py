"""Real levels of "Gameplay" played to their end with the game's own inputs (stick axes, keys and
taps): on foot to the mall, shopping with the cart, a taxi parked in its bay, the motorbike home,
and a careless drive that hits a walker and fails."""

from e2e_support import Tally, game_binary
from level_play import (MalldayDriver, active, brake, drive, ended, errors, game_time, position, screen_point,
                        start_level, tap, until_ended, walk)


def player(level):
    return "#levels.l%d_player" % level


def vehicle(level):
    return "#levels.l%d_vehicle" % level


def board(game, level):
    cp = position(game, "#levels.l%d_carPoint" % level)
    walk(game, player(level), [(cp[0], cp[2])], stop_when=lambda: not active(game, player(level)))
    assert not active(game, player(level)), "the character never got in"


def beacon_target(game):
    return game.check({"cmd": "get", "path": "World/WayFinding/Beacon", "component": "WayBeacon", "field": "target"})["value"]


def on_foot(game):
    """Level index 0: from home to the mall entrance with the friend, then the cut-scene."""
    start_level(game)
    t0 = game_time(game)
    assert beacon_target(game) == "#levels.l0_destination"
    walk(game, player(0), [(-6.0, -129.0), (-5.5, 40.0), (-2.0, 47.0), (0.0, 58.0), (0.0, 63.5)],
         stop_when=lambda: not active(game, "HUD/MainUI"))
    assert active(game, "Levels/Level0/CutScene"), "no cut-scene at the entrance"
    friend = position(game, "#levels.l0_Friend")
    assert friend[2] > 55.0, "the friend stayed behind at %r" % (friend,)
    assert until_ended(game, 8), "no level-complete dialog after the cut-scene"
    return game_time(game) - t0


def shopping(game):
    """Level index 2: the cart, three shop stops tapped on screen, then the checkout."""
    start_level(game)
    t0 = game_time(game)
    walk(game, player(2), [(-16.0, 72.0)], stop_when=lambda: active(game, "#levels.l2_player.cartInHands"))
    assert active(game, "#levels.l2_player.cartInHands"), "the cart was not taken"
    for k, z in enumerate([85, 95, 105]):
        assert beacon_target(game) == "Levels/Level2/ShopStop%d/Item" % k, "the beacon is not over item %d" % k
        walk(game, player(2), [(-6.5, z - 6), (-6.5, z), (-17.5, z)])
        assert active(game, "Levels/Level2/ShopStop%d/Highlight" % k), "stop %d not highlighted" % k
        item = position(game, "Levels/Level2/ShopStop%d/Item" % k)
        tap(game, screen_point(game, "TPCamera", item))
        assert active(game, "Levels/Level2/InCart%d" % k), "item %d did not go into the cart" % k
        walk(game, player(2), [(-6.5, z)])
    assert active(game, "#levels.l2_destination"), "the checkout did not open after the last item"
    assert beacon_target(game) == "#levels.l2_destination", "the beacon does not lead to the checkout"
    walk(game, player(2), [(-6.5, 80), (10.0, 78.0), (16.25, 74.5)], stop_when=lambda: ended(game))
    assert until_ended(game, 3)
    return game_time(game) - t0


def parking(game):
    """Level index 3: with the bags to the taxi, along Mall Road and into bay 3 for 3.5 seconds."""
    start_level(game)
    t0 = game_time(game)
    assert active(game, "#levels.l3_player.bags"), "the character carries no bags"
    board(game, 3)
    assert beacon_target(game) == "#levels.l3_bay", "the beacon does not show the bay"
    drive(game, vehicle(3), [(0, 52.5), (44, 52.5), (50, 58), (51, 66), (51, 70), (47.5, 74), (45.5, 74), (41.3, 74)], near=2.0,
          stop_when=lambda: ended(game))
    brake(game, 1.0)
    assert until_ended(game, 6), "parking did not complete"
    return game_time(game) - t0


HOME_ROUTE = [(50, 56), (46, 48.5), (4, 47.5), (-2.5, 40), (-2.5, -120), (-2.5, -130)]


def motorbike(game):
    """Level index 9: the motorbike from the car park home, braking for people on the crossings."""
    start_level(game)
    t0 = game_time(game)
    board(game, 9)
    assert active(game, "#levels.l9_rider") and not active(game, "#levels.l9_helmet")
    drive(game, vehicle(9), HOME_ROUTE, top=12, stop_when=lambda: ended(game))
    assert not active(game, "HUD/LevelFailScreen"), "the ride hit someone"
    assert until_ended(game, 8), "no level-complete dialog after the ride home"
    return game_time(game) - t0


def careless(game):
    """Level index 9 again, riding flat out at the walker on the zebra crossing: the level fails."""
    start_level(game)
    board(game, 9)
    drive(game, vehicle(9), HOME_ROUTE[:5], top=12, careful=False, stop_when=lambda: position(game, vehicle(9))[2] < -70)
    walker = "World/Crowd/Walkers/Walker8"
    hit = lambda: game.check({"cmd": "vibrations"})["count"] >= 1
    for _ in range(30):
        if hit():
            break
        x, _, z = position(game, walker)
        drive(game, vehicle(9), [(x, z)], near=0.1, top=10, careful=False, last_slow=False, timeout=0.5,
              stop_when=hit)
    # At the moment of the hit, long before the fail dialog: a red flash and a scream.
    flash = game.check({"cmd": "get", "path": "HUD/HitFlash", "component": "UiImage", "field": "color"})["value"]
    assert flash[3] > 0.2, "no red flash at the hit: %r" % flash
    assert "scream" in [s["clip"] for s in game.check({"cmd": "sounds"})["sounds"]], "no sound at the hit"
    assert not active(game, "HUD/LevelFailScreen")
    game.check({"cmd": "run", "seconds": 1.0})
    flash = game.check({"cmd": "get", "path": "HUD/HitFlash", "component": "UiImage", "field": "color"})["value"]
    assert flash[3] == 0, "the flash fades"
    game.check({"cmd": "run", "seconds": 1.5})
    assert active(game, "HUD/LevelFailScreen"), "nobody was hit"
    said = game.check({"cmd": "get", "path": "HUD/LevelFailScreen/Panel/Message", "component": "UiText",
                       "field": "text"})["value"]
    assert said == "Someone was hit!", "the fail dialog says %r after a hit" % said
    vibrations = game.check({"cmd": "vibrations"})["count"]
    assert vibrations >= 1, "the hit did not shake the phone"
    assert "level-10-failed" in game.check({"cmd": "analytics"})["events"]


def main():
    binary = game_binary()
    tally = Tally()
    for name, level, run in [("on foot, level 0", 0, on_foot), ("shopping, level 2", 2, shopping),
                             ("taxi and parking, level 3", 3, parking), ("motorbike, level 9", 9, motorbike),
                             ("hitting a walker fails, level 9", 9, careless)]:
        with MalldayDriver(binary, scene="Gameplay", level=level) as game:
            with tally.case(name):
                seconds = run(game)
                assert not errors(game), errors(game)
                if seconds is not None:
                    print("%s: %.1f game seconds" % (name, seconds))
    tally.finish()


if __name__ == "__main__":
    main()
