"""The Rig practice yard played through the driver: on-screen stick and buttons by pointer (two
fingers at once), then the keys and the mouse, walking, sprinting, jumping, flying and aiming."""
import tempfile

from e2e_support import MalldayDriver, Tally, game_binary

tally = Tally()
MALLDAY = game_binary()

# Canvas units (1280x720, origin bottom-left) of the controls laid out in the scene.
STICK_CENTRE = (155, 155)      # the move stick: 230 wide, bottom-right corner at (270, 40)
STICK_UP = (155, 265)
JUMP = (1170, 110)
FLY = (890, 80)
AIM = (1025, 85)


def get(game, component, field, path="Hero"):
    return game.check({"cmd": "get", "path": path, "component": component, "field": field})["value"]


def position(game):
    return get(game, "Transform", "position")


def call(game, method, component="BasicBehaviourMobile"):
    return game.check({"cmd": "call", "path": "Hero", "component": component, "method": method})["value"]


with tempfile.TemporaryDirectory() as data, MalldayDriver(MALLDAY, scene="Rig", data_dir=data) as game:
    game.check({"cmd": "run", "seconds": 0.5})

    with tally.case("the controls are where thumbs are and at least 80 units big"):
        for name in ["MoveStick", "JumpButton", "AimButton", "SprintButton", "FlyButton", "ShoulderButton"]:
            rect = game.check({"cmd": "find", "path": "RigControls/" + name})["object"]["screenRect"]
            width, height = rect["width"], rect["height"]
            assert width >= 80 and height >= 80, (name, rect)
        stick = game.check({"cmd": "pointer", "action": "move", "x": STICK_CENTRE[0], "y": STICK_CENTRE[1]})
        assert stick["hit"] == "RigControls/MoveStick", stick

    with tally.case("the stick walks the character and a second finger jumps at the same time"):
        start = position(game)
        game.check({"cmd": "pointer", "action": "down", "x": STICK_CENTRE[0], "y": STICK_CENTRE[1]})
        game.check({"cmd": "pointer", "action": "move", "x": STICK_UP[0], "y": STICK_UP[1]})
        game.check({"cmd": "run", "seconds": 1})
        moved = position(game)
        assert moved[2] - start[2] > 1.5, (start, moved)
        game.check({"cmd": "pointer", "action": "down", "x": JUMP[0], "y": JUMP[1], "finger": 1})
        game.check({"cmd": "step", "frames": 6})
        assert get(game, "MoveBehaviourMobile", "jump") is True
        game.check({"cmd": "pointer", "action": "up", "x": JUMP[0], "y": JUMP[1], "finger": 1})
        game.check({"cmd": "run", "seconds": 0.3})
        assert position(game)[1] > 0.3, position(game)
        assert get(game, "BasicBehaviourMobile", "v") > 0.9, "the stick's finger still holds it"
        game.check({"cmd": "pointer", "action": "up", "x": STICK_UP[0], "y": STICK_UP[1]})
        game.check({"cmd": "run", "seconds": 2})
        assert get(game, "MoveBehaviourMobile", "jump") is False and call(game, "IsGrounded") is True

    with tally.case("the fly button lifts off and a second press comes down"):
        game.check({"cmd": "pointer", "action": "down", "x": FLY[0], "y": FLY[1]})
        game.check({"cmd": "step", "frames": 3})
        game.check({"cmd": "pointer", "action": "up", "x": FLY[0], "y": FLY[1]})
        game.check({"cmd": "step", "frames": 2})  # the release is seen before the next press
        assert get(game, "FlyBehaviourMobile", "fly") is True, "flying"
        assert get(game, "Rigidbody", "useGravity") is False, "gravity off"
        game.check({"cmd": "pointer", "action": "down", "x": FLY[0], "y": FLY[1]})
        game.check({"cmd": "step", "frames": 3})
        game.check({"cmd": "pointer", "action": "up", "x": FLY[0], "y": FLY[1]})
        game.check({"cmd": "run", "seconds": 2})
        assert get(game, "FlyBehaviourMobile", "fly") is False, "flying still"
        assert call(game, "IsGrounded") is True, position(game)

    with tally.case("holding the aim button aims over the shoulder with a crosshair"):
        game.check({"cmd": "pointer", "action": "down", "x": AIM[0], "y": AIM[1]})
        game.check({"cmd": "run", "seconds": 0.8})
        assert call(game, "IsOverriding") is True
        assert call(game, "crosshairShown", "AimBehaviourBasicMobile") is True
        shot = game.check({"cmd": "screenshot", "file": "rig-aim-touch.png"})
        assert shot["file"].endswith("rig-aim-touch.png")
        game.check({"cmd": "pointer", "action": "up", "x": AIM[0], "y": AIM[1]})
        game.check({"cmd": "run", "seconds": 0.5})
        assert call(game, "IsOverriding") is False

    with tally.case("keys: D walks, Shift sprints with a wider view, Space jumps"):
        start = position(game)
        game.check({"cmd": "key", "key": "d", "action": "down"})
        game.check({"cmd": "key", "key": "left shift", "action": "down"})
        game.check({"cmd": "run", "seconds": 1})
        assert call(game, "IsSprinting") is True, get(game, "BasicBehaviourMobile", "sprint")
        fov = get(game, "Camera", "fieldOfView", path="RigCamera")
        assert fov > 80, fov
        game.check({"cmd": "key", "key": "space"})
        game.check({"cmd": "step", "frames": 4})
        assert get(game, "MoveBehaviourMobile", "jump") is True, "jumping"
        game.check({"cmd": "key", "key": "left shift", "action": "up"})
        game.check({"cmd": "key", "key": "d", "action": "up"})
        game.check({"cmd": "run", "seconds": 2})
        end = position(game)
        assert abs(end[0] - start[0]) + abs(end[2] - start[2]) > 3, (start, end)

    with tally.case("the right mouse button aims and turns the camera; Q swaps the shoulder"):
        angle = game.check({"cmd": "call", "path": "RigCamera", "component": "ThirdPersonOrbitCamera",
                            "method": "horizontalAngle"})["value"]
        game.check({"cmd": "key", "key": "mouse right", "action": "down"})
        game.check({"cmd": "pointer", "action": "move", "x": 640, "y": 360})
        game.check({"cmd": "step"})
        game.check({"cmd": "pointer", "action": "move", "x": 740, "y": 360})
        game.check({"cmd": "run", "seconds": 0.8})
        turned = game.check({"cmd": "call", "path": "RigCamera", "component": "ThirdPersonOrbitCamera",
                             "method": "horizontalAngle"})["value"]
        assert abs(turned - angle) > 5, (angle, turned)
        assert get(game, "AimBehaviourBasicMobile", "aim") is True
        game.check({"cmd": "key", "key": "q"})
        game.check({"cmd": "step", "frames": 2})
        assert get(game, "AimBehaviourBasicMobile", "aimPivotOffset")[0] < 0
        game.check({"cmd": "key", "key": "mouse right", "action": "up"})
        game.check({"cmd": "run", "seconds": 0.5})
        assert get(game, "AimBehaviourBasicMobile", "aim") is False

    with tally.case("F3 shows the frame-rate meters, which start hidden"):
        assert game.check({"cmd": "find", "path": "FrameRateMeters/Meters"})["object"]["activeInHierarchy"] is False
        game.check({"cmd": "key", "key": "f3"})
        game.check({"cmd": "run", "seconds": 1})
        meters = game.check({"cmd": "find", "path": "FrameRateMeters/Meters"})["object"]
        assert meters["activeInHierarchy"] is True
        text = get(game, "UiText", "text", path="FrameRateMeters/Meters")
        assert text.isdigit() and int(text) >= 55, text
        assert get(game, "fps3", "label", path="FrameRateMeters/Meters") == "FPS :60"

    with tally.case("nothing went wrong in the log"):
        errors = [line for line in game.check({"cmd": "log"})["lines"] if line["level"] == "error"]
        assert not errors, errors

tally.finish()
