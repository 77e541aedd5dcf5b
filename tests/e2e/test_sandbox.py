"""The Sandbox practice scene runs a minute headless and logs nothing alarming."""
import subprocess
import sys
import tempfile

MALLDAY = sys.argv[1]

with tempfile.TemporaryDirectory() as data:
    run = subprocess.run([MALLDAY, "--headless", "--data-dir", data, "--scene", "Sandbox", "--seconds", "60"],
                         capture_output=True, text=True, timeout=300)
checks = [
    ("exits 0", run.returncode == 0),
    ("the scene loads", "scene 'Sandbox' loaded" in run.stderr),
    ("runs the whole minute", "quit after 60" in run.stderr),
    ("no error line", "[error]" not in run.stderr),
]
for name, ok in checks:
    print(("ok   " if ok else "FAIL ") + name)
if not all(ok for _, ok in checks):
    print(run.stderr[-2000:])
    sys.exit(1)
print(f"{len(checks)} passed")
