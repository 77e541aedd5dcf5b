"""Driving in the Sandbox with the game's own keys: the character walks to the car, E boards it,
the arrow keys drive it, Space stops it, S backs it up, E lets the character out beside it; the
motorbike rides the same way. The walking camera follows the character."""

from e2e_support import MalldayDriver, Tally, game_binary


def position(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["position"]


def active(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["activeInHierarchy"]


def camera_on(game, path):
    return game.check({"cmd": "get", "path": path, "component": "Camera", "field": "enabled"})["value"]


def hold(game, key, seconds):
    game.check({"cmd": "key", "key": key, "action": "down"})
    game.check({"cmd": "run", "seconds": seconds})
    game.check({"cmd": "key", "key": key, "action": "up"})


def walk_to(game, target, seconds=40.0):
    """Turns the character towards `target` with the arrow keys and walks until it is near."""
    step = 0.25
    for _ in range(int(seconds / step)):
        x, _, z = position(game, "Hero")
        dx, dz = target[0] - x, target[1] - z
        if dx * dx + dz * dz < 0.6 * 0.6:
            break
        # Screen-relative keys: the camera looks along +z, so up walks +z and left walks -x.
        if abs(dx) > abs(dz):
            game.check({"cmd": "axis", "name": "Horizontal", "value": 1 if dx > 0 else -1})
            game.check({"cmd": "axis", "name": "Vertical", "value": 0})
        else:
            game.check({"cmd": "axis", "name": "Horizontal", "value": 0})
            game.check({"cmd": "axis", "name": "Vertical", "value": 1 if dz > 0 else -1})
        game.check({"cmd": "run", "seconds": step})
    game.check({"cmd": "axis", "name": "Horizontal", "value": 0})
    game.check({"cmd": "axis", "name": "Vertical", "value": 0})
    game.check({"cmd": "run", "seconds": 0.3})


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="Sandbox") as game:
        game.check({"cmd": "run", "seconds": 0.5})

        with tally.case("the walking camera follows the character"):
            hero, eye = position(game, "Hero"), position(game, "MainCamera")
            assert abs(eye[0] - hero[0]) < 0.1 and abs(eye[2] - (hero[2] - 7)) < 0.1, (hero, eye)
            assert camera_on(game, "MainCamera") and not camera_on(game, "DriveCamera")

        with tally.case("E far from any vehicle does nothing"):
            game.check({"cmd": "key", "key": "e"})
            game.check({"cmd": "run", "seconds": 0.2})
            assert active(game, "Hero")

        with tally.case("walking to the car and pressing E boards it"):
            walk_to(game, (-14.0, 5.6))
            game.check({"cmd": "key", "key": "e"})
            game.check({"cmd": "run", "seconds": 0.2})
            assert not active(game, "Hero"), position(game, "Hero")
            assert camera_on(game, "DriveCamera") and not camera_on(game, "MainCamera")

        with tally.case("a line of the keys at the bottom; C cycles the views of the car"):
            keys = game.check({"cmd": "find", "path": "KeysHint/Strip/Keys"})["object"]
            assert keys["activeInHierarchy"] and keys["screenRect"]["y"] > 600, keys
            line = game.check({"cmd": "get", "path": "KeysHint/Strip/Keys", "component": "UiText", "field": "text"})
            assert "C: camera view" in line["value"] and "E: get in" in line["value"], line
            views = []
            for _ in range(4):
                game.check({"cmd": "run", "seconds": 1.5})
                car, eye = position(game, "Car"), position(game, "DriveCamera")
                views.append((round(car[0] - eye[0], 1), round(eye[1] - car[1], 1)))
                game.check({"cmd": "key", "key": "c"})
            assert len(set(views[:3])) == 3 and views[3] == views[0], views

        start = position(game, "Car")
        with tally.case("up drives the car forwards"):
            game.check({"cmd": "axis", "name": "Vertical", "value": 1})
            game.check({"cmd": "run", "seconds": 2.5})
            moved = position(game, "Car")
            assert moved[0] - start[0] > 5.0, (start, moved)  # the car faces +x
            game.check({"cmd": "axis", "name": "Vertical", "value": 0})

        with tally.case("Space stops the car clearly"):
            hold(game, "space", 2.0)
            stopped = position(game, "Car")
            game.check({"cmd": "run", "seconds": 1.0})
            still = position(game, "Car")
            assert abs(still[0] - stopped[0]) < 0.05, (stopped, still)

        with tally.case("down backs the car up"):
            game.check({"cmd": "axis", "name": "Vertical", "value": -1})
            game.check({"cmd": "run", "seconds": 2.0})
            game.check({"cmd": "axis", "name": "Vertical", "value": 0})
            backed = position(game, "Car")
            assert backed[0] < still[0] - 1.0, (still, backed)

        with tally.case("E again lets the character out beside the car, and the car stays parked"):
            game.check({"cmd": "run", "seconds": 1.5})
            game.check({"cmd": "key", "key": "e"})
            game.check({"cmd": "run", "seconds": 0.5})
            assert active(game, "Hero")
            car, hero = position(game, "Car"), position(game, "Hero")
            assert ((car[0] - hero[0]) ** 2 + (car[2] - hero[2]) ** 2) ** 0.5 < 2.5, (car, hero)
            assert camera_on(game, "MainCamera") and not camera_on(game, "DriveCamera")
            game.check({"cmd": "axis", "name": "Vertical", "value": 1})
            game.check({"cmd": "run", "seconds": 1.0})
            game.check({"cmd": "axis", "name": "Vertical", "value": 0})
            parked = position(game, "Car")
            assert abs(parked[0] - car[0]) < 0.1, "walking keys no longer drive the car"

        with tally.case("the motorbike rides with the same keys"):
            bike = position(game, "Motorbike")
            walk_to(game, (bike[0], bike[2] - 1.5))
            game.check({"cmd": "key", "key": "e"})
            game.check({"cmd": "run", "seconds": 0.2})
            assert not active(game, "Hero")
            game.check({"cmd": "axis", "name": "Vertical", "value": 1})
            game.check({"cmd": "run", "seconds": 2.0})
            game.check({"cmd": "axis", "name": "Vertical", "value": 0})
            rode = position(game, "Motorbike")
            assert rode[0] - bike[0] > 3.0, (bike, rode)
            hold(game, "space", 2.0)
            game.check({"cmd": "key", "key": "e"})
            game.check({"cmd": "run", "seconds": 0.2})
            assert active(game, "Hero")

        with tally.case("no error line"):
            errors = [l["text"] for l in game.check({"cmd": "log"})["lines"] if l["level"] == "error"]
            assert not errors, errors
    tally.finish()


if __name__ == "__main__":
    main()
