"""Every screen reached and left with the keyboard alone, through the driver's key presses: the
main menu's letters, Enter and Esc on each screen, a level started, paused and left with keys."""

import shutil
import tempfile

from e2e_support import DriverError, MalldayDriver, Tally, game_binary


def active(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["activeInHierarchy"]


def key(game, name):
    game.check({"cmd": "key", "key": name})
    game.check({"cmd": "step", "frames": 2})


def until_scene(game, name):
    for _ in range(300):
        reply = game.check({"cmd": "scene"})
        if reply["name"] == name and not reply["loading"]:
            game.check({"cmd": "step", "frames": 2})
            return
        game.check({"cmd": "step"})
    raise AssertionError("no scene " + name)


def main():
    tally = Tally()
    binary = game_binary()
    data = tempfile.mkdtemp(prefix="mallday-e2e-keys-")
    menu = "MenusUI/MainMenuScreen"
    try:
        with MalldayDriver(binary, data_dir=data) as game:
            game.check({"cmd": "run", "seconds": 2.1})
            until_scene(game, "Menus")
            cases = [  # key that opens, the screen, key that leaves
                ("s", "MenusUI/SettingsScreen", "escape"),
                ("r", "MenusUI/RateUsScreen", "escape"),
                ("escape", "MenusUI/ExitScreen", "escape"),
                ("return", "MenusUI/LevelSelection", "escape"),
            ]
            for opener, screen, leaver in cases:
                with tally.case("%s opens %s and %s leaves it" % (opener, screen, leaver)):
                    key(game, opener)
                    assert active(game, screen) and not active(game, menu)
                    key(game, leaver)
                    assert active(game, menu) and not active(game, screen)

            with tally.case("on the settings screen S and M switch sound and music"):
                key(game, "s")
                key(game, "s")
                key(game, "m")
                prefs = game.check({"cmd": "prefs"})["prefs"]
                assert prefs.get("kKEYISSOUNDMUTE") == 1 and prefs.get("kKEYISMUSICMUTE") == 1, prefs
                key(game, "escape")

            with tally.case("Enter twice plays level 1; Enter starts it; P pauses, Esc resumes"):
                key(game, "return")
                key(game, "return")
                until_scene(game, "Gameplay")
                assert active(game, "HUD/ObjectiveScreen")
                key(game, "return")
                assert active(game, "HUD/MainUI") and not active(game, "HUD/ObjectiveScreen")
                key(game, "p")
                assert active(game, "HUD/PauseScreen")
                key(game, "escape")
                assert not active(game, "HUD/PauseScreen")
                key(game, "o")
                assert active(game, "HUD/ObjectivesBtnScreen")
                key(game, "return")
                assert not active(game, "HUD/ObjectivesBtnScreen")

            with tally.case("Esc pauses too; time out; Esc on the fail dialog goes to the menu"):
                key(game, "escape")
                assert active(game, "HUD/PauseScreen")
                key(game, "escape")
                game.check({"cmd": "run", "seconds": 501})
                assert active(game, "HUD/LevelFailScreen")
                key(game, "escape")
                until_scene(game, "Menus")
                assert active(game, menu)

            with tally.case("Esc, Enter: the exit screen quits the game with 0"):
                key(game, "escape")
                assert active(game, "MenusUI/ExitScreen")
                game.check({"cmd": "key", "key": "return"})
                try:
                    game.send({"cmd": "step", "frames": 2})  # the frame that quits may not answer
                except DriverError:
                    pass
                assert game.process.wait(10) == 0
    finally:
        shutil.rmtree(data, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()
