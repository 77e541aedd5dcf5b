"""Bad requests get clear errors, and the game keeps answering after every one of them."""

from e2e_support import LEVEL_COUNT, MalldayDriver, Tally, expect_error, game_binary

MANAGER = {"path": "GameManager", "component": "KelGamePlayManager"}

# (what is sent, a fragment the error must contain)
BAD_LINES = [
    ("this is not json", "malformed JSON"),
    ('{"cmd": "step"', "malformed JSON"),
    ("[1, 2, 3]", "JSON object"),
    ('"step"', "JSON object"),
    ("42", "JSON object"),
    ("null", "JSON object"),
    ('{"frames": 3}', "missing field 'cmd'"),
    ('{"cmd": 7}', "'cmd' must be a string"),
    ('{"cmd": "step", "frames": 1e400}', "malformed JSON"),
    ("[" * 100000 + "]" * 100000, "nested deeper"),
    ('{"cmd": "step", "a": "\udcff"}', "malformed JSON"),  # the byte 0xff: not UTF-8
]

BAD_REQUESTS = [
    ({"cmd": "fly"}, "unknown command 'fly'"),
    ({"cmd": "step", "frames": -1}, "'frames' must be an integer"),
    ({"cmd": "step", "frames": 2.5}, "'frames' must be an integer"),
    ({"cmd": "step", "frames": "3"}, "'frames' must be an integer"),
    ({"cmd": "step", "frames": 10 ** 30}, "'frames' must be an integer"),
    ({"cmd": "step", "frames": 1e300}, "'frames' must be an integer"),
    ({"cmd": "run"}, "missing field 'seconds'"),
    ({"cmd": "run", "seconds": 1e12}, "'seconds' must be a number"),
    ({"cmd": "until", "path": "HUD", "timeout": 1}, "until needs 'active'"),
    ({"cmd": "until", "path": "HUD", "active": "yes"}, "'active' must be true or false"),
    (dict(MANAGER, cmd="until", field="_nope", equals=1), "no field '_nope'"),
    ({"cmd": "timeScale", "value": -1}, "'value' must be a number"),
    ({"cmd": "get", "component": "KelGamePlayManager", "field": "x"}, "missing field 'path'"),
    ({"cmd": "get", "path": "Nowhere/Thing", "component": "X", "field": "y"}, "no root object named 'Nowhere'"),
    ({"cmd": "get", "path": "HUD/Nope", "component": "X", "field": "y"}, "'HUD' has no child 'Nope'"),
    ({"cmd": "get", "path": "#noSuchId", "component": "X", "field": "y"}, "no object with id 'noSuchId'"),
    ({"cmd": "get", "path": "HUD", "component": "KelGamePlayManager", "field": "x"}, "no component KelGamePlayManager"),
    ({"cmd": "get", "path": "HUD", "component": "KelGamePlayUIManager", "field": "nothing"}, "no field 'nothing'"),
    (dict(MANAGER, cmd="get"), "missing field 'field'"),
    (dict(MANAGER, cmd="set", field="_timerCurrentValue", value="lots"), "wrong value type"),
    (dict(MANAGER, cmd="set", field="_timerCurrentValue", value=1e20), "out of range"),
    (dict(MANAGER, cmd="set", field="_timerCurrentValue"), "missing field 'value'"),
    (dict(MANAGER, cmd="set", field="_gpUIManager", value="No/Such/Object"), "wrong value type"),
    ({"cmd": "set", "path": "HUD", "component": "SceneObject", "field": "active", "value": 1}, "expected true or false"),
    ({"cmd": "set", "path": "HUD", "component": "Transform", "field": "position", "value": [1, 2]}, "array of 3"),
    (dict(MANAGER, cmd="call", method="Explode"), "no operation 'Explode'"),
    (dict(MANAGER, cmd="call", method="TimeOverGameOver", args=[1]), "takes 0 argument"),
    ({"cmd": "call", "path": "HUD", "component": "KelGamePlayUIManager", "method": "updateTimeUI",
      "args": ["soon"]}, "wrong value type for args[0]"),
    ({"cmd": "call", "path": "HUD", "component": "KelGamePlayUIManager", "method": "updateTimeUI",
      "args": 5}, "'args' must be an array"),
    ({"cmd": "getStatic", "name": "Nobody.value"}, "no static named 'Nobody.value'"),
    ({"cmd": "setStatic", "name": "KelSessionManager._selectedLvl", "value": LEVEL_COUNT},
     "integer in 0..%d" % (LEVEL_COUNT - 1)),
    ({"cmd": "setStatic", "name": "KelConstants.TOTAL_LEVELS", "value": 3}, "read-only"),
    ({"cmd": "findAll"}, "at least one of"),
    ({"cmd": "press", "path": "HUD/PauseScreen/Panel/Resume"}, "not pressed: hidden: HUD/PauseScreen is inactive"),
    ({"cmd": "press", "path": "HUD/ObjectiveScreen"}, "not pressed: nothing to press"),
    ({"cmd": "pointer", "action": "wiggle", "x": 1, "y": 1}, "down, move or up"),
    ({"cmd": "pointer", "action": "down", "x": "left", "y": 1}, "'x' must be a number"),
    ({"cmd": "key", "action": "down"}, "missing field 'key'"),
    ({"cmd": "key", "key": "space", "action": "hold"}, "down, up or press"),
    ({"cmd": "key", "key": "hyperspace"}, "no key named 'hyperspace'"),
    ({"cmd": "axis", "name": "Horizontal", "value": 2}, "'value' must be a number in -1..1"),
    ({"cmd": "screenshot", "file": "/tmp/elsewhere.png"}, "relative path"),
    ({"cmd": "screenshot", "file": "../../escape.png"}, "'..'"),
    ({"cmd": "setPref", "key": "volume", "value": "loud"}, "keeps integers"),
    ({"cmd": "setPref", "key": "volume", "value": 0.5}, "integer"),
    ({"cmd": "setPref", "key": "", "value": 1}, "'key' must be"),
    ({"cmd": "log", "since": -3}, "'since' must be an integer"),
    ({"cmd": "adOutcome", "value": "exploded"}, "completed, skipped, closed or failed"),
]


