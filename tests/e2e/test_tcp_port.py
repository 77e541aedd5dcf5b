"""The protocol on a loopback port: the session token is required and one client is served at a time."""

import json
import os
import socket
import time

from e2e_support import MalldayDriver, Tally, game_binary


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def first_line(port, text=None):
    """Connects, optionally sends a line, and returns the first line the game sends back."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        if text is not None:
            s.sendall((text + "\n").encode())
        return json.loads(s.makefile("rb").readline())


def main():
    tally = Tally()
    port = free_port()
    with MalldayDriver(game_binary(), scene="Gameplay", port=port) as game:
        with tally.case("the token file is the owner's alone"):
            mode = os.stat(os.path.join(game.data_dir, "automation-token")).st_mode & 0o777
            assert mode == 0o600, oct(mode)

        with tally.case("the client that said hello is served"):
            assert game.check({"cmd": "step", "frames": 2})["frame"] == 2
            assert game.check({"cmd": "scene"})["name"] == "Gameplay"

        with tally.case("a second client is turned away while the first is connected"):
            reply = first_line(port, '{"cmd": "scene"}')
            assert reply["ok"] is False and "another client" in reply["error"], reply
            assert game.check({"cmd": "step"})["frame"] == 3

    port = free_port()
    with MalldayDriver(game_binary(), scene="Gameplay", port=port) as game:
        game.check({"cmd": "scene"})
        # The driver's own connection ends; the game goes back to waiting for a client.
        game._socket.shutdown(socket.SHUT_RDWR)
        with tally.case("a client without the token gets nothing done"):
            for line in ['{"cmd": "step"}', '{"cmd": "hello", "token": "guess"}', "not json"]:
                reply = first_line(port, line)
                assert reply["ok"] is False and "token" in reply["error"], reply
        with tally.case("a client that never completes its hello loses the slot after 2 s"):
            for sent in [b"", b'{"cmd": "hello", "tok']:
                with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
                    start = time.monotonic()
                    s.sendall(sent)
                    reply = json.loads(s.makefile("rb").readline())
                    waited = time.monotonic() - start
                    assert reply["ok"] is False and "no hello within 2 seconds" in reply["error"], (sent, reply)
                    assert 1.5 < waited < 5, (sent, waited)
        with tally.case("the token file's text is a good hello with or without its line break"):
            with open(os.path.join(game.data_dir, "automation-token")) as f:
                text = f.read()
            assert text.endswith("\n"), repr(text)
            for token in [text, text.rstrip("\n")]:
                reply = first_line(port, json.dumps({"cmd": "hello", "token": token}))
                assert reply["ok"] is True, (repr(token), reply)
            for near in [text + "\n", " " + text.strip()]:
                reply = first_line(port, json.dumps({"cmd": "hello", "token": near}))
                assert reply["ok"] is False, repr(near)
        with tally.case("a client with the token is served after them"):
            with open(os.path.join(game.data_dir, "automation-token")) as f:
                token = f.read().strip()
            with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
                replies = s.makefile("rb")
                s.sendall(('{"cmd": "hello", "token": "%s"}\n{"cmd": "step"}\n{"cmd": "quit"}\n' % token).encode())
                answers = [json.loads(replies.readline()) for _ in range(3)]
            assert [a["ok"] for a in answers] == [True, True, True], answers
            assert answers[1]["frame"] == 1, "the rejected clients moved no time"
            assert game.process.wait(10) == 0
    tally.finish()


if __name__ == "__main__":
    main()
