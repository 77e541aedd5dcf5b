"""The cameras keep the character in sight, seen in screenshots of the game played with its own
inputs: at the cart pick-up the walking camera stands inside the mall, not outside its glass, and
the picture is not one grey plane; through the glass front the hall shows; a tree between the
camera and the character turns see-through; at the wheel the View button and C cycle the
driving camera's views."""
import collections
import os
import sys
import tempfile

from e2e_support import read_png
from level_play import MalldayDriver, active, position, screen_point, start_level, walk
from test_level_runs import board, player

MALLDAY = sys.argv[1]
os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")  # screenshots without a display
results = []


def check(name, condition, detail=""):
    results.append(condition)
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))


def shot(game, data, name):
    game.check({"cmd": "screenshot", "file": name})
    return read_png(os.path.join(data, "screenshots", name))


def top_share(rows, x0=0, y0=0, x1=None, y1=None):
    """The share of the commonest colour (to 8 levels a channel) in a patch, rows from the top."""
    x1 = x1 if x1 is not None else len(rows[0])
    y1 = y1 if y1 is not None else len(rows)
    counts = collections.Counter(tuple(c >> 5 for c in px) for row in rows[y0:y1] for px in row[x0:x1])
    return counts.most_common(1)[0][1] / max(1, sum(counts.values()))


def canvas_to_pixel(point, height=720):
    return int(point[0]), int(height - point[1])


data = tempfile.mkdtemp()
with MalldayDriver(MALLDAY, scene="Gameplay", level=2, data_dir=data) as game:
    start_level(game)
    walk(game, player(2), [(-16.0, 72.0)], stop_when=lambda: active(game, "#levels.l2_player.cartInHands"))
    _, _, rows = shot(game, data, "cart.png")
    share = top_share(rows)
    check("cart pick-up: the picture is not one plane", share < 0.6, "%.0f%% one colour" % (share * 100))
    eye = position(game, "TPCamera")
    check("cart pick-up: the camera stands inside the glass front", eye[2] > 65.0, repr(eye))
    # Walking west into the shop wall for 2 s: the camera comes in front of the wall, not behind it.
    walk(game, player(2), [(-30.0, 72.0)], timeout=2.0)
    _, _, rows = shot(game, data, "wall.png")
    share = top_share(rows)
    eye = position(game, "TPCamera")
    check("walking left into the wall: still no grey plane", share < 0.6 and eye[0] > -30 and eye[2] > 65,
          "%.0f%% one colour, camera at %r" % (share * 100, eye))

data = tempfile.mkdtemp()
with MalldayDriver(MALLDAY, scene="Gameplay", level=3, data_dir=data) as game:
    start_level(game)
    walk(game, player(3), [(-4.0, 58.0), (-14.0, 56.0)])
    _, _, rows = shot(game, data, "glass.png")
    x, y = canvas_to_pixel(screen_point(game, "TPCamera", [-20.0, 2.5, 65.2]))
    share = top_share(rows, max(0, x - 80), max(0, y - 50), x + 80, y + 50)
    check("through the glass front the hall shows", share < 0.6, "a patch of the glass is %.0f%% one colour" % (share * 100))

data = tempfile.mkdtemp()
with MalldayDriver(MALLDAY, scene="Gameplay", level=0, data_dir=data) as game:
    start_level(game)
    # Up the grass verge along the street trees, a tree between the camera and the character.
    walk(game, player(0), [(-6.5, -128.0), (-6.5, -102.0), (-9.0, -101.0)])
    _, _, rows = shot(game, data, "tree.png")
    p = position(game, player(0))
    x, y = canvas_to_pixel(screen_point(game, "TPCamera", [p[0], p[1] + 1.2, p[2]]))
    patch = [px for row in rows[y - 4:y + 5] for px in row[x - 4:x + 5]]
    leafy = sum(1 for r, g, b in patch if g > r + 40 and g > b + 40)
    check("a tree in the way fades: the character's body shows", leafy < len(patch) // 2,
          "%d of %d pixels over the character are leaf green" % (leafy, len(patch)))

with MalldayDriver(MALLDAY, scene="Gameplay", level=3) as game:
    start_level(game)
    board(game, 3)
    # Out of a hard turn the chase view is straight behind again within half a second.
    game.check({"cmd": "axis", "name": "Vertical", "value": 1.0})
    game.check({"cmd": "axis", "name": "Horizontal", "value": 1.0})
    game.check({"cmd": "run", "seconds": 1.5})
    game.check({"cmd": "axis", "name": "Horizontal", "value": 0.0})
    game.check({"cmd": "axis", "name": "Vertical", "value": 0.0})
    game.check({"cmd": "run", "seconds": 0.5})
    car = game.check({"cmd": "get", "path": "#levels.l3_vehicle", "component": "Transform", "field": "eulerAngles"})["value"][1]
    eye = game.check({"cmd": "get", "path": "DriveCamera", "component": "Transform", "field": "eulerAngles"})["value"][1]
    lag = abs((car - eye + 180) % 360 - 180)
    check("half a second out of a turn the camera is behind the car again", lag < 3.0, "%.1f degrees off" % lag)
    views = []
    for press in ("button", "button", "c"):
        if press == "button":
            game.check({"cmd": "press", "path": "HUD/MainUI/Controls/DriveControls/CameraView"})
        else:
            game.check({"cmd": "key", "key": "c"})
        game.check({"cmd": "run", "seconds": 0.5})
        views.append(game.check({"cmd": "get", "path": "DriveCamera", "component": "VehicleCamera", "field": "Switch"})["value"])
    check("the View button and C cycle chase, near, far", views == [1, 2, 0], repr(views))
    label = game.check({"cmd": "get", "path": "HUD/MainUI/Controls/DriveControls/CameraView/Label",
                        "component": "UiText", "field": "text"})["value"]
    check("the button says what it does", label == "View", repr(label))

print("%d passed, %d failed" % (results.count(True), results.count(False)))
sys.exit(0 if all(results) else 1)
