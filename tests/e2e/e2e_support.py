"""What every end-to-end test shares: the game's path, the driver, and the pass/fail tally.

Each test file runs as `python3 tests/e2e/test_X.py PATH_TO_MALLDAY`, prints one line per failed
case and a closing "N passed, N failed", and exits non-zero when anything failed.
"""

import contextlib
import json
import os
import sys
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "automation"))

from mallday_driver import DriverError, MalldayDriver, RequestFailed  # noqa: E402,F401
from png_pixels import read_png  # noqa: E402,F401


# How many levels the game has, as the level generator writes its table.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_table.json")) as _table:
    LEVEL_COUNT = json.load(_table)["count"]


def game_binary():
    if len(sys.argv) < 2:
        print("usage: %s PATH_TO_MALLDAY" % sys.argv[0])
        sys.exit(2)
    return sys.argv[1]


class Tally:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    @contextlib.contextmanager
    def case(self, name):
        """One named case: an assertion or driver error inside fails it and the file goes on."""
        try:
            yield
        except (AssertionError, DriverError) as error:
            self.failed += 1
            print("FAIL %s: %s" % (name, error))
        except Exception:
            self.failed += 1
            print("FAIL %s:\n%s" % (name, traceback.format_exc()))
        else:
            self.passed += 1

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        sys.exit(1 if self.failed or not self.passed else 0)


def expect_error(game, request, fragment):
    """Sends a request that must fail and checks the error mentions `fragment`."""
    reply = game.send(request) if isinstance(request, dict) else (game.send_raw(request) or game.read_reply())
    assert reply.get("ok") is False, "expected ok:false for %r, got %r" % (request, reply)
    assert fragment in reply.get("error", ""), "error for %r should mention %r: %r" % (request, fragment, reply)
    return reply


