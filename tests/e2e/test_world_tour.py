"""The world on foot, with the game's own keys: from the home path a player holding W walks up
Main Street's pavement, over the junctions' kerbs, to the mall's plaza, hearing footsteps and the
street, with the way arrow at their feet; the mall's glass front stops them beside the doors."""

from e2e_support import MalldayDriver, Tally, game_binary


def position(game, path):
    return game.check({"cmd": "get", "path": path, "component": "Transform", "field": "position"})["value"]


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="WorldTour") as game:
        game.check({"cmd": "step", "frames": 2})
        start = position(game, "Hero")
        game.check({"cmd": "key", "key": "w", "action": "down"})
        arrow_seen = 0
        lowest_x, highest_x = start[0], start[0]
        for _ in range(65):  # 130 seconds
            game.check({"cmd": "run", "seconds": 2})
            x, _, z = position(game, "Hero")
            lowest_x, highest_x = min(lowest_x, x), max(highest_x, x)
            shown = game.check({"cmd": "get", "path": "World/WayFinding/Arrow", "component": "MeshRenderer",
                                "field": "enabled"})["value"]
            arrow_seen += 1 if shown else 0
            if z > 57:
                break
        here = position(game, "Hero")

        with tally.case("holding W walks from home to the mall plaza along the pavement"):
            assert here[2] > 57, f"stopped at {here} after starting at {start}"
            assert -8.0 <= lowest_x and highest_x <= -5.0, f"left the west pavement: x {lowest_x}..{highest_x}"

        with tally.case("the way arrow lies at the walker's feet on the way"):
            assert arrow_seen > 10, arrow_seen

        with tally.case("footsteps and street noise are heard"):
            sounds = game.check({"cmd": "sounds"})["sounds"]
            steps = [s for s in sounds if s["clip"] == "footstep"]
            street = [s for s in sounds if s["clip"] == "street_noise"]
            assert len(steps) > 100, len(steps)
            assert street and street[-1]["end"] == "playing", street[-1:] or "never played"

        with tally.case("the glass front beside the doors stops the walker"):
            game.check({"cmd": "run", "seconds": 8})
            z = position(game, "Hero")[2]
            assert 60 < z < 65, z
        game.check({"cmd": "key", "key": "w", "action": "up"})
        game.quit()
    tally.finish()


if __name__ == "__main__":
    main()
