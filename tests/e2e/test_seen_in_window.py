"""What `seen` says in a real window (Xvfb, Mesa's software driver), where the depth buffer of a
drawn frame tells what hides what: at the start of level index 2 the character stands in plain
view and a spot inside the shop row on the left, on screen, is hidden by the shop's walls, as
the rays against the colliders say headless."""
import os
import subprocess
import sys

from e2e_support import MalldayDriver

MALLDAY = os.path.abspath(sys.argv[1])
results = []
# Inside the shop row left of the walkway, seen from the start of level index 2.
HIDDEN_SPOT = [-16.0, 1.0, 96.0]


def check(name, condition, detail=""):
    results.append(condition)
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + str(detail)))


def look(headless):
    with MalldayDriver(MALLDAY, scene="Gameplay", level=2, headless=headless) as game:
        game.check({"cmd": "until", "path": "HUD/ObjectiveScreen", "active": True, "timeout": 5})
        game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
        game.check({"cmd": "run", "seconds": 1})
        seen = {"character": game.check({"cmd": "seen", "path": "#levels.l2_player"}),
                "behind the shop walls": game.check({"cmd": "seen", "point": HIDDEN_SPOT})}
        game.quit()
    return seen


xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24"], stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL, text=True)
try:
    display = xvfb.stdout.readline().strip()
    os.environ.update(DISPLAY=":" + display, LIBGL_ALWAYS_SOFTWARE="1")
    os.environ.pop("SDL_VIDEODRIVER", None)
    window = look(headless=False)
    rays = look(headless=True)
finally:
    xvfb.terminate()
    xvfb.wait(timeout=10)

check("in a window the depth buffer decides", all(s["hiddenBy"] == "depth buffer" for s in window.values()), window)
check("headless the colliders decide", all(s["hiddenBy"] == "colliders" for s in rays.values()), rays)
for seen in (window, rays):
    kind = seen["character"]["hiddenBy"]
    check(f"the character is on screen and unhidden ({kind})",
          seen["character"]["onScreen"] and seen["character"]["unhidden"] >= 0.9, seen["character"])
    spot = seen["behind the shop walls"]
    check(f"the spot is on screen but behind the shop's walls ({kind})", spot["onScreen"] and spot["unhidden"] <= 0.2, spot)
box = window["character"]["screenRect"], rays["character"]["screenRect"]
check("both find the character at the same place on screen",
      all(abs(box[0][k] - box[1][k]) < 3 for k in ("x", "y", "width", "height")), box)

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
