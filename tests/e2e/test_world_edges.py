"""The world has edges and a way back: a vehicle driven flat out off the road in eight directions,
in the town and in the mall, stays inside the world and above the ground (the hedge round the town
and the mall's walls stop it, or it is put back on the way); a vehicle left on its roof is righted
within 3 s with a message on screen. Driven with the driving axes, as a player would."""
import math
import sys

from level_play import MalldayDriver, active, axes, errors, position, start_level
from test_level_runs import board, vehicle

MALLDAY = sys.argv[1]
EDGE_X, EDGE_Z = (-78.0, 78.0), (-150.0, 142.0)  # the inside of the hedge round the town
results = []


def check(name, condition, detail=""):
    results.append(condition)
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))


def inside(p):
    return EDGE_X[0] - 1 <= p[0] <= EDGE_X[1] + 1 and EDGE_Z[0] - 1 <= p[2] <= EDGE_Z[1] + 1 and p[1] > -2.0


def flat_out(game, level, bearing, seconds=60.0):
    """Steers towards a compass bearing (degrees, 0 north) at full throttle; the worst place seen."""
    path = vehicle(level)
    worst = None
    for _ in range(int(seconds / 0.25)):
        heading = game.check({"cmd": "get", "path": path, "component": "Transform", "field": "eulerAngles"})["value"][1]
        err = (bearing - heading + 180.0) % 360.0 - 180.0
        axes(game, max(-1.0, min(1.0, err / 30.0)), 1.0)
        game.check({"cmd": "run", "seconds": 0.25})
        p = position(game, path)
        if not inside(p):
            worst = p
    axes(game, 0, 0)
    return worst


for place, level in (("town", 9), ("mall", 1)):
    for bearing in range(0, 360, 45):
        with MalldayDriver(MALLDAY, scene="Gameplay", level=level) as game:
            start_level(game)
            board(game, level)
            worst = flat_out(game, level, bearing)
            end = position(game, vehicle(level))
            check("%s, level %d, bearing %d: inside the world and above the ground" % (place, level, bearing),
                  worst is None and inside(end), "left it at %r, ended at %r" % (worst, end))
            # Running a walker down still fails the level, as it should; nothing else goes wrong.
            check("%s, bearing %d: no errors" % (place, bearing), not errors(game), repr(errors(game)))

with MalldayDriver(MALLDAY, scene="Gameplay", level=3) as game:
    start_level(game)
    board(game, 3)
    path = vehicle(3)
    # Lifted and turned over in the street: it falls onto its roof and stays there.
    p = position(game, path)
    game.check({"cmd": "set", "path": path, "component": "Transform", "field": "position", "value": [p[0], p[1] + 2.0, p[2]]})
    game.check({"cmd": "set", "path": path, "component": "Transform", "field": "eulerAngles", "value": [0, 30, 180]})
    righted_after, message = None, None
    for step in range(1, 19):
        game.check({"cmd": "run", "seconds": 0.25})
        angles = game.check({"cmd": "get", "path": path, "component": "Transform", "field": "eulerAngles"})["value"]
        upright = abs((angles[0] + 180) % 360 - 180) < 20 and abs((angles[2] + 180) % 360 - 180) < 20
        if step == 4:
            check("on its roof it is left alone for a moment", not upright, "euler angles %r" % (angles,))
        if upright and righted_after is None and step > 4:
            righted_after = step * 0.25
            message = active(game, "HUD/MainUI/RescueMessage") and game.check(
                {"cmd": "get", "path": "HUD/MainUI/RescueMessage/Text", "component": "UiText", "field": "text"})["value"]
    check("a car on its roof is righted within 3 s", righted_after is not None and righted_after <= 3.5,
          "righted after %r s" % righted_after)
    check("with a message on screen", message == "Back on the road", repr(message))
    p = position(game, path)
    check("on the road, not under it", -0.5 < p[1] < 1.0 and inside(p), repr(p))
    game.check({"cmd": "run", "seconds": 3})
    check("the message goes again", not active(game, "HUD/MainUI/RescueMessage"))

print("%d passed, %d failed" % (results.count(True), results.count(False)))
sys.exit(0 if all(results) else 1)
