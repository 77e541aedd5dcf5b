"""The mall buggy of level index 1 against the walkway's bollards: boarded by walking to it, then
driven flat out and steered hard at the shop fronts on either side, it stays on the walkway (the
shops start at x = +-10) and stays upright; the character still walks between the bollards."""

from e2e_support import MalldayDriver, Tally, game_binary
from level_play import axes, position, start_level, walk
from level_routes import board, player, vehicle


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="Gameplay", level=1, data_dir=None) as game:
        start_level(game)
        board(game, 1)
        buggy = vehicle(1)
        for side, name in [(1, "east"), (-1, "west")]:
            with tally.case("full throttle at the %s shops: the buggy stays on the walkway" % name):
                widest = 0.0
                axes(game, side, 1)
                game.check({"cmd": "run", "seconds": 1.0})
                axes(game, 0, 1)  # then straight on at the shop front
                for _ in range(20):
                    game.check({"cmd": "run", "seconds": 0.25})
                    x, _, z = position(game, buggy)
                    widest = max(widest, side * x)
                assert widest < 9.6, (name, widest, z)
                up = game.check({"cmd": "get", "path": buggy, "component": "Transform", "field": "eulerAngles"})
                assert abs(((up["value"][2] + 180) % 360) - 180) < 20, up
                axes(game, 0, -1)  # back out to the middle, ready for the other side
                game.check({"cmd": "run", "seconds": 1.5})
                axes(game, -side, 1)
                game.check({"cmd": "run", "seconds": 1.0})
        axes(game, 0, 0)
    with MalldayDriver(game_binary(), scene="Gameplay", level=2) as game:
        with tally.case("on foot the character passes between the bollards into a shop"):
            start_level(game)
            walk(game, player(2), [(-8.0, 85.5), (-12.0, 85.5)])
            x, _, _ = position(game, player(2))
            assert x < -10.5, x
    tally.finish()


if __name__ == "__main__":
    main()
