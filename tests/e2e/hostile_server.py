"""A cross-promotion server that misbehaves on purpose, on loopback only, for the game's tests.

Every address starts with a case name: http://127.0.0.1:PORT/<case>/CrossPromotion/... answers
like a good server except where the case says otherwise (see CASES)."""

import http.server
import socketserver
import struct
import threading
import time
import zlib

GOOD_FEED = b'{"Group1": ["com.pex.first_game", "com.pex.second_game"]}'


def png(width, height, pixels=True):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    if not pixels:
        return b"\x89PNG\r\n\x1a\n" + header + b"\x00" * 64
    raw = b"".join(b"\x00" + b"\xff\x80\x20\xff" * width for _ in range(height))
    return b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


GOOD_ICON = png(8, 8)

# What each case changes: which request misbehaves and how.
CASES = {
    "good": {},
    "status500": {"group": "500"},
    "hang": {"group": "hang"},
    "drip": {"group": "drip"},
    "huge": {"feed": "huge"},
    "deep": {"feed": "deep"},
    "notjson": {"feed": "notjson"},
    "newline": {"group": "newline"},
    "badpng": {"icon": "badpng"},
    "hugepng": {"icon": "hugepng"},
    "ownlast": {"feed": "ownlast"},
    "manygames": {"feed": "manygames"},
    "tofile": {"group": "tofile"},
    "redirectloop": {"group": "redirectloop"},
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, body, status=200, kind="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = self.path.split("?")[0].strip("/").split("/")
        case = CASES.get(parts[0]) if parts else None
        self.server.requests.append(self.path)
        if case is None or len(parts) < 3 or parts[1] != "CrossPromotion":
            return self.answer(b"not here", 404)
        what = parts[2]
        try:
            if what == "GroupsController.php":
                self.group(case.get("group"))
            elif what == "EnableController.php":
                self.answer(b"1")
            elif what == "MoreApps.json":
                self.feed(case.get("feed"))
            elif what == "Icons":
                self.icon(case.get("icon"))
            else:
                self.answer(b"not here", 404)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the game gave up on us, as it should

    def redirect(self, where):
        self.send_response(302)
        self.send_header("Location", where)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def group(self, how):
        if how == "500":
            self.answer(b"Internal Server Error", 500)
        elif how == "hang":
            self.server.stop.wait(120)
        elif how == "drip":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            for _ in range(1000):
                if self.server.stop.wait(1.0):
                    return
                self.wfile.write(b"G")
                self.wfile.flush()
        elif how == "newline":
            self.answer(b"Group1\n")
        elif how == "tofile":
            self.redirect("file:///etc/passwd")
        elif how == "redirectloop":
            self.redirect(self.path)  # round and round
        else:
            self.answer(b"Group1")

    def feed(self, how):
        if how == "huge":
            # A gigabyte, streamed with no announced length: only the game's own limit stops it.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            block = b" " * 65536
            for _ in range(1 << 14):
                if self.server.stop.is_set():
                    return
                self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
            self.wfile.write(b"0\r\n\r\n")
        elif how == "deep":
            self.answer(b"[" * 100000 + b"]" * 100000, kind="application/json")
        elif how == "manygames":
            self.answer(b'{"Group1": [' + b",".join([b'"g"'] * 200000) + b"]}", kind="application/json")
        elif how == "ownlast":
            self.answer(b'{"Group1": ["com.pex.first_game", "com.pex.mallday"]}', kind="application/json")
        elif how == "notjson":
            self.answer(b"<html><body>Groups: 1, 2, 3</body></html>", kind="text/html")
        else:
            self.answer(GOOD_FEED, kind="application/json")

    def icon(self, how):
        if how == "badpng":
            self.answer(b"this is certainly not a picture", kind="image/png")
        elif how == "hugepng":
            self.answer(png(100000, 100000, pixels=False), kind="image/png")
        else:
            self.answer(GOOD_ICON, kind="image/png")


class HostileServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.stop = threading.Event()
        self.requests = []

    def handle_error(self, request, client_address):
        pass  # a client that hung up (the game ending a transfer) is the point of these cases

    @property
    def port(self):
        return self.server_address[1]

    def base(self, case):
        return "http://127.0.0.1:%d/%s/CrossPromotion/" % (self.port, case)

    def __enter__(self):
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.shutdown()
        self.server_close()
        time.sleep(0.05)
