"""F11 in a real X window with no window manager (Xvfb alone, 1600 x 900): full screen fills the
screen and the picture and the HUD follow it (the pause button at the screen's right edge, the
round map in its middle); F11 again gives back the 1280 x 720 window, picture and HUD with it."""
import os
import shutil
import struct
import subprocess
import sys

from e2e_support import MalldayDriver

SCREEN = (1600, 900)
WINDOW = (1280, 720)


def png_size(path):
    return struct.unpack(">II", open(path, "rb").read()[16:24])


def x_window_size():
    """The game window's size as the X server has it, or None without xwininfo."""
    if not shutil.which("xwininfo"):
        return None
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if '"Mall Day"' in line:
            size = line.split(")")[-1].split()[0].split("+")[0]
            return tuple(int(n) for n in size.split("x"))
    return None


def inner(binary):
    results = []

    def check(name, condition, detail=""):
        results.append(condition)
        print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + str(detail)))

    with MalldayDriver(binary, scene="Gameplay", level=0, headless=False) as game:
        game.check({"cmd": "run", "seconds": 0.5})
        game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
        for n, want in enumerate([WINDOW, SCREEN, WINDOW]):
            if n:
                game.check({"cmd": "key", "key": "f11"})
            game.check({"cmd": "run", "seconds": 0.5})
            shot = game.check({"cmd": "screenshot", "file": "f11-%d.png" % n})["file"]
            check("picture %d is %s" % (n, want), png_size(shot) == want, png_size(shot))
            x = x_window_size()
            check("the X window %d is %s" % (n, want), x is None or x == want, x)
            pause = game.check({"cmd": "find", "path": "HUD/MainUI/PauseButton"})["object"]["screenRect"]
            right = pause["x"] + pause["width"]
            check("the pause button %d sits at the right edge" % n, want[0] - 80 < right <= want[0], pause)
            # The round map heads the top strip's middle, the countdown and the distance either side.
            compass = game.check({"cmd": "find", "path": "HUD/MainUI/MiniMap"})["object"]["screenRect"]
            middle = compass["x"] + compass["width"] / 2
            check("the map %d sits in the middle" % n, abs(middle - want[0] / 2) < 2, compass)
    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


def main():
    binary = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2 and sys.argv[2] == "--inner":
        sys.exit(inner(binary))
    if not shutil.which("xvfb-run"):
        print("FAIL xvfb-run is installed (package xvfb)")
        sys.exit(1)
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    env.pop("SDL_VIDEODRIVER", None)
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % SCREEN, sys.executable, __file__, binary,
                          "--inner"], env=env, timeout=240)
    sys.exit(run.returncode)


if __name__ == "__main__":
    main()
