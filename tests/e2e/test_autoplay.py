"""The autopilot plays all 27 levels headless from a fresh profile, through the menus and every
dialog, with the player's inputs only; any level it does not complete fails this test with the
autopilot's own lines. Also: a bad --levels is refused before anything runs."""

import shutil
import subprocess
import sys
import tempfile

from e2e_support import game_binary


def main():
    binary = game_binary()
    refused = subprocess.run([binary, "--headless", "--autoplay", "--levels", "5-2"], capture_output=True, text=True,
                             timeout=60)
    assert refused.returncode == 2 and "--levels needs A-B" in refused.stderr, refused.stderr

    data = tempfile.mkdtemp(prefix="mallday-autoplay-")
    try:
        run = subprocess.run([binary, "--headless", "--autoplay", "--data-dir", data], capture_output=True, text=True,
                             timeout=880)
        lines = run.stdout.strip().splitlines()
        print("\n".join(lines))
        played = [line for line in lines if line.startswith("level ")]
        assert len(played) == 27, "expected a line for each of the 27 levels, got %d" % len(played)
        missed = [line for line in played if ": complete," not in line]
        assert not missed and run.returncode == 0, "levels not completed:\n" + "\n".join(missed)
        assert lines[-1].startswith("autoplay: 27 of 27 levels complete"), lines[-1]
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
