"""A small client for the mallday automation driver (docs/automation.md).

Starts the game with --automation and talks JSON lines to it, on its standard input and output
or on a loopback port. Python 3 standard library only.

    from mallday_driver import MalldayDriver

    with MalldayDriver("build/mallday", scene="Gameplay", level=2) as game:
        game.send({"cmd": "step"})
        reply = game.send({"cmd": "get", "path": "GameManager",
                           "component": "KelGamePlayManager", "field": "_timerCurrentValue"})
        print(reply["value"])

Every read has a time-out, so a game that hangs fails the caller instead of hanging it.
"""

import json
import os
import queue
import shutil
import socket
import subprocess
import tempfile
import threading
import time


class DriverError(Exception):
    """The game did not answer as the protocol says (it died, printed garbage or timed out)."""


class RequestFailed(DriverError):
    """A request answered with ok: false (raised by check())."""

    def __init__(self, request, reply):
        super().__init__("%s failed: %s" % (request.get("cmd"), reply.get("error")))
        self.request = request
        self.reply = reply


class MalldayDriver:
    """One running game. Use it as a context manager so the process always ends."""

    # A reply may take a while: 500 seconds of a level with the town, its crowd and the drawing
    # of every frame is some 15 s of a free machine's time, several times that on a busy one.
    def __init__(self, binary, scene=None, level=None, data_dir=None, headless=True, port=None,
                 extra_args=(), timeout=120.0):
        self.timeout = timeout
        self._own_data_dir = data_dir is None
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="mallday-e2e-")
        os.makedirs(self.data_dir, exist_ok=True)
        args = [binary, "--automation", "--data-dir", self.data_dir]
        if headless:
            args.append("--headless")
        if scene is not None:
            args += ["--scene", scene]
        if level is not None:
            args += ["--level", str(level)]
        if port is not None:
            args += ["--automation-port", str(port)]
        args += list(extra_args)
        # Standard error goes to a file: a pipe nobody reads could fill up and stall the game.
        self._stderr = tempfile.TemporaryFile(mode="w+b")
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self._stderr)
        self._lines = queue.Queue()
        self._socket = None
        if port is None:
            threading.Thread(target=self._pump, args=(self.process.stdout,), daemon=True).start()
        else:
            self._connect(port)

    # --- talking ---

    def send(self, request, timeout=None):
        """Sends one request (a dict) and returns the reply dict. A request that runs game time
        (run, until) is given longer to answer in proportion: minutes of play with a town full of
        walkers take a while on a busy machine or in a sanitizer build."""
        if timeout is None and isinstance(request, dict) and request.get("cmd") in ("run", "until"):
            played = request.get("seconds", request.get("timeout", 0))
            if isinstance(played, (int, float)) and played > 0:
                # The game refuses more than a day per request; a longer ask waits no longer.
                timeout = self.timeout + 0.5 * min(played, 86400)
        self.send_raw(json.dumps(request))
        return self.read_reply(timeout)

    def check(self, request, timeout=None):
        """Like send(), but raises RequestFailed when the reply is not ok."""
        reply = self.send(request, timeout)
        if not reply.get("ok"):
            raise RequestFailed(request, reply)
        return reply

    def send_raw(self, text):
        """Sends text as is, newline added: for malformed requests."""
        data = (text + "\n").encode("utf-8", "surrogateescape")
        try:
            if self._socket is not None:
                self._socket.sendall(data)
            else:
                self.process.stdin.write(data)
                self.process.stdin.flush()
        except (BrokenPipeError, ConnectionError, OSError) as error:
            raise DriverError("cannot send to the game: %s%s" % (error, self._stderr_tail()))

    def read_reply(self, timeout=None):
        """The next reply line as a dict; raises DriverError on a time-out or anything not a reply."""
        wait = self.timeout if timeout is None else timeout
        try:
            line = self._lines.get(timeout=wait)
        except queue.Empty:
            self.kill()
            raise DriverError("no reply within %.1f s%s" % (wait, self._stderr_tail()))
        if line is None:
            raise DriverError("the game closed its output (exit code %s)%s" %
                              (self.process.poll(), self._stderr_tail()))
        try:
            reply = json.loads(line)
        except ValueError:
            raise DriverError("not a reply on standard output: %r" % line[:200])
        if not isinstance(reply, dict) or "ok" not in reply:
            raise DriverError("a reply is an object with 'ok': %r" % line[:200])
        return reply

    def trailing_lines(self, timeout=5.0):
        """After the game exited: whatever it printed on standard output after its last reply
        (there should be nothing)."""
        lines = []
        while True:
            try:
                line = self._lines.get(timeout=timeout)
            except queue.Empty:
                raise DriverError("standard output did not close")
            if line is None:
                return lines
            lines.append(line)

    def stderr_text(self):
        """Everything the game wrote to standard error so far (its log)."""
        self._stderr.flush()
        self._stderr.seek(0)
        return self._stderr.read().decode("utf-8", "replace")

    # --- ending ---

    def quit(self, timeout=10.0):
        """Sends quit and waits for the process; returns its exit code."""
        if self.process.poll() is None:
            try:
                self.send({"cmd": "quit"}, timeout)
            except DriverError:
                pass
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise DriverError("the game did not exit after quit")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def close(self):
        try:
            if self.process.poll() is None:
                self.quit()
        finally:
            self.kill()
            if self._socket is not None:
                self._socket.close()
            for stream in (self.process.stdin, self.process.stdout):
                try:
                    stream.close()
                except OSError:
                    pass
            self._stderr.close()
            if self._own_data_dir:
                shutil.rmtree(self.data_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # --- inside ---

    def _pump(self, stream):
        # Reads reply lines on a thread so read_reply() can time out.
        for raw in iter(stream.readline, b""):
            self._lines.put(raw.decode("utf-8", "replace").rstrip("\r\n"))
        self._lines.put(None)

    def _connect(self, port):
        token_file = os.path.join(self.data_dir, "automation-token")
        deadline = time.monotonic() + self.timeout
        while True:
            if self.process.poll() is not None:
                raise DriverError("the game exited before serving port %d%s" % (port, self._stderr_tail()))
            try:
                # The game writes a fresh token before it listens: once connected, the file is current.
                self._socket = socket.create_connection(("127.0.0.1", port), timeout=1.0)
                with open(token_file) as f:
                    token = f.read().strip()
                break
            except OSError:
                if time.monotonic() > deadline:
                    self.kill()
                    raise DriverError("could not connect to 127.0.0.1:%d%s" % (port, self._stderr_tail()))
                time.sleep(0.05)
        self._socket.settimeout(None)
        threading.Thread(target=self._pump, args=(self._socket.makefile("rb"),), daemon=True).start()
        self.check({"cmd": "hello", "token": token})

    def _stderr_tail(self, lines=15):
        tail = self.stderr_text().splitlines()[-lines:]
        return ("\n--- game log ---\n" + "\n".join(tail)) if tail else ""
