"""The headless command line: a level chosen by index counts 500 seconds down, fails and exits 0."""
import subprocess
import sys
import tempfile

from e2e_support import LEVEL_COUNT

MALLDAY = sys.argv[1]
results = []


def check(name, condition, detail=""):
    results.append(condition)
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))


def run(*args, timeout=120):
    with tempfile.TemporaryDirectory() as data:
        return subprocess.run([MALLDAY, "--headless", "--data-dir", data, *args],
                              capture_output=True, text=True, timeout=timeout)


level4 = run("--scene", "Gameplay", "--level", "4", "--start", "--seconds", "520")
check("exits 0", level4.returncode == 0, str(level4.returncode))
check("level index 4 fails at 500 s of play", "level index 4 failed after 500" in level4.stderr, level4.stderr[-800:])
check("the failure is reported once", level4.stderr.count("failed after") == 1)
# The rewarded-video service's "placement ready" notice is an error-level line by design.
errors = [l for l in level4.stderr.splitlines() if "[error]" in l and "placement ready" not in l]
check("nothing else goes wrong", not errors, level4.stderr[-800:])

unstarted = run("--scene", "Gameplay", "--level", "4", "--seconds", "600")
check("without start of play the objective dialog holds the countdown", "failed after" not in unstarted.stderr)

splash = run("--seconds", "2.5")
check("the game starts at the splash and reaches the menus after 2 s",
      "scene 'Splash' loaded" in splash.stderr and "scene 'Menus' loaded" in splash.stderr, splash.stderr[-600:])
early = run("--seconds", "1.5")
check("the splash holds for its 2 s", "scene 'Menus' loaded" not in early.stderr)

missing = run("--scene", "NoSuchScene", "--seconds", "1")
check("a scene that does not exist is a clear error", missing.returncode != 0 and "NoSuchScene" in missing.stderr)

badlevel = run("--scene", "Gameplay", "--level", "99", "--seconds", "0.1")
last = LEVEL_COUNT - 1
check("a level outside 0..%d is refused with exit 2" % last, badlevel.returncode == 2 and
      "--level needs a level index 0..%d, got 99" % last in badlevel.stderr, badlevel.stderr[-400:])

usage = subprocess.run([MALLDAY, "--frame-time", "banana"], capture_output=True, text=True, timeout=30)
check("a bad argument prints the usage and exits 2", usage.returncode == 2 and "usage" in usage.stderr)

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
