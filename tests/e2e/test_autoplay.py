"""The autopilot plays all 27 levels headless from a fresh profile, through the menus and every
dialog, with the player's inputs only; any level it does not complete fails this test with the
autopilot's own lines. Every line and the summary carry the visibility figures, and the
--autoplay-report file holds the same per level. Also: a bad --levels is refused before anything runs."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import LEVEL_COUNT, game_binary


def main():
    binary = game_binary()
    refused = subprocess.run([binary, "--headless", "--autoplay", "--levels", "5-2"], capture_output=True, text=True,
                             timeout=60)
    assert refused.returncode == 2 and "--levels needs A-B" in refused.stderr, refused.stderr

    data = tempfile.mkdtemp(prefix="mallday-autoplay-")
    try:
        report_file = os.path.join(data, "report.json")
        run = subprocess.run([binary, "--headless", "--autoplay", "--data-dir", data, "--autoplay-report", report_file],
                             capture_output=True, text=True, timeout=880)
        lines = run.stdout.strip().splitlines()
        print("\n".join(lines))
        played = [line for line in lines if line.startswith("level ")]
        assert len(played) == LEVEL_COUNT, "expected a line for each of the %d levels, got %d" % (LEVEL_COUNT, len(played))
        missed = [line for line in played if ": complete," not in line]
        assert not missed and run.returncode == 0, "levels not completed:\n" + "\n".join(missed)
        assert lines[-1].startswith("autoplay: %d of %d levels complete" % (LEVEL_COUNT, LEVEL_COUNT)), lines[-1]
        assert all(" in sight " in line and "%, target shown " in line for line in played + lines[-1:]), lines[-1]
        with open(report_file) as f:
            report = json.load(f)
        assert report["pilot"] == "map reading" and report["seed"] == 1, report
        assert [r["level"] for r in report["levels"]] == list(range(LEVEL_COUNT)), report["levels"]
        for record in report["levels"]:
            assert record["outcome"] == "complete" and record["gameSeconds"] > 0, record
            assert 0 < record["characterInSight"] <= 1 and 0 < record["targetShown"] <= 1, record
            assert record["playFrames"] > 0 and "lookingAt" not in record, record
        assert report["summary"]["complete"] == LEVEL_COUNT, report["summary"]
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
