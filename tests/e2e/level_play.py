"""Playing a level of "Gameplay" with the game's own inputs: the walking stick and driving axes,
keys and taps. Positions and what is shown are read back to steer, as a player watches the
screen; nothing is set, called or moved by the driver."""

import math

from e2e_support import MalldayDriver  # noqa: F401

STEP = 0.1  # seconds between two looks at the screen


def position(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["position"]


def active(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["activeInHierarchy"]


def yaw(game, path):
    return game.check({"cmd": "get", "path": path, "component": "Transform", "field": "eulerAngles"})["value"][1]


def axes(game, horizontal, vertical):
    game.check({"cmd": "axis", "name": "Horizontal", "value": max(-1.0, min(1.0, horizontal))})
    game.check({"cmd": "axis", "name": "Vertical", "value": max(-1.0, min(1.0, vertical))})


def start_level(game):
    game.check({"cmd": "until", "path": "HUD/ObjectiveScreen", "active": True, "timeout": 2})
    game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
    game.check({"cmd": "run", "seconds": 0.3})


def ended(game):
    return active(game, "HUD/LevelCompleteScreen") or active(game, "HUD/LevelFailScreen")


def walk(game, who, waypoints, near=0.8, timeout=200.0, stop_when=None):
    """Walks `who` through the (x, z) waypoints with the stick: up is +z and right is +x on screen,
    as the walking camera looks north. Returns when the last one is reached or `stop_when()`."""
    spent = 0.0
    for (tx, tz) in waypoints:
        while spent < timeout:
            if stop_when and stop_when():
                axes(game, 0, 0)
                return True
            x, _, z = position(game, who)
            dx, dz = tx - x, tz - z
            d = math.hypot(dx, dz)
            if d < near:
                break
            axes(game, dx / d, dz / d)
            game.check({"cmd": "run", "seconds": STEP})
            spent += STEP
    axes(game, 0, 0)
    return spent < timeout


CROSSING_WALKERS = ["World/Crowd/Walkers/Walker8", "World/Crowd/Walkers/Walker9", "World/Crowd/Walkers/Walker17",
                    "World/Crowd/Walkers/Walker6"]


def in_the_way(game, x, z, heading, walkers):
    """Whether one of `walkers` stands on the road just ahead, as a careful driver looks out."""
    fx, fz = math.sin(heading), math.cos(heading)
    for w in walkers:
        wx, _, wz = position(game, w)
        ahead = (wx - x) * fx + (wz - z) * fz
        side = (wx - x) * fz - (wz - z) * fx
        if 0.0 < ahead < 11.0 and abs(side) < 2.6:
            return True
    return False


def drive(game, vehicle, waypoints, near=3.0, top=9.0, timeout=200.0, stop_when=None, last_slow=True,
          careful=True):
    """Steers the vehicle through the (x, z) waypoints with the driving axes, easing off for the
    turns and before the last point; a careful driver brakes for a walker on the road ahead."""
    spent = 0.0
    last = None
    for n, (tx, tz) in enumerate(waypoints):
        final = n == len(waypoints) - 1
        while spent < timeout:
            if stop_when and stop_when():
                axes(game, 0, 0)
                return True
            x, _, z = position(game, vehicle)
            dx, dz = tx - x, tz - z
            d = math.hypot(dx, dz)
            if d < near:
                break
            heading = math.radians(yaw(game, vehicle))
            want = math.atan2(dx, dz)
            err = (want - heading + math.pi) % (2 * math.pi) - math.pi
            speed = 0.0 if last is None else math.hypot(x - last[0], z - last[1]) / STEP
            last = (x, z)
            limit = top if abs(err) < 0.35 else 4.0
            if final and last_slow:
                limit = min(limit, max(2.5, d * 0.6))
            throttle = 1.0 if speed < limit else (-0.6 if speed > limit + 2 else 0.0)
            if careful and in_the_way(game, x, z, heading, CROSSING_WALKERS):
                throttle = -1.0 if speed > 0.5 else 0.0
            axes(game, err * 2.0, throttle)
            game.check({"cmd": "run", "seconds": STEP})
            spent += STEP
    axes(game, 0, 0)
    return spent < timeout


def brake(game, seconds=1.5):
    axes(game, 0, 0)
    game.check({"cmd": "key", "key": "space", "action": "down"})
    game.check({"cmd": "run", "seconds": seconds})
    game.check({"cmd": "key", "key": "space", "action": "up"})


def until_ended(game, seconds):
    game.check({"cmd": "until", "path": "HUD/LevelCompleteScreen", "active": True, "timeout": seconds})
    return active(game, "HUD/LevelCompleteScreen")


def game_time(game):
    return game.check({"cmd": "step", "frames": 0})["time"]


def errors(game):
    """Error lines of the run, less the rewarded-video service's "placement ready" notice, which
    the ads manager logs at error level by design."""
    return [l["text"] for l in game.check({"cmd": "log"})["lines"]
            if l["level"] == "error" and "placement ready" not in l["text"]]


def screen_point(game, camera, world, width=1280.0, height=720.0):
    """Where a world point shows on screen through `camera`, in canvas units (bottom-left origin),
    or None when it is behind the camera."""
    c = position(game, camera)
    pitch, yaw_deg, roll = game.check({"cmd": "get", "path": camera, "component": "Transform", "field": "eulerAngles"})["value"]
    fov = game.check({"cmd": "get", "path": camera, "component": "Camera", "field": "fieldOfView"})["value"]
    d = [world[0] - c[0], world[1] - c[1], world[2] - c[2]]
    # Undo the yaw (about y), then the pitch (about x); the walking camera does not roll.
    y, p = math.radians(yaw_deg), math.radians(pitch)
    x1 = d[0] * math.cos(y) - d[2] * math.sin(y)
    z1 = d[0] * math.sin(y) + d[2] * math.cos(y)
    y2 = d[1] * math.cos(p) + z1 * math.sin(p)
    z2 = -d[1] * math.sin(p) + z1 * math.cos(p)
    if z2 <= 0.1:
        return None
    t = math.tan(math.radians(fov) / 2)
    return ((x1 / z2) / (t * width / height) * 0.5 + 0.5) * width, ((y2 / z2) / t * 0.5 + 0.5) * height


def tap(game, point):
    game.check({"cmd": "pointer", "action": "down", "x": point[0], "y": point[1]})
    game.check({"cmd": "run", "seconds": 0.05})
    game.check({"cmd": "pointer", "action": "up", "x": point[0], "y": point[1]})
    game.check({"cmd": "run", "seconds": 0.05})
