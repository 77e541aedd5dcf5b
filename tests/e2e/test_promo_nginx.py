"""The reference cross-promotion server end to end: tools/promo-server/start.sh runs nginx on a
free loopback port with the shipped site configuration, and the game's whole sequence runs
against it: group and enable from the table, the feed, every icon one after another, the
presenter cycling the icons every 5 seconds and opening the store page of the one shown."""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

from e2e_support import MalldayDriver, Tally, game_binary

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "promo-server")
SERVER = {"path": "CrossPromo", "component": "CrossPromotionServerController"}
PRESENTER = {"path": "CrossPromo", "component": "CrossPromoClientController"}
STORE = "https://play.google.com/store/apps/details?id="


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_nginx(port, run_dir):
    process = subprocess.Popen([os.path.join(ROOT, "start.sh"), "--port", str(port), "--run-dir", run_dir],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    for _ in range(100):
        try:
            urllib.request.urlopen("http://127.0.0.1:%d/CrossPromotion/MoreApps.json" % port, timeout=1).read()
            return process
        except OSError:
            if process.poll() is not None:
                raise RuntimeError("nginx did not start: %s" % process.stdout.read().decode())
            time.sleep(0.05)
    process.kill()
    raise RuntimeError("nginx did not answer")


def get(port, path):
    with urllib.request.urlopen("http://127.0.0.1:%d/CrossPromotion/%s" % (port, path), timeout=2) as r:
        return r.read()


def main():
    if not shutil.which("nginx") and not os.path.exists("/usr/sbin/nginx"):
        print("FAIL nginx is not installed (scripts/install-deps.sh installs it)")
        sys.exit(1)
    tally = Tally()
    port = free_port()
    run_dir = tempfile.mkdtemp(prefix="mallday-promo-")
    nginx = start_nginx(port, run_dir)
    feed = json.load(open(os.path.join(ROOT, "CrossPromotion", "MoreApps.json")))
    try:
        with tally.case("the site answers the group and enable requests from its table, exactly"):
            ask = "GroupsController.php?unique_identifier=%s"
            assert get(port, ask % "com.pex.mallday") == b"Group1"
            assert get(port, ask % "com.unknown.game") == b""
            assert get(port, "EnableController.php?unique_identifier=com.pex.mallday") == b"1"
            assert get(port, "EnableController.php?unique_identifier=com.unknown.game") == b"0"
            assert get(port, "Icons/com.pex.bike_rush.png").startswith(b"\x89PNG")

        config = os.path.join(run_dir, "game.json")
        with open(config, "w") as f:
            json.dump({"crossPromotionBaseUrl": "http://127.0.0.1:%d/CrossPromotion/" % port}, f)
        with MalldayDriver(game_binary(), scene="AdsTest", extra_args=["--config", config]) as game:
            group = feed["Group1"]
            with tally.case("the whole sequence: group, enable, feed, then each icon in order"):
                deadline = time.monotonic() + 10
                while not game.check(dict(SERVER, cmd="call", method="presenterStarted"))["value"]:
                    assert time.monotonic() < deadline, "the presenter never started"
                    game.check({"cmd": "step", "frames": 5})
                assert game.check(dict(SERVER, cmd="get", field="group"))["value"] == "Group1"
                assert game.check(dict(SERVER, cmd="get", field="totalApps"))["value"] == len(group)
                assert game.check(dict(SERVER, cmd="call", method="appCount"))["value"] == len(group)
                with open(os.path.join(run_dir, "access.log")) as log:
                    paths = [line.split('"')[1].split()[1] for line in log if '"GET ' in line]
                expected = ["/CrossPromotion/GroupsController.php?unique_identifier=com.pex.mallday",
                            "/CrossPromotion/EnableController.php?unique_identifier=com.pex.mallday",
                            "/CrossPromotion/MoreApps.json"] + \
                           ["/CrossPromotion/Icons/%s.png" % p for p in group]
                assert paths[-len(expected):] == expected, paths  # the game's come last, in this order

            with tally.case("the icon cycles every 5 s, skipping the game's own entry"):
                game.check(dict(PRESENTER, cmd="call", method="ShowIcons", args=[0]))
                game.check({"cmd": "step"})
                assert game.check(dict(PRESENTER, cmd="call", method="iconVisible"))["value"] is True
                others = [STORE + p for p in group]
                seen = []
                for _ in range(len(group) + 1):
                    seen.append(game.check(dict(PRESENTER, cmd="get", field="currentURL"))["value"])
                    game.check({"cmd": "run", "seconds": 5})
                # The own entry keeps the previous icon for one more pass.
                own = group.index("com.pex.mallday")
                expected = [others[i] if i != own else others[i - 1] for i in range(len(group))]
                assert seen[:len(group)] == expected, seen
                sprite = game.check({"cmd": "get", "path": "CrossPromo/Panel/Icon", "component": "UiImage",
                                     "field": "sprite"})["value"]
                assert sprite.startswith("texture:"), sprite

            with tally.case("tapping the icon opens the store page of the game shown"):
                shown = game.check(dict(PRESENTER, cmd="get", field="currentURL"))["value"]
                game.check({"cmd": "press", "path": "CrossPromo/Panel/Icon"})
                assert game.check({"cmd": "urls"})["urls"][-1] == shown

            with tally.case("the hide button takes the icon away for 8 s"):
                game.check({"cmd": "press", "path": "CrossPromo/Panel/Hide"})
                assert game.check(dict(PRESENTER, cmd="call", method="iconVisible"))["value"] is False
                game.check({"cmd": "run", "seconds": 7.5})
                assert game.check(dict(PRESENTER, cmd="call", method="iconVisible"))["value"] is False
                game.check({"cmd": "run", "seconds": 1})
                assert game.check(dict(PRESENTER, cmd="call", method="iconVisible"))["value"] is True
        with MalldayDriver(game_binary(), scene="Gameplay", level=0, extra_args=["--config", config]) as game:
            with tally.case("the gameplay HUD places the icon for its screen once play starts"):
                deadline = time.monotonic() + 10
                while not game.check(dict(SERVER, cmd="call", method="presenterStarted"))["value"]:
                    assert time.monotonic() < deadline, "the presenter never started"
                    game.check({"cmd": "step", "frames": 5})
                game.check({"cmd": "until", "path": "HUD/ObjectiveScreen", "active": True, "timeout": 2})
                game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
                game.check({"cmd": "step", "frames": 2})
                assert game.check(dict(PRESENTER, cmd="get", field="placedFor"))["value"] == 2
                assert game.check(dict(PRESENTER, cmd="call", method="iconVisible"))["value"] is True
                icon = game.check({"cmd": "find", "path": "CrossPromo/Panel/Icon"})["object"]
                assert icon.get("screenRect"), icon
    finally:
        nginx.terminate()
        try:
            nginx.wait(5)
        except subprocess.TimeoutExpired:
            nginx.kill()
        shutil.rmtree(run_dir, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()
