"""The whole road of the game through the driver, with widget presses only: the splash, the main
menu, level selection on a fresh store and after unlocks, a level started, paused, resumed, left
in the background, failed and retried, back to the menus, and the exit confirmation quitting."""

import shutil
import tempfile

from e2e_support import MalldayDriver, Tally, game_binary

MENU = "MenusUI/MainMenuScreen/"
LEVELS = "MenusUI/LevelSelection/LevelButtons/"
HUD = "HUD/"


def scene(game):
    return game.check({"cmd": "scene"})["name"]


def active(game, path):
    return game.check({"cmd": "find", "path": path})["object"]["activeInHierarchy"]


def text(game, path):
    return game.check({"cmd": "get", "path": path, "component": "UiText", "field": "text"})["value"]


def pressable(game, path):
    return game.check({"cmd": "get", "path": path, "component": "UiButton", "field": "interactable"})["value"]


def press(game, path):
    game.check({"cmd": "press", "path": path})
    game.check({"cmd": "step"})


def until_scene(game, name, seconds=5):
    for _ in range(int(seconds * 60)):
        if scene(game) == name and not game.check({"cmd": "scene"})["loading"]:
            game.check({"cmd": "step", "frames": 2})  # first frames of the new scene
            return
        game.check({"cmd": "step"})
    raise AssertionError("scene %s did not load; at %s" % (name, scene(game)))


def time_scale(game):
    return game.check({"cmd": "timeScale"})["value"]


