"""The game in a real window under Xvfb with Mesa's software driver: the "Menus" scene is drawn,
its screenshot shows the title and the main menu's buttons in their colours, and the run quits by itself."""
import collections
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import MalldayDriver, read_png

MALLDAY = os.path.abspath(sys.argv[1])
results = []


def check(name, condition, detail=""):
    results.append(condition)
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))


def srgb8(r, g, b):
    return tuple(round(c * 255) for c in (r, g, b))


# The Menus scene's colours as written in its file.
EXPECTED = {
    "background": srgb8(0.33, 0.69, 0.96),
    "title": srgb8(1.0, 0.86, 0.2),
    "play button": srgb8(0.22, 0.74, 0.36),
    "settings button": srgb8(0.18, 0.56, 0.95),
    "rate button": srgb8(1.0, 0.58, 0.16),
    "more games button": srgb8(0.55, 0.36, 0.96),
}

if not shutil.which("xvfb-run"):
    check("xvfb-run is installed (package xvfb, in scripts/packages.txt)", False, "not on PATH")
    sys.exit(1)

with tempfile.TemporaryDirectory() as work:
    shot = os.path.join(work, "menus.png")
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    env.pop("SDL_VIDEODRIVER", None)
    run = subprocess.run(
        ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", MALLDAY, "--scene", "Menus",
         "--data-dir", os.path.join(work, "data"), "--screenshot-after", "1", shot],
        capture_output=True, text=True, timeout=120, env=env)
    log = run.stderr
    check("the run quits by itself with 0", run.returncode == 0, f"{run.returncode}: {log[-800:]}")
    check("it drew in a real X window", " on x11" in log and "off screen" not in log, log[-800:])
    check("the screenshot was written", os.path.exists(shot), log[-800:])
    check("nothing went wrong on the way",
          all("audio" in line for line in log.splitlines() if line.startswith("[error]")), log[-800:])
    if os.path.exists(shot):
        width, height, rows = read_png(shot)
        check("the picture is the window's 1280 x 720", (width, height) == (1280, 720), f"{width} x {height}")
        counts = collections.Counter(px for row in rows for px in row)
        check("the picture is not blank: many distinct colours", len(counts) >= 50, f"{len(counts)} colours")
        for name, want in EXPECTED.items():
            near = [(px, n) for px, n in counts.items() if max(abs(a - b) for a, b in zip(px, want)) <= 6]
            total = sum(n for _, n in near)
            check(f"the {name} colour {want} covers part of the screen", total >= 2000,
                  f"{total} pixels; most common: {counts.most_common(6)}")
        # The play button sits in the middle, under the title.
        panel = EXPECTED["play button"]
        xs = [x for y, row in enumerate(rows) for x, px in enumerate(row)
              if max(abs(a - b) for a, b in zip(px, panel)) <= 6]
        if xs:
            centre = sum(xs) / len(xs)
            check("the play button is centred", abs(centre - width / 2) < 40, f"centre x {centre:.0f}")

    # Without a display the same flag draws the one frame off screen (SDL's offscreen driver).
    headless_shot = os.path.join(work, "headless.png")
    headless = subprocess.run(
        [MALLDAY, "--headless", "--scene", "Menus", "--data-dir", os.path.join(work, "data"),
         "--screenshot-after", "0.5", headless_shot], capture_output=True, text=True, timeout=120, env=env)
    check("headless, the screenshot is drawn off screen", headless.returncode == 0 and os.path.exists(headless_shot)
          and read_png(headless_shot)[:2] == (1280, 720), headless.stderr[-800:])

    # The automation driver's screenshot request draws the same picture headless.
    driven = os.path.join(work, "driven")
    with MalldayDriver(MALLDAY, scene="Menus", data_dir=driven) as game:
        game.check({"cmd": "step"})
        reply = game.check({"cmd": "screenshot", "file": "menus.png"})
        path = reply.get("file", "")
        picture = read_png(path) if os.path.exists(path) else (0, 0, [])
        panel = sum(1 for row in picture[2] for px in row
                    if max(abs(a - b) for a, b in zip(px, EXPECTED["play button"])) <= 6)
        check("the driver's screenshot shows the play button", picture[:2] == (1280, 720) and panel >= 2000,
              f"{reply}, {panel} panel pixels")
        game.quit()

bad = subprocess.run([MALLDAY, "--screenshot-after", "soon", "x.png"], capture_output=True, text=True, timeout=30)
check("a screenshot time that is not a number is refused with the usage", bad.returncode == 2 and "usage" in bad.stderr)

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
