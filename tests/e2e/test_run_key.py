"""Level index 0 through the driver: the walking character runs while Shift or the on-screen Run
button is held (about a minute for the walk to the mall instead of two and a half), and walks
again when it is let go."""

from e2e_support import MalldayDriver, Tally, game_binary

PLAYER = "#levels.l0_player"
RUN = "HUD/MainUI/Controls/WalkControls/Run"


def pace(game, seconds=2.0):
    a = game.check({"cmd": "find", "path": PLAYER})["object"]["position"]
    game.check({"cmd": "run", "seconds": seconds})
    b = game.check({"cmd": "find", "path": PLAYER})["object"]["position"]
    return ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5 / seconds


def main():
    tally = Tally()
    with MalldayDriver(game_binary(), scene="Gameplay", level=0) as game:
        game.check({"cmd": "run", "seconds": 0.5})
        game.check({"cmd": "press", "path": "HUD/ObjectiveScreen/Panel/OK"})
        game.check({"cmd": "run", "seconds": 0.5})
        game.check({"cmd": "key", "key": "w", "action": "down"})
        game.check({"cmd": "run", "seconds": 0.5})
        walking = pace(game)

        with tally.case("Shift held runs, let go walks"):
            game.check({"cmd": "key", "key": "left shift", "action": "down"})
            game.check({"cmd": "run", "seconds": 0.3})
            running = pace(game)
            game.check({"cmd": "key", "key": "left shift", "action": "up"})
            game.check({"cmd": "run", "seconds": 0.3})
            again = pace(game)
            assert running > 2.0 * walking and running > 3.0, (walking, running)
            assert abs(again - walking) < 0.3, (walking, again)

        with tally.case("the on-screen Run button, held by a second finger, runs too"):
            run = game.check({"cmd": "find", "path": RUN})["object"]
            assert run["activeInHierarchy"], run
            x, y = run["canvasCentre"]
            game.check({"cmd": "pointer", "action": "down", "x": x, "y": y, "finger": 1})
            game.check({"cmd": "run", "seconds": 0.3})
            held = pace(game)
            game.check({"cmd": "pointer", "action": "up", "x": x, "y": y, "finger": 1})
            assert held > 2.0 * walking, (walking, held)
            text = game.check({"cmd": "get", "path": RUN + "/Label", "component": "UiText", "field": "text"})
            assert text["value"] == "Run"
        game.check({"cmd": "key", "key": "w", "action": "up"})
    tally.finish()


if __name__ == "__main__":
    main()
