"""The cross-promotion sequence against a server that misbehaves in every way we know of: each
case logs one clear line, ends the sequence as it should, never crashes the game, and no frame
takes longer than 50 ms while it happens (the longest frame is measured from outside, as the
wall time of a one-frame step: an upper bound). The run's first frame is left out: it builds the
fonts and widgets and takes as long with the server address refused outright. On a machine
busy with other work a frame can wait for the processor; a case whose longest frame is over the
limit is run up to twice more, so only a stall that repeats fails it (a request that blocks the
frame stalls every time)."""

import json
import os
import tempfile
import time

from e2e_support import MalldayDriver, Tally, game_binary
from hostile_server import HostileServer

SERVER = {"path": "CrossPromo", "component": "CrossPromotionServerController"}
FRAME_LIMIT = 0.050

# case, the line expected (once per failing request), apps listed, presenter started, real-time budget
CASES = [
    ("good", None, 2, True, 5),
    ("status500", "cross-promotion group request failed: HTTP/1.1 500", 0, False, 5),
    ("hang", "cross-promotion group request failed:", 0, False, 25),
    ("drip", "cross-promotion group request failed:", 0, False, 25),
    ("huge", "cross-promotion feed request failed: body larger than 1048576 bytes", 0, False, 10),
    ("deep", "cross-promotion feed is not usable JSON: nested deeper than 64 levels", 0, False, 5),
    ("notjson", "cross-promotion feed is not usable JSON", 0, False, 5),
    ("newline", "PackageName Missmatch", 0, False, 5),
    ("badpng", "refused: not a PNG or JPEG image", 2, True, 5),
    ("hugepng", "refused: image of 100000 x 100000 pixels is over the limit", 2, True, 5),
    ("tofile", "cross-promotion group request failed:", 0, False, 5),
    ("redirectloop", "cross-promotion group request failed: Maximum (3) redirects followed", 0, False, 5),
    # Not hostile, only odd: the game's own identifier last means every icon is fetched and none shown.
    ("ownlast", None, 2, False, 5),
    # Two hundred thousand games in under a megabyte: only the first hundred cost a request.
    ("manygames", "cross-promotion feed lists 200000 games; the first 100 are used", 100, True, 15),
]


def config_for(base):
    handle, path = tempfile.mkstemp(suffix=".json")
    with os.fdopen(handle, "w") as f:
        json.dump({"crossPromotionBaseUrl": base}, f)
    return path


def finished(game, expected_line, apps, presenter):
    if expected_line is None:
        return game.check(dict(SERVER, cmd="call", method="appCount"))["value"] == apps
    if presenter:
        return game.check(dict(SERVER, cmd="call", method="presenterStarted"))["value"]
    lines = [l["text"] for l in game.check({"cmd": "log"})["lines"]]
    return any(expected_line in l for l in lines)


def run_case(server, case, expected_line, apps, presenter, budget):
    config = config_for(server.base(case))
    try:
        with MalldayDriver(game_binary(), scene="AdsTest", extra_args=["--config", config]) as game:
            game.check({"cmd": "step"})
            longest = 0.0
            deadline = time.monotonic() + budget
            while time.monotonic() < deadline:
                for _ in range(10):
                    start = time.monotonic()
                    game.check({"cmd": "step"})
                    longest = max(longest, time.monotonic() - start)
                if finished(game, expected_line, apps, presenter):
                    break
                time.sleep(0.02)  # lets real time pass: the game's time-outs are in real seconds
            lines = [l["text"] for l in game.check({"cmd": "log"})["lines"]]
            assert game.check(dict(SERVER, cmd="call", method="appCount"))["value"] == apps, lines[-8:]
            assert game.check(dict(SERVER, cmd="call", method="presenterStarted"))["value"] is presenter
            if expected_line:
                hits = [l for l in lines if expected_line in l]
                assert hits, "no line with %r in %r" % (expected_line, lines[-8:])
                assert len(hits) == (1 if case == "manygames" else apps or 1), hits
            game.check({"cmd": "step", "frames": 30})  # and the game goes on
            return longest
    finally:
        os.unlink(config)


def main():
    tally = Tally()
    with HostileServer() as server:
        for case in CASES:
            with tally.case(case[0]):
                longest = run_case(server, *case)
                for _ in range(2):
                    if longest < FRAME_LIMIT:
                        break
                    print("note %-9s a frame took %.1f ms; once more" % (case[0], longest * 1000))
                    longest = run_case(server, *case)
                assert longest < FRAME_LIMIT, "a frame took %.1f ms" % (longest * 1000)
                print("ok   %-9s longest frame %.1f ms" % (case[0], longest * 1000))
    tally.finish()


if __name__ == "__main__":
    main()
