"""The command line as a user meets it: --help, and runs that last exactly the time asked, headless
with long frames and in a real window."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

MALLDAY = os.path.abspath(sys.argv[1])
results = []


def check(name, condition, detail=""):
    results.append(condition)
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))


def quit_time(log):
    found = re.search(r"quit after ([0-9.]+) s", log)
    return float(found.group(1)) if found else None


helped = subprocess.run([MALLDAY, "--help"], capture_output=True, text=True, timeout=30)
check("--help prints the usage on standard output and exits 0",
      helped.returncode == 0 and helped.stdout.startswith("usage: mallday") and "0..86400" in helped.stdout,
      f"{helped.returncode}: {helped.stdout[:200]} {helped.stderr[-200:]}")

with tempfile.TemporaryDirectory() as data:
    # Frames of 0.5 s move the game 1/3 s each: the run makes more of them, not less game time.
    long_frames = subprocess.run([MALLDAY, "--headless", "--data-dir", data, "--frame-time", "0.5", "--seconds", "2"],
                                 capture_output=True, text=True, timeout=60)
    check("frames above the cap still give the seconds asked",
          long_frames.returncode == 0 and quit_time(long_frames.stderr) == 2.0, long_frames.stderr[-300:])

if shutil.which("xvfb-run"):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("SDL_VIDEODRIVER", None)
        start = time.monotonic()
        window = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", MALLDAY, "--data-dir", data,
                                 "--seconds", "1.5"], capture_output=True, text=True, timeout=60, env=env)
        elapsed = time.monotonic() - start
        # Real time: slow frames under load may move the game clock less, never the run's length.
        check("--seconds in a window quits by itself after that much real time",
              window.returncode == 0 and "quit after" in window.stderr and elapsed >= 1.5, window.stderr[-400:])
else:
    check("xvfb-run is installed (package xvfb, in scripts/packages.txt)", False, "not on PATH")

passed = sum(results)
print(f"{passed} passed, {len(results) - passed} failed")
sys.exit(0 if passed == len(results) else 1)