def main():
    tally = Tally()
    binary = game_binary()
    data = tempfile.mkdtemp(prefix="mallday-e2e-flow-")
    try:
        with MalldayDriver(binary, data_dir=data) as game:
            with tally.case("the splash shows for 2 seconds, then the main menu with its music"):
                game.check({"cmd": "run", "seconds": 1.9})
                assert scene(game) == "Splash"
                game.check({"cmd": "run", "seconds": 0.2})
                until_scene(game, "Menus")
                assert active(game, MENU + "Play")
                assert "menu_music" in [s["clip"] for s in game.check({"cmd": "sounds"})["sounds"]]

            with tally.case("a fresh store opens only level 1"):
                press(game, MENU + "Play")
                assert active(game, "MenusUI/LevelSelection") and not active(game, MENU + "Play")
                assert pressable(game, LEVELS + "Level1") and text(game, LEVELS + "Level1/Text") == "1"
                assert [pressable(game, LEVELS + "Level%d" % n) for n in range(2, 28)] == [False] * 26
                locked = game.send({"cmd": "press", "path": LEVELS + "Level2"})
                assert locked["ok"] is False and "not pressable" in locked.get("reason", locked.get("error", "")), locked

            with tally.case("a video skipped opens nothing; one watched opens level 2 at once"):
                game.check({"cmd": "adOutcome", "value": "skipped"})
                press(game, "MenusUI/LevelSelection/WatchVideo")
                assert not pressable(game, LEVELS + "Level2")
                assert "kKEYUNLOCKONELEVEL" not in game.check({"cmd": "prefs"})["prefs"]
                game.check({"cmd": "adOutcome", "value": "completed"})
                press(game, "MenusUI/LevelSelection/WatchVideo")
                assert pressable(game, LEVELS + "Level2") and text(game, LEVELS + "Level2/Text") == "2"
                assert not pressable(game, LEVELS + "Level3")
                assert game.check({"cmd": "prefs"})["prefs"]["kKEYMaxUnlockedLvl"] == 1

            with tally.case("back, the main menu again; exit asks first and stay returns"):
                press(game, "MenusUI/LevelSelection/Back")
                assert active(game, MENU + "Play") and not active(game, "MenusUI/LevelSelection")
                press(game, MENU + "Exit")
                assert active(game, "MenusUI/ExitScreen")
                press(game, "MenusUI/ExitScreen/Panel/Stay")
                assert active(game, MENU + "Play") and not active(game, "MenusUI/ExitScreen")

            with tally.case("rate us opens the game's store page; more games the maker's"):
                press(game, MENU + "RateUs")
                press(game, "MenusUI/RateUsScreen/Panel/Rate")
                press(game, "MenusUI/RateUsScreen/Back")
                press(game, MENU + "MoreGames")
                urls = game.check({"cmd": "urls"})["urls"]
                assert urls[0] == "market://details?id=com.pex.mallday", urls
                assert urls[1].startswith("https://play.google.com/store/apps/developer?id="), urls
                assert not active(game, MENU + "Play"), "more games leaves the main menu hidden"

        with MalldayDriver(binary, data_dir=data) as game:
            game.check({"cmd": "run", "seconds": 2})
            until_scene(game, "Menus")
            with tally.case("level 2 chosen: loading shown, music stopped, the level's objective"):
                press(game, MENU + "Play")
                press(game, LEVELS + "Level2")
                assert active(game, "MenusUI/LoadingImage")
                until_scene(game, "Gameplay")
                assert game.check({"cmd": "getStatic", "name": "KelSessionManager._selectedLvl"})["value"] == 1
                assert text(game, HUD + "ObjectiveScreen/Panel/ObjectiveText") == "Get Ride on the shopping mall taxi."
                assert "level-2-play" in game.check({"cmd": "analytics"})["events"]
                music = [s for s in game.check({"cmd": "sounds"})["sounds"] if s["clip"] == "menu_music"]
                assert music and music[-1]["end"] != "playing", music

            with tally.case("OK starts play: the countdown on screen goes down"):
                press(game, HUD + "ObjectiveScreen/Panel/OK")
                game.check({"cmd": "run", "seconds": 2.05})
                assert text(game, HUD + "MainUI/TimerPanel/TimerText") == "498"
                assert active(game, HUD + "MainUI/Controls/WalkControls/WalkStick")

            with tally.case("pause stops the countdown until resume"):
                press(game, HUD + "MainUI/PauseButton")
                assert active(game, HUD + "PauseScreen") and time_scale(game) == 0
                game.check({"cmd": "run", "seconds": 3})
                assert text(game, HUD + "MainUI/TimerPanel/TimerText") == "498"
                press(game, HUD + "PauseScreen/Panel/Resume")
                assert not active(game, HUD + "PauseScreen") and time_scale(game) == 1
                game.check({"cmd": "run", "seconds": 1})
                assert text(game, HUD + "MainUI/TimerPanel/TimerText") == "497"

            with tally.case("leaving the game pauses play and sound; coming back keeps it paused"):
                paused = game.check({"cmd": "focus", "value": False})
                game.check({"cmd": "step"})
                assert paused["paused"] and active(game, HUD + "PauseScreen") and time_scale(game) == 0
                game.check({"cmd": "focus", "value": True})
                game.check({"cmd": "run", "seconds": 1})
                assert active(game, HUD + "PauseScreen") and text(game, HUD + "MainUI/TimerPanel/TimerText") == "497"
                press(game, HUD + "PauseScreen/Panel/Resume")

            with tally.case("time running out fails the level; retry plays it again"):
                game.check({"cmd": "run", "seconds": 498})
                assert active(game, HUD + "LevelFailScreen")
                press(game, HUD + "LevelFailScreen/Panel/Retry")
                assert active(game, HUD + "LoadingScreen")
                until_scene(game, "Gameplay")
                assert active(game, HUD + "ObjectiveScreen")
                assert game.check({"cmd": "getStatic", "name": "KelSessionManager._selectedLvl"})["value"] == 1
                assert 4 in game.check({"cmd": "ads"})["interstitials"], "the fail dialog asks for its interstitial"

            with tally.case("pause, main menu: back in the menus, running, with the menu music"):
                press(game, HUD + "ObjectiveScreen/Panel/OK")
                press(game, HUD + "MainUI/PauseButton")
                press(game, HUD + "PauseScreen/Panel/MainMenu")
                until_scene(game, "Menus")
                assert time_scale(game) == 1 and active(game, MENU + "Play")
                music = [s for s in game.check({"cmd": "sounds"})["sounds"] if s["clip"] == "menu_music"]
                assert music[-1]["end"] == "playing", music

            with tally.case("after unlocks every open level is pressable"):
                game.check({"cmd": "setPref", "key": "kKEYUNLOCKALLLEVELS", "value": 1})
                press(game, MENU + "Play")
                assert all(pressable(game, LEVELS + "Level%d" % n) for n in range(1, 28))
                assert text(game, LEVELS + "Level27/Text") == "27"
                assert game.check({"cmd": "prefs"})["prefs"]["kKEYUNLOCKALLLEVELS"] == 0

            with tally.case("exit, quit: the game ends with 0"):
                press(game, "MenusUI/LevelSelection/Back")
                press(game, MENU + "Exit")
                game.check({"cmd": "press", "path": "MenusUI/ExitScreen/Panel/Quit"})
                assert game.process.wait(10) == 0
    finally:
        shutil.rmtree(data, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()
