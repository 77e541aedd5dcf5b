"""The taxi of level index 11 on Main Street (10 m between its kerbs), boarded by walking to it:
held forwards and full left it turns round in one go, its body staying on the road, then drives
back the way it came."""

import math

from e2e_support import MalldayDriver, Tally, game_binary
from level_play import axes, position, start_level, yaw
from level_routes import board, vehicle


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="Gameplay", level=11) as game:
        start_level(game)
        board(game, 11)
        taxi = vehicle(11)
        with tally.case("a U-turn on Main Street in one go"):
            start = position(game, taxi)
            axes(game, -1, 1)
            westmost, turned, spent = start[0], False, 0.0
            while spent < 10.0 and not turned:
                game.check({"cmd": "run", "seconds": 0.1})
                spent += 0.1
                x, _, z = position(game, taxi)
                westmost = min(westmost, x)
                heading = yaw(game, taxi) % 360.0
                turned = abs(heading - 180.0) < 15.0
            axes(game, 0, 1)
            game.check({"cmd": "run", "seconds": 1.5})
            axes(game, 0, 0)
            x, _, z = position(game, taxi)
            assert turned, "still heading %.0f after %.1f s" % (heading, spent)
            assert westmost > -5.0 + 0.9, "over the far kerb: x %.2f" % westmost
            assert -5.0 < x < 0.0 and z < start[2] + 12.0, ("heading back south on the far lane", x, z)
    tally.finish()


if __name__ == "__main__":
    main()