def still_answering(game):
    reply = game.check({"cmd": "step", "frames": 1})
    assert reply["frames"] == 1, reply


def main():
    tally = Tally()
    binary = game_binary()

    with MalldayDriver(binary) as game:
        with tally.case("the driver starts at Splash"):
            scene = game.check({"cmd": "scene"})
            assert scene["name"] == "Splash" and "loadFailure" not in scene, scene

    for name in ["NoSuchScene", "../../etc/passwd"]:
        with MalldayDriver(binary, scene=name) as game:
            with tally.case("a first scene %r that cannot load leaves a driver that answers" % name):
                scene = game.check({"cmd": "scene"})
                assert scene["name"] == "" and name in scene["loadFailure"], scene
                assert game.check({"cmd": "find"})["roots"] == []
                still_answering(game)

    with MalldayDriver(binary, scene="Gameplay", level=1) as game:
        game.check({"cmd": "step"})
        for line, fragment in BAD_LINES:
            with tally.case("line %r" % line[:40]):
                expect_error(game, line, fragment)
                still_answering(game)
        for request, fragment in BAD_REQUESTS:
            with tally.case("request %r" % request):
                reply = expect_error(game, request, fragment)
                assert set(reply) <= {"ok", "error", "reason", "pressed", "point"}, reply
                still_answering(game)

        with tally.case("a line over 1 MiB is refused without reading it as a request"):
            expect_error(game, '{"cmd": "step", "pad": "' + "x" * (1 << 20) + '"}', "longer than")
            still_answering(game)

        with tally.case("blank lines are skipped and ids come back"):
            game.send_raw("")
            game.send_raw("   ")
            reply = game.check({"cmd": "scene", "id": "q-17"})
            assert reply["id"] == "q-17" and reply["name"] == "Gameplay", reply
            assert game.send({"cmd": "nope", "id": 3}) == {"ok": False, "id": 3,
                                                           "error": game.send({"cmd": "nope"})["error"]}

        with tally.case("requests sent together are answered in order"):
            game.send_raw("\n".join('{"cmd": "step", "id": %d}' % i for i in range(20)))
            ids = [game.read_reply()["id"] for _ in range(20)]
            assert ids == list(range(20)), ids

        with tally.case("the failed requests changed nothing"):
            assert game.check({"cmd": "getStatic", "name": "KelSessionManager._selectedLvl"})["value"] == 1
            assert game.check(dict(MANAGER, cmd="get", field="_timerCurrentValue"))["value"] == 500
            assert game.check({"cmd": "prefs"})["prefs"] == {}
            assert game.check({"cmd": "adOutcome"})["value"] == "completed"

        with tally.case("keys and axes reach the input facility and are reported"):
            reply = game.check({"cmd": "key", "key": "space", "action": "down"})
            assert reply["held"] == ["space"] and reply["wired"] is True, reply
            assert game.check({"cmd": "key", "key": "space", "action": "up"})["held"] == []
            reply = game.check({"cmd": "axis", "name": "Horizontal", "value": -0.5})
            assert reply["axes"] == {"Horizontal": -0.5} and reply["wired"] is True, reply
            assert game.check({"cmd": "vibrations"})["count"] == 0

        with tally.case("nothing but replies on standard output, and the game still quits cleanly"):
            assert game.quit() == 0
            assert game.trailing_lines() == []
            assert "automation: ready" in game.stderr_text(), "the log went to standard error"

    tally.finish()


if __name__ == "__main__":
    main()
