"""What every end-to-end test shares: the game's path, the driver, and the pass/fail tally.

Each test file runs as `python3 tests/e2e/test_X.py PATH_TO_MALLDAY`, prints one line per failed
case and a closing "N passed, N failed", and exits non-zero when anything failed.
"""

import contextlib
import json
import os
import struct
import sys
import traceback
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "automation"))

from mallday_driver import DriverError, MalldayDriver, RequestFailed  # noqa: E402,F401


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


def read_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unexpected PNG format {header}")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows
