"""Ten minutes of a new player's session through the driver, with widget presses and the window
left and taken back: the ads manager asks at every one of its places, and the test ad service
shows only what its pacing allows (none in the first minute or before a level has ended, none
over the settings or exit screens, none around leaving the window, at most one per 120 s); the
driver's ads report says "paced" for the others."""

import shutil
import tempfile

from e2e_support import MalldayDriver, Tally, game_binary

MENU = "MenusUI/MainMenuScreen/"
LEVELS = "MenusUI/LevelSelection/LevelButtons/"
HUD = "HUD/"


def press(game, path):
    game.check({"cmd": "press", "path": path})
    game.check({"cmd": "step", "frames": 2})  # the service decides at the next frame


def until_scene(game, name):
    for _ in range(600):
        reply = game.check({"cmd": "scene"})
        if reply["name"] == name and not reply["loading"]:
            game.check({"cmd": "step", "frames": 2})
            return
        game.check({"cmd": "step"})
    raise AssertionError("scene %s did not load" % name)


def interstitials(game):
    return [s for s in game.check({"cmd": "ads"})["shown"] if s["kind"] == "interstitial"]


def last_outcome(game):
    return interstitials(game)[-1]["outcome"]


def main():
    tally = Tally()
    data = tempfile.mkdtemp(prefix="mallday-e2e-pacing-")
    try:
        with MalldayDriver(game_binary(), data_dir=data) as game:
            game.check({"cmd": "run", "seconds": 2.2})
            until_scene(game, "Menus")

            with tally.case("the first minute and the menus before any level show none"):
                press(game, MENU + "Settings")
                assert last_outcome(game) == "paced"
                press(game, "MenusUI/SettingsScreen/Back")
                press(game, MENU + "Play")
                press(game, LEVELS + "Level1")
                until_scene(game, "Gameplay")
                press(game, HUD + "ObjectiveScreen/Panel/OK")
                press(game, HUD + "MainUI/PauseButton")
                press(game, HUD + "PauseScreen/Panel/Resume")
                game.check({"cmd": "run", "seconds": 60})
                press(game, HUD + "MainUI/PauseButton")  # past the first minute, but no level has ended
                press(game, HUD + "PauseScreen/Panel/Resume")
                assert all(s["outcome"] == "paced" for s in interstitials(game)), interstitials(game)
                assert len(interstitials(game)) == len(game.check({"cmd": "ads"})["interstitials"]), \
                    "the manager asked at each place and the service answered each"

            with tally.case("leaving the window and coming back show none"):
                before = len(interstitials(game))
                game.check({"cmd": "focus", "value": False})
                game.check({"cmd": "run", "seconds": 3})
                game.check({"cmd": "focus", "value": True})
                game.check({"cmd": "step", "frames": 2})
                assert all(s["outcome"] == "paced" for s in interstitials(game)[before:])
                assert game.check({"cmd": "ads"})["card"] == ""
                if game.check({"cmd": "find", "path": HUD + "PauseScreen"})["object"]["activeInHierarchy"]:
                    press(game, HUD + "PauseScreen/Panel/Resume")

            with tally.case("the level's end shows one; the retry right after is paced"):
                game.check({"cmd": "ads", "holdSeconds": 0})
                game.check({"cmd": "run", "seconds": 500})
                assert game.check({"cmd": "find", "path": HUD + "LevelFailScreen"})["object"]["activeInHierarchy"]
                shown = [s for s in interstitials(game) if s["outcome"] == "completed"]
                assert [s["sceneIndex"] for s in shown] == [4], interstitials(game)
                press(game, HUD + "LevelFailScreen/Panel/Retry")
                until_scene(game, "Gameplay")
                assert last_outcome(game) == "paced"
                press(game, HUD + "ObjectiveScreen/Panel/OK")
                press(game, HUD + "MainUI/PauseButton")
                press(game, HUD + "PauseScreen/Panel/MainMenu")
                until_scene(game, "Menus")
                assert last_outcome(game) == "paced"

            with tally.case("after 120 s: none over the settings or exit screen, one on Play"):
                game.check({"cmd": "run", "seconds": 125})
                press(game, MENU + "Settings")
                assert last_outcome(game) == "paced" and game.check({"cmd": "ads"})["card"] == ""
                press(game, "MenusUI/SettingsScreen/Back")
                press(game, MENU + "Exit")
                assert last_outcome(game) == "paced"
                press(game, "MenusUI/ExitScreen/Panel/Stay")
                press(game, MENU + "Play")
                assert last_outcome(game) == "completed"
                shown = [s for s in interstitials(game) if s["outcome"] == "completed"]
                assert [s["sceneIndex"] for s in shown] == [4, 0], interstitials(game)
                assert game.check({"cmd": "step", "frames": 0})["time"] >= 600, "a ten-minute session"
    finally:
        shutil.rmtree(data, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()
