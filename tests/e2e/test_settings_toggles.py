"""The settings screen's toggles, pressed through the driver, are remembered by the next process."""

import shutil
import tempfile

from e2e_support import MalldayDriver, Tally, game_binary

SOUND = "MenusUI/SettingsScreen/Panel/SoundToggle"
MUSIC = "MenusUI/SettingsScreen/Panel/MusicToggle"
SETTINGS = "MenusUI/MainMenuScreen/Settings"


def icon(game, toggle):
    return game.check({"cmd": "get", "path": toggle + "/Icon", "component": "UiImage",
                       "field": "overrideSprite"})["value"]


def clips(game):
    return [s["clip"] for s in game.check({"cmd": "sounds"})["sounds"]]


def main():
    tally = Tally()
    binary = game_binary()
    data = tempfile.mkdtemp(prefix="mallday-e2e-settings-")
    try:
        with MalldayDriver(binary, scene="Menus", data_dir=data) as game:
            game.check({"cmd": "step"})
            with tally.case("the toggles start on"):
                game.check({"cmd": "press", "path": SETTINGS})
                game.check({"cmd": "step"})
                assert (icon(game, SOUND), icon(game, MUSIC)) == ("speaker", "music")
                assert game.check({"cmd": "prefs"})["prefs"] == {}
            with tally.case("pressing both switches them off and stores it"):
                game.check({"cmd": "press", "path": SOUND})
                game.check({"cmd": "press", "path": MUSIC})
                game.check({"cmd": "step"})
                assert (icon(game, SOUND), icon(game, MUSIC)) == ("speaker_off", "music_off")
                prefs = game.check({"cmd": "prefs"})["prefs"]
                assert prefs == {"kKEYISSOUNDMUTE": 1, "kKEYISMUSICMUTE": 1}, prefs
                assert clips(game).count("button_click") == 1, "only the settings press is heard, not the muted one"
            assert game.quit() == 0

        with MalldayDriver(binary, scene="Menus", data_dir=data) as game:
            game.check({"cmd": "step"})
            with tally.case("the next process shows them off"):
                game.check({"cmd": "press", "path": SETTINGS})
                game.check({"cmd": "step"})
                assert (icon(game, SOUND), icon(game, MUSIC)) == ("speaker_off", "music_off")
            with tally.case("music switched back on is stored and plays the menu music"):
                game.check({"cmd": "press", "path": MUSIC})
                game.check({"cmd": "run", "seconds": 0.5})
                assert icon(game, MUSIC) == "music"
                assert game.check({"cmd": "prefs"})["prefs"]["kKEYISMUSICMUTE"] == 0
                heard = clips(game)
                assert "menu_music" in heard and "button_click" not in heard, heard
    finally:
        shutil.rmtree(data, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()
